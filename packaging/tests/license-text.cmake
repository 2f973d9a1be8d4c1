# SPDX-License-Identifier: LicenseRef-proprietary
# Writes OUT, a machine-readable copyright file whose one licence has the text
# of the file IN, as the build writes the package's.
# Usage: cmake -DIN=... -DOUT=... -P license-text.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../CopyrightText.cmake)
file(READ "${IN}" text)
lunaro_copyright_text(text "${text}")
file(WRITE "${OUT}" "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/

Files: *
Copyright: 2006 Someone
License: Test
${text}
")
