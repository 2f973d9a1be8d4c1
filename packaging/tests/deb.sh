#!/usr/bin/env bash
# The .deb: its name, control fields and files; then its own binary, unpacked
# into a temporary root, starts and shows the main window under Xvfb.
# Usage: deb.sh BUILD_DIR; the expectations come in LUNARO_* variables.
set -euo pipefail
build=$1
id=$LUNARO_APP_ID
version=$LUNARO_VERSION_TEXT
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
need dpkg-shlibdeps dpkg-dev
need xvfb-run xvfb
need xwininfo x11-utils
need file file
need readelf binutils

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack failed"; }

arch=$(dpkg --print-architecture)
deb=$work/out/lunaro_${version}_$arch.deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(cd "$work/out" && ls -- *.deb)"

field() { dpkg-deb -f "$deb" "$1"; }
while IFS='|' read -r name expected; do
    actual=$(field "$name")
    [ "$actual" = "$expected" ] || fail "$name is '$actual', expected '$expected'"
done <<FIELDS
Package|lunaro
Version|$version
Architecture|$arch
Maintainer|$LUNARO_MAINTAINER
Section|misc
Homepage|https://$LUNARO_SITE
FIELDS
# Read whole before testing: a reader that quits early would break the
# writer's pipe, and pipefail would count that as a failure.
description=$(field Description)
[ -n "${description%%$'\n'*}" ] || fail "no description"

# Computed by dpkg-shlibdeps from the binary: the Qt libraries with versions,
# no font (Tahoma is inside) and nothing for building.
depends=$(field Depends)
names=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    grep -qxF "$package" <<<"$names" || fail "Depends lacks $package: $depends"
done
grep -q '(>= ' <<<"$depends" || fail "Depends carries no versions, so was not computed: $depends"
# The activation channel is a plain local socket: no Qt network module.
if grep -qE '^fonts-|-dev$|^qt6-|^libqt6network' <<<"$names"; then
    fail "Depends holds a package the program does not need: $depends"
fi

# Exactly these files, all under /usr, owned by root.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort >"$work/files"
sort >"$work/expected" <<FILES
-rwxr-xr-x root/root ./usr/bin/lunaro
-rw-r--r-- root/root ./usr/share/applications/$id.desktop
-rw-r--r-- root/root ./usr/share/metainfo/$id.metainfo.xml
-rw-r--r-- root/root ./usr/share/doc/lunaro/copyright
-rw-r--r-- root/root ./usr/share/icons/hicolor/16x16/apps/$id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/32x32/apps/$id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/48x48/apps/$id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/128x128/apps/$id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/256x256/apps/$id.png
FILES
diff -u "$work/expected" "$work/files" || fail "the package's file list differs (- expected, + packaged)"

root=$work/root
dpkg -x "$deb" "$root"
program=$root/usr/bin/lunaro
kind=$(file -b "$program")
[[ $kind == *', stripped'* ]] || fail "the binary is not stripped: $kind"
# The system's Qt is found by the system's loader; an empty search path entry
# would even mean the current directory.
if readelf -d "$program" | grep -E 'R(UN)?PATH'; then
    fail "the binary carries a library search path"
fi
wm_class=$(desktop_key "$root/usr/share/applications/$id.desktop" StartupWMClass)

xvfb-run -a -s "-screen 0 1024x768x24" \
    "$here/window-appears.sh" "$program" "Lunaro $version" "$wm_class" "$work"
echo "the package is sound"
