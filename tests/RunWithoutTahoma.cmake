# SPDX-License-Identifier: LicenseRef-proprietary
# Runs one function of a Windows test under Wine in a prefix with no Tahoma,
# as a fresh Wine has none (Debian's Wine misses its own).
#   cmake -DWINE=<scripts/wine> -DPREFIX=<folder> -DTEST=<test.exe>
#         -DFUNCTION=<test function> -P RunWithoutTahoma.cmake
# scripts/wine makes the prefix with Wine's Tahoma: it goes again here.
execute_process(COMMAND ${WINE} ${PREFIX} cmd /c exit RESULT_VARIABLE failed
                OUTPUT_QUIET ERROR_QUIET)
if(failed)
    message(FATAL_ERROR "cannot make the Wine prefix ${PREFIX}")
endif()
file(GLOB tahoma ${PREFIX}/drive_c/windows/Fonts/tahoma*.ttf)
if(tahoma)
    file(REMOVE ${tahoma})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env LUNARO_NO_TAHOMA=1 ${WINE} ${PREFIX} ${TEST}
                        ${FUNCTION}
                RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${TEST} ${FUNCTION} failed without Tahoma")
endif()
