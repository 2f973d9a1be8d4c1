# SPDX-License-Identifier: LicenseRef-proprietary
# Shared by the packaging test scripts.

fail() { echo "FAIL: $*" >&2; exit 1; }

need() {
    command -v "$1" >/dev/null || fail "$1 not found: install the Debian package $2"
}

# The untranslated value of KEY in a desktop file's main group; KEY is a regex.
# sed itself stops at the first match: a reader that quits early would break
# the pipe under pipefail.
desktop_key() {
    sed -n "/^$2=/{s///p;q}" "$1"
}
