#!/usr/bin/env bash
# SPDX-License-Identifier: LicenseRef-proprietary
# The installed tree: a menu entry and AppStream metadata that validate, and
# that name a program and icons the install really puts there.
# Usage: installed-files.sh BUILD_DIR; the expectations come in LUNARO_* variables.
set -euo pipefail
build=$1
id=$LUNARO_APP_ID
here=$(dirname "$0")
. "$here/common.sh"
need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need file file

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr
desktop=$usr/share/applications/$id.desktop
metainfo=$usr/share/metainfo/$id.metainfo.xml

desktop-file-validate "$desktop"
appstreamcli validate --no-net "$metainfo"
# Also finds the .desktop file that the metainfo's launchable names.
appstreamcli validate-tree --no-net "$root"

if grep -n '@[A-Za-z_]*@' "$desktop" "$metainfo"; then
    fail "a template placeholder was left unfilled"
fi

# What the desktop file points at must be there.
[ "$(desktop_key "$desktop" Exec)" = lunaro ] || fail "Exec is not the bare program name"
# Launchers hand the program its activation token and start-up id only then.
[ "$(desktop_key "$desktop" StartupNotify)" = true ] || fail "no StartupNotify=true"
[ -x "$usr/bin/lunaro" ] || fail "no executable usr/bin/lunaro"
[ "$(desktop_key "$desktop" 'Comment\[ru\]')" = "$LUNARO_COMMENT" ] || fail "wrong Russian comment"
icon=$(desktop_key "$desktop" Icon)
[ "$icon" = "$id" ] || fail "Icon is '$icon', not the application id"
for size in 16 32 48 128 256; do
    png=$usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
    [ -f "$png" ] || fail "missing icon $png"
    kind=$(file -b "$png")
    [[ $kind == "PNG image data, $size x $size,"* ]] || fail "$png is not a ${size}x$size PNG: $kind"
done

# The metainfo describes this release and this program.
metainfo_has() { grep -qF "$1" "$metainfo" || fail "the metainfo lacks $1"; }
metainfo_has "<release version=\"$LUNARO_VERSION_TEXT\""
metainfo_has "<binary>lunaro</binary>"
metainfo_has "<summary xml:lang=\"ru\">$LUNARO_COMMENT</summary>"
echo "installed files are valid"
