#!/bin/sh
# SPDX-License-Identifier: LicenseRef-proprietary
# Runs a command with the accessibility bus of the current D-Bus session up,
# as a desktop session has it: Qt's bridge to AT-SPI starts only once the bus
# is there. Run under dbus-run-session:
#   dbus-run-session -- accessibility-bus.sh COMMAND [ARGUMENTS...]
set -eu
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
trap 'kill $launcher 2>/dev/null || true' EXIT
# The launcher owns its bus name once it is ready.
tries=0
until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'; do
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || { echo "accessibility-bus.sh: no accessibility bus" >&2; exit 1; }
    sleep 0.1
done
"$@"
