// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

// No session bus of the program's making. Where none is named
// (DBUS_SESSION_BUS_ADDRESS unset, and no user bus in the runtime directory),
// D-Bus starts one of its own for the X display (dbus-launch --autolaunch)
// for the first that asks, and it outlives the program: a dbus-launch and a
// dbus-daemon left behind by each start. Qt 6.4's bridge to screen readers
// (AT-SPI) asks as the first widget is made, though without a session bus
// there is no screen reader to reach on it.
namespace SessionBus {

// Lets the bridge look for its bus now, with autolaunching ruled out where
// no bus is named, then leaves the environment as it was for the programs
// the window starts; a bus that is named is used as ever. Call once the
// QApplication exists, before the first widget.
void connectWithoutAutolaunch();

} // namespace SessionBus
