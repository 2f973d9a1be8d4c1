# Shared by the packaging test scripts.

fail() { echo "FAIL: $*" >&2; exit 1; }

need() {
    command -v "$1" >/dev/null || fail "$1 not found: install the Debian package $2"
}

# The untranslated value of KEY in a desktop file's main group; KEY is a regex.
desktop_key() {
    sed -n "s/^$2=//p" "$1" | head -n 1
}
