#!/usr/bin/env bash
# SPDX-License-Identifier: LicenseRef-proprietary
# A release is one edit of CHANGELOG.md and the version: a build folder that
# already exists takes the new release's date into the AppStream metadata, the
# manual page and the Debian changelog, and a version without a heading stops
# the configure. Works on a scratch copy of the source tree.
# Usage: release-bump.sh SOURCE_DIR CMAKE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
source_dir=$1 cmake=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src=$work/src build=$work/build
mkdir "$src"
for entry in "$source_dir"/* "$source_dir"/.[!.]*; do
    [ -e "$entry" ] || continue
    case ${entry##*/} in build | build-* | .git) continue ;; esac
    cp -r "$entry" "$src/"
done

# Builds the packaged documents; leaves the build's status and output in
# $status and $out.
build_docs() {
    status=0
    out=$("$cmake" --build "$build" --target lunaro_docs 2>&1) || status=$?
}

# The date each generated document states, one line each.
dates() {
    sed -n 's/.*<release version="\([^"]*\)" date="\([^"]*\)".*/metainfo \1 \2/p' "$build"/packaging/*.metainfo.xml
    sed -n 's/^\.TH LUNARO 1 "\([^"]*\)" "Lunaro \([^"]*\)".*/manpage \2 \1/p' "$build/packaging/lunaro.1"
    zcat "$build/packaging/docs/changelog.Debian.gz" | sed -n '1s/^lunaro (\([^-]*\)-.*/changelog \1/p'
    zcat "$build/packaging/docs/changelog.Debian.gz" | sed -n '0,/^ -- /s/^ -- .*  //p' | head -1
}

# The date as a cache entry stands for a folder that an older build set up,
# when the date was a setting.
"$cmake" -S "$src" -B "$build" -G Ninja -DBUILD_TESTING=OFF -DLUNARO_RELEASE_DATE=2000-01-01 \
    >"$work/configure.log" 2>&1 \
    || fail "the source tree does not configure: $(cat "$work/configure.log")"
build_docs
[ "$status" = 0 ] || fail "the documents of the release as it is: $out"

# The next revision, in the folder built above.
version=$(sed -n 's/^project(Lunaro VERSION \([0-9.]*\) .*/\1/p' "$src/CMakeLists.txt")
[[ $version =~ ^([0-9]+)\.([0-9]+)\.[0-9]+\.([0-9]+)$ ]] || fail "no version in CMakeLists.txt"
next="${BASH_REMATCH[1]}.${BASH_REMATCH[2]}.$((BASH_REMATCH[3] + 1))"
next_full="${version%.*}.$((BASH_REMATCH[3] + 1))"
sed -i "s/^project(Lunaro VERSION $version /project(Lunaro VERSION $next_full /" "$src/CMakeLists.txt"
# The new heading goes above the first release's.
release() {
    awk -v heading="$1" '!done && /^## / { print heading; print ""; print "- A change."; print ""; done = 1 } { print }' \
        "$source_dir/CHANGELOG.md" >"$src/CHANGELOG.md"
}
release "## $next (2027-01-20)"
build_docs
[ "$status" = 0 ] || fail "a bumped release in an existing build folder: $out"
expected="metainfo $next 2027-01-20
manpage $next 2027-01-20
changelog $next
Wed, 20 Jan 2027 00:00:00 +0000"
[ "$(dates)" = "$expected" ] || fail "after the bump, expected
$expected
got
$(dates)"

# The date mended in CHANGELOG.md alone reaches the build.
release "## $next (2027-01-21)"
build_docs
[ "$status" = 0 ] || fail "a mended date: $out"
[[ $(dates) == "metainfo $next 2027-01-21"* ]] || fail "a mended date did not reach the build: $(dates)"

# A version without its heading stops the build with the heading it wants.
release "## $next"
build_docs
[ "$status" != 0 ] || fail "a heading without a date was taken"
[[ $out == *"has no heading '## $next (YYYY-MM-DD)'"* ]] || fail "the error does not name the heading: $out"
echo "a release bump in an existing build folder takes the changelog's date"
