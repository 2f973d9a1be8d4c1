# SPDX-License-Identifier: LicenseRef-proprietary
"""The release a build of the program is of, for the scripts that drive it."""

import os
import re
import sys


def title_of(program):
    """The main window's caption for the release the program's build is of,
    from the version header the build generates: generated/BuildConfig.h in
    the build folder that holds the program."""
    folder = os.path.dirname(os.path.abspath(program))
    while True:
        header = os.path.join(folder, 'generated', 'BuildConfig.h')
        if os.path.exists(header):
            with open(header, encoding='utf-8') as text:
                return 'Lunaro ' + re.search(r'\bVersion\[\] = "([^"]*)"', text.read()).group(1)
        if os.path.dirname(folder) == folder:
            sys.exit('no generated/BuildConfig.h in a folder above %s' % program)
        folder = os.path.dirname(folder)
