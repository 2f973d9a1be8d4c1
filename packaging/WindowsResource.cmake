# SPDX-License-Identifier: LicenseRef-proprietary
# Writes the Windows resource script, and beside it the application manifest
# it takes in, from lunaro.exe.manifest.in beside its template. Also run in
# script mode by the tests (cmake -P), so it takes everything from variables:
#   LUNARO_COMMENT, LUNARO_COMPANY, LUNARO_COPYRIGHT, LUNARO_ICON,
#   PROJECT_VERSION and PROJECT_VERSION_{MAJOR,MINOR,PATCH,TWEAK}.

# A string literal in a resource script doubles its quotes; Russian company
# names often have them (ООО "Имя").
function(lunaro_rc_string out value)
    string(REPLACE "\"" "\"\"" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(lunaro_write_rc template output)
    lunaro_rc_string(rc_comment "${LUNARO_COMMENT}")
    lunaro_rc_string(rc_company "${LUNARO_COMPANY}")
    lunaro_rc_string(rc_copyright "${LUNARO_COPYRIGHT}")
    lunaro_rc_string(rc_icon "${LUNARO_ICON}")
    get_filename_component(template_dir "${template}" DIRECTORY)
    get_filename_component(output_dir "${output}" DIRECTORY)
    set(manifest "${output_dir}/lunaro.exe.manifest")
    configure_file("${template_dir}/lunaro.exe.manifest.in" "${manifest}" @ONLY)
    lunaro_rc_string(rc_manifest "${manifest}")
    configure_file("${template}" "${output}" @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    lunaro_write_rc("${TEMPLATE}" "${OUTPUT}")
endif()
