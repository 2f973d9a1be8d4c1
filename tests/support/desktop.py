# SPDX-License-Identifier: LicenseRef-proprietary
"""What the scripts that drive the program on a desktop of their own share:
waiting for it, and a private X server."""

import os
import subprocess
import time

# How long anything the program does on a desktop may take, in seconds.
TIMEOUT = 10


def wait_for(condition, what, timeout=TIMEOUT):
    """The condition's first true result, asked every 50 ms until the time
    given is up."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    raise AssertionError('timed out waiting for ' + what)


def start_xvfb(spawn):
    """Starts an X server of its own, on a display number it picks free,
    through the spawn given (which keeps it to end it); returns its name."""
    read, write = os.pipe()
    spawn(['Xvfb', '-displayfd', str(write), '-screen', '0', '1024x768x24', '-nolisten', 'tcp'],
          pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    number = b''
    while not number.endswith(b'\n'):
        chunk = os.read(read, 16)
        assert chunk, 'Xvfb did not start'
        number += chunk
    os.close(read)
    return ':' + number.decode().strip()
