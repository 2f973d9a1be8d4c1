#!/usr/bin/python3
# SPDX-License-Identifier: LicenseRef-proprietary
"""The package's copyright file is machine-readable (DEP-5): the program under
its configured licence, and the built-in Tahoma with the copyright and licence
that Debian's fonts-wine states for it, its text pointed at in common-licenses.
Usage: copyright.py PACKAGED_COPYRIGHT FONTS_WINE_COPYRIGHT PROGRAM_LICENSE"""
import os
import sys

try:
    from debian import copyright
except ImportError:
    sys.exit("FAIL: python3's debian module not found: install the Debian package python3-debian")

FONT = "tahoma.ttf"
FONT_IN_WINE = "fonts/tahoma.ttf"


def fail(message):
    sys.exit(f"FAIL: {message}")


def read(path):
    with open(path, encoding="utf-8") as text:
        try:
            return copyright.Copyright(text, strict=True)
        except (copyright.Error, ValueError) as error:
            fail(f"{path} is not machine-readable: {error}")


def main(packaged_path, wine_path, program_license):
    packaged = read(packaged_path)
    wine = read(wine_path)

    program = packaged.find_files_paragraph("lunaro.cpp")
    if program is None or program.license.synopsis != program_license:
        fail(f"the program's files are not under {program_license}")
    if not program.license.text.strip() and not any(
            paragraph.license.synopsis == program_license
            for paragraph in packaged.all_license_paragraphs()):
        fail(f"no text for the licence {program_license}")

    font = packaged.find_files_paragraph(FONT)
    stated = wine.find_files_paragraph(FONT_IN_WINE)
    if font is None or font is program:
        fail(f"no Files: stanza for {FONT}")
    for field in ("copyright", "license"):
        ours, theirs = getattr(font, field), getattr(stated, field)
        if field == "license":
            ours, theirs = ours.synopsis, theirs.synopsis
        if ours.strip() != theirs.strip():
            fail(f"{FONT}'s {field} is '{ours.strip()}', fonts-wine states '{theirs.strip()}'")

    texts = [paragraph.license.text for paragraph in packaged.all_license_paragraphs()
             if paragraph.license.synopsis == font.license.synopsis]
    common = "/usr/share/common-licenses/LGPL-2.1"
    if not texts or common not in texts[0]:
        fail(f"the font's licence {font.license.synopsis} does not point at {common}")
    if not os.path.isfile(common):
        fail(f"{common} is missing")
    print("the copyright file is machine-readable and names the font's licence")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
