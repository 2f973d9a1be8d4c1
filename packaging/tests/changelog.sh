#!/usr/bin/env bash
# SPDX-License-Identifier: LicenseRef-proprietary
# compress-docs.sh turns CHANGELOG.md into a Debian changelog that dpkg reads,
# one entry a release, newest first, and stops the build on a changelog that
# does not fit the project's version or its own format.
# Usage: changelog.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
need dpkg-parsechangelog dpkg-dev

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/lunaro.1"

# Writes $work/CHANGELOG.md from the lines given, runs the script for VERSION
# released on DATE; leaves its status and stderr in $status and $err.
convert() {
    local version=$1 date=$2
    shift 2
    printf '%s\n' "# Changes" "" "$@" >"$work/CHANGELOG.md"
    status=0
    "$here/../compress-docs.sh" "$work/out" "$work/lunaro.1" "$work/CHANGELOG.md" "$version" "$date" 1 \
        "Maker <maker@example.net>" 2>"$work/err" || status=$?
    err=$(<"$work/err")
}

convert 1.1.0 2027-02-01 "## 1.1.0 (2027-02-01)" "- Second, over two" "  lines." "" \
    "## 1.0.5 (2026-12-15)" "- First."
[ "$status" = 0 ] || fail "two releases: $err"
zcat "$work/out/changelog.Debian.gz" >"$work/changelog"
entries=$(dpkg-parsechangelog -l "$work/changelog" --format rfc822 --all)
fields=$(grep -E '^(Version|Date): ' <<<"$entries")
expected='Version: 1.1.0-1
Date: Mon, 01 Feb 2027 00:00:00 +0000
Version: 1.0.5-1
Date: Tue, 15 Dec 2026 00:00:00 +0000'
[ "$fields" = "$expected" ] || fail "expected the entries
$expected
got
$fields"
changes=$(dpkg-parsechangelog -l "$work/changelog" -S Changes)
[[ $changes == *$'  * Second, over two\n    lines.'* ]] || fail "a wrapped item was lost: $changes"
zcat "$work/out/changelog.gz" | cmp -s - "$work/CHANGELOG.md" || fail "changelog.gz is not CHANGELOG.md"
# The same text, written a second later, gives the same bytes.
cp -r "$work/out" "$work/before"
sleep 1
touch "$work/lunaro.1"
convert 1.1.0 2027-02-01 "## 1.1.0 (2027-02-01)" "- Second, over two" "  lines." "" \
    "## 1.0.5 (2026-12-15)" "- First."
for file in changelog.Debian.gz changelog.gz lunaro.1.gz; do
    cmp -s "$work/before/$file" "$work/out/$file" || fail "$file: the same text gave other bytes"
done

# Faults: the version and date asked for | a line of CHANGELOG.md | what stderr names
while IFS='|' read -r version date line expected; do
    convert "$version" "$date" "$line" "- A change."
    [ "$status" != 0 ] || fail "'$line' for $version of $date was taken"
    [[ $err == *"$expected"* ]] || fail "'$line' for $version of $date: stderr lacks '$expected': $err"
done <<'FAULTS'
1.0.6|2026-12-15|## 1.0.5 (2026-12-15)|latest release is 1.0.5, but the project's version is 1.0.6
1.0.5|2026-12-16|## 1.0.5 (2026-12-15)|dates 1.0.5 2026-12-15, but the release date is 2026-12-16
1.0.5|2026-12-15|## 1.0.5|not '## VERSION (YYYY-MM-DD)'
1.0.5|2026-12-15|## 1.0.5 (15.12.2026)|not '## VERSION (YYYY-MM-DD)'
1.0.5|2026-12-15|Nothing released yet.|names no release
FAULTS
echo "the Debian changelog follows CHANGELOG.md"
