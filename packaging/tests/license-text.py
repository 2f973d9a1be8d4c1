#!/usr/bin/python3
# SPDX-License-Identifier: LicenseRef-proprietary
"""A licence's text from LUNARO_LICENSE_FILE reaches the package's copyright
file whole: the file stays machine-readable, and reading it back gives the
text, paragraphs and indentation included.
Usage: license-text.py CMAKE"""
import os
import subprocess
import sys
import tempfile

try:
    from debian import copyright
except ImportError:
    sys.exit("FAIL: python3's debian module not found: install the Debian package python3-debian")

HERE = os.path.dirname(os.path.abspath(__file__))

# name, the file's text, the text read back
CASES = [
    ("one line", "All rights reserved.\n", "All rights reserved."),
    ("paragraphs", "Permission is granted.\n\nNo warranty.\n", "Permission is granted.\n\nNo warranty."),
    ("blank lines in a row", "One.\n\n\n\nTwo.", "One.\n\n\n\nTwo."),
    ("blank lines of spaces", "One.\n   \n\t\nTwo.", "One.\n\n\nTwo."),
    ("indented lines", "Terms:\n  a) keep this notice\n  b) no warranty", "Terms:\n  a) keep this notice\n  b) no warranty"),
    ("Windows line ends", "One.\r\n\r\nTwo.\r\n", "One.\n\nTwo."),
    ("blank lines around", "\n\n  Only this.\n\n", "Only this."),
]


def main(cmake):
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        source, written = os.path.join(work, "license"), os.path.join(work, "copyright")
        for name, text, expected in CASES:
            with open(source, "w", encoding="utf-8", newline="") as out:
                out.write(text)
            subprocess.run([cmake, f"-DIN={source}", f"-DOUT={written}", "-P",
                            os.path.join(HERE, "license-text.cmake")], check=True)
            try:
                with open(written, encoding="utf-8") as parsed:
                    got = copyright.Copyright(parsed, strict=True).find_files_paragraph("x").license.text
            except (copyright.Error, ValueError) as error:
                print(f"FAIL {name}: not machine-readable: {error}")
                failures += 1
                continue
            with open(written, "rb") as raw:
                if b"\r" in raw.read():
                    got += " (with carriage returns)"
            if got != expected:
                print(f"FAIL {name}: read back {got!r}, expected {expected!r}")
                failures += 1
    if failures:
        sys.exit(1)
    print("licence texts reach the copyright file whole")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
