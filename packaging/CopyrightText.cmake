# SPDX-License-Identifier: LicenseRef-proprietary
# TEXT as the continuation lines of a field in Debian's machine-readable
# copyright format: one leading space a line, and " ." for a blank one.
function(lunaro_copyright_text out text)
    string(STRIP "${text}" text)
    # Twice: a match takes the line break the next blank line starts with.
    string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
    string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
    string(REPLACE "\n" "\n " text " ${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
