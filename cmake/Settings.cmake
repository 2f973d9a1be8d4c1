# SPDX-License-Identifier: LicenseRef-proprietary
# What a packager sets: every build setting of the program in one place.
# Set them on the CMake command line (cmake -DLUNARO_EMAIL=me@example.net) or
# through scripts/package; docs/packaging.md lists them.
#
# The defaults are placeholders at example.org: good for tests, not for a
# release. The packaging tests name those still at a placeholder.

# Who made it and where to reach them: the About window and the package.
set(LUNARO_AUTHOR "Алексей Зорин (ZR Soft, 2006)" CACHE STRING
    "The About window's author line: the author, then the maker and year in parentheses")
set(LUNARO_EMAIL "author@example.org" CACHE STRING
    "The author's e-mail address, shown and opened as mailto:")
set(LUNARO_SITE "lunaro.example.org" CACHE STRING
    "The author's web site as a bare host name, opened as https://<host>")

# The program's desktop identity, shared by the running windows (Wayland's app
# id) and the installed menu entry, metainfo and icons.
set(LUNARO_APP_ID "org.example.Lunaro" CACHE STRING
    "Reverse-DNS application id: names the .desktop file, the metainfo and the icons")

set(LUNARO_COMPANY "ZR Soft" CACHE STRING
    "The maker: Windows CompanyName, AppStream developer, .deb vendor")
set(LUNARO_COPYRIGHT "Copyright © 2006 ZR Soft" CACHE STRING
    "Windows LegalCopyright and the .deb copyright file")
set(LUNARO_LICENSE "LicenseRef-proprietary" CACHE STRING
    "SPDX license expression for AppStream and the .deb copyright file")
set(LUNARO_LICENSE_FILE "" CACHE FILEPATH
    "The licence's text for the .deb copyright file; empty: all rights reserved")
set(LUNARO_SCREENSHOTS_URL "" CACHE STRING
    "Where screenshot-main.png and screenshot-about.png are published; empty: https://<LUNARO_SITE>")
set(LUNARO_MAINTAINER "" CACHE STRING
    "The .deb Maintainer field; empty: <LUNARO_COMPANY> <<LUNARO_EMAIL>>")
