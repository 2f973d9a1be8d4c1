# SPDX-License-Identifier: LicenseRef-proprietary
# The date of a release is written once, in its CHANGELOG.md heading
# "## VERSION (YYYY-MM-DD)"; the AppStream metadata, the manual page and the
# Debian changelog all take it from there, so a release is one edit.

# Sets OUT to the date of VERSION's heading in CHANGELOG; stops the configure
# when there is none. An edit of CHANGELOG configures the build again.
function(lunaro_release_date out changelog version)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
    string(REPLACE "." "\\." version_pattern "${version}")
    file(STRINGS "${changelog}" headings REGEX "^## ${version_pattern} ")
    foreach(heading IN LISTS headings)
        if(heading MATCHES "^## ${version_pattern} \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
            set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "${changelog} has no heading '## ${version} (YYYY-MM-DD)' "
                        "for the project's version ${version}: add one with its release date")
endfunction()
