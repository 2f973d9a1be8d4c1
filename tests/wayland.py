#!/usr/bin/env python3
# SPDX-License-Identifier: LicenseRef-proprietary
"""The program in a Wayland session: a headless sway 1.7 as the desktop, with
an X server beside it standing in for XWayland or sway's own XWayland, and
real copies of the program started as a desktop's menu starts them.

    wayland.py LUNARO

Checks which display a start takes, that a second start passes a launcher's
activation token on so that the open window comes to the front, and that the
About window is the main window's child for the compositor and keeps the
focus while it is open, on top, natively and through XWayland. Needs sway,
swaymsg, wtype, weston-flower, Xvfb, Xwayland, xhost and xwininfo
(scripts/test installs them); without any of them it fails, saying which.
"""

import json
import os
import pwd
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
from support.desktop import TIMEOUT, start_xvfb, wait_for  # noqa: E402
from support.release import title_of  # noqa: E402

# The main window's caption, set in main() from the build the program is of.
TITLE = None


class Wire:
    """Just enough of the Wayland wire protocol to ask the compositor for an
    activation token, as a launcher does before it starts a program."""

    def __init__(self, path):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.buffer = b''
        self.next_id = 2

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, target, opcode, payload=b''):
        header = struct.pack('<II', target, (8 + len(payload)) << 16 | opcode)
        self.sock.sendall(header + payload)

    @staticmethod
    def string(text):
        data = text.encode() + b'\0'
        return struct.pack('<I', len(data)) + data + b'\0' * (-len(data) % 4)

    @staticmethod
    def read_string(payload, at):
        size, = struct.unpack_from('<I', payload, at)
        text = payload[at + 4:at + 4 + size - 1].decode()
        return text, at + 4 + size + (-size % 4)

    def event(self):
        while True:
            if len(self.buffer) >= 8:
                target, word = struct.unpack_from('<II', self.buffer)
                size = word >> 16
                if len(self.buffer) >= size:
                    payload = self.buffer[8:size]
                    self.buffer = self.buffer[size:]
                    if target == 1 and word & 0xffff == 0:
                        raise AssertionError('Wayland protocol error')
                    return target, word & 0xffff, payload
            chunk = self.sock.recv(4096)
            if not chunk:
                raise AssertionError('the compositor hung up')
            self.buffer += chunk

    def activation_token(self):
        registry = self.new_id()
        self.send(1, 1, struct.pack('<I', registry))  # wl_display.get_registry
        done = self.new_id()
        self.send(1, 0, struct.pack('<I', done))  # wl_display.sync
        activation_name = None
        while True:
            target, opcode, payload = self.event()
            if target == done:
                break
            if target == registry and opcode == 0:  # wl_registry.global
                name, = struct.unpack_from('<I', payload)
                interface, _ = self.read_string(payload, 4)
                if interface == 'xdg_activation_v1':
                    activation_name = name
        assert activation_name is not None, 'the compositor offers no xdg_activation_v1'
        activation = self.new_id()
        self.send(registry, 0, struct.pack('<I', activation_name) + self.string('xdg_activation_v1')
                  + struct.pack('<II', 1, activation))  # wl_registry.bind
        token_object = self.new_id()
        self.send(activation, 1, struct.pack('<I', token_object))  # get_activation_token
        self.send(token_object, 3)  # xdg_activation_token_v1.commit
        while True:
            target, opcode, payload = self.event()
            if target == token_object and opcode == 0:  # done
                return self.read_string(payload, 0)[0]

    def close(self):
        self.sock.close()


class Desktop:
    """sway, headless, as an unprivileged user (it refuses root), and an X
    server beside it, or sway's own XWayland where asked; clients reach sway
    through their own runtime directory."""

    def __init__(self, program, xwayland=False):
        self.program = program
        self.processes = []
        self.root = tempfile.mkdtemp(prefix='lunaro-wayland-')
        os.chmod(self.root, 0o755)
        self.sway_runtime = os.path.join(self.root, 'sway')
        self.runtime = os.path.join(self.root, 'client')
        os.mkdir(self.sway_runtime, 0o700)
        os.mkdir(self.runtime, 0o700)
        config = os.path.join(self.root, 'config')
        display_file = os.path.join(self.sway_runtime, 'display')
        with open(config, 'w') as out:
            # The window that asks with a valid token gets the focus.
            out.write('output HEADLESS-1 resolution 1024x768\n'
                      'focus_on_window_activation focus\n')
            if xwayland:
                # XWayland lets in its own user alone: this one too, then
                # the display's name, from sway's environment.
                user = pwd.getpwuid(os.getuid()).pw_name
                out.write('xwayland enable\n'
                          "exec sh -c 'xhost +si:localuser:%s >/dev/null && printenv DISPLAY > %s'\n"
                          % (user, display_file))
            else:
                out.write('xwayland disable\n')
        os.chmod(config, 0o644)
        command = ['sway', '-c', config]
        environment = dict(os.environ, XDG_RUNTIME_DIR=self.sway_runtime,
                           WLR_BACKENDS='headless', WLR_LIBINPUT_NO_DEVICES='1',
                           WLR_RENDERER='pixman')
        for name in ['DISPLAY', 'WAYLAND_DISPLAY', 'SWAYSOCK']:
            environment.pop(name, None)
        if os.geteuid() == 0:
            shutil.chown(self.sway_runtime, 'nobody', 'nogroup')
            command = ['setpriv', '--reuid=nobody', '--regid=nogroup', '--clear-groups'] + command
        self.sway_log = open(os.path.join(self.root, 'sway.log'), 'w')
        self.spawn(command, env=environment, stdout=self.sway_log, stderr=subprocess.STDOUT)

        def sockets():
            names = os.listdir(self.sway_runtime)
            wayland = [n for n in names if re.fullmatch(r'wayland-\d+', n)]
            ipc = [n for n in names if n.startswith('sway-ipc.')]
            return (wayland[0], ipc[0]) if wayland and ipc else None
        wayland, ipc = wait_for(sockets, "sway's sockets")
        self.wayland_path = os.path.join(self.sway_runtime, wayland)
        os.symlink(self.wayland_path, os.path.join(self.runtime, wayland))
        self.wayland_display = wayland
        self.swaysock = os.path.join(self.sway_runtime, ipc)

        if xwayland:
            def display():
                with open(display_file) as named:
                    return named.read().strip() or None
            self.x_display = wait_for(lambda: os.path.exists(display_file) and display(),
                                      "sway's XWayland")
        else:
            self.x_display = start_xvfb(self.spawn)
        # wtype's first keys are lost while its virtual keyboard is new:
        # one that stays keeps it there.
        self.spawn(['wtype', '-s', '900000'], env=self.client_environment())

    def spawn(self, command, **options):
        process = subprocess.Popen(command, **options)
        self.processes.append(process)
        return process

    def client_environment(self, **changes):
        environment = dict(os.environ, XDG_RUNTIME_DIR=self.runtime,
                           WAYLAND_DISPLAY=self.wayland_display, XDG_SESSION_TYPE='wayland',
                           DISPLAY=self.x_display, LC_ALL='C.UTF-8')
        for name in ['QT_QPA_PLATFORM', 'XDG_ACTIVATION_TOKEN', 'QT_SCALE_FACTOR', 'LANGUAGE']:
            environment.pop(name, None)
        for name, value in changes.items():
            if value is None:
                environment.pop(name, None)
            else:
                environment[name] = value
        return environment

    def start(self, log=None, **changes):
        """A copy of the program; its standard error goes to the log given."""
        err = open(os.path.join(self.root, log), 'w') if log else subprocess.DEVNULL
        return self.spawn([self.program], env=self.client_environment(**changes),
                          stdout=subprocess.DEVNULL, stderr=err)

    def log(self, name):
        with open(os.path.join(self.root, name), errors='replace') as log:
            return log.read()

    def tree(self):
        output = subprocess.run(['swaymsg', '-s', self.swaysock, '-t', 'get_tree', '-r'],
                                check=True, capture_output=True, text=True).stdout
        return json.loads(output)

    def views(self):
        """sway's windows, by title: (focused, floating, rectangle)."""
        found = {}

        def walk(node, floating):
            if node.get('type') in ('con', 'floating_con') and node.get('pid'):
                found[node.get('name')] = (node.get('focused'), floating, node.get('rect'))
            for child in node.get('nodes', []):
                walk(child, floating)
            for child in node.get('floating_nodes', []):
                walk(child, True)
        walk(self.tree(), False)
        return found

    def floating_order(self):
        """The titles of sway's floating windows, bottom first."""
        order = []

        def walk(node):
            for child in node.get('floating_nodes', []):
                order.append(child.get('name'))
            for child in node.get('nodes', []):
                walk(child)
        walk(self.tree())
        return order

    def shell(self, title):
        """How the window reaches sway: 'xdg_shell' or 'xwayland'."""
        found = []

        def walk(node):
            if node.get('name') == title and node.get('pid'):
                found.append(node.get('shell'))
            for child in node.get('nodes', []) + node.get('floating_nodes', []):
                walk(child)
        walk(self.tree())
        return found[0] if found else None

    def focused(self):
        return next((title for title, (focused, _, _) in self.views().items() if focused), None)

    def on_x(self, title):
        tree = subprocess.run(['xwininfo', '-root', '-tree'], env=dict(os.environ, DISPLAY=self.x_display),
                              capture_output=True, text=True).stdout
        return '"%s"' % title in tree

    def keys(self, *arguments):
        subprocess.run(['wtype'] + list(arguments), env=self.client_environment(), check=True)

    def stop(self, process):
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                self.stop(process)
        self.sway_log.close()
        shutil.rmtree(self.root, ignore_errors=True)


def default_display(desktop):
    """A start from the Wayland desktop's menu opens on XWayland when there
    is one, on Wayland when the user asks for it or there is none."""
    cases = [
        ('X display beside Wayland', {}, 'x'),
        ('QT_QPA_PLATFORM=wayland', {'QT_QPA_PLATFORM': 'wayland'}, 'wayland'),
        ('no X display', {'DISPLAY': None}, 'wayland'),
        ('an X display that does not answer', {'DISPLAY': ':97'}, 'wayland'),
        ('QT_QPA_PLATFORM=xcb', {'QT_QPA_PLATFORM': 'xcb'}, 'x'),
    ]
    for name, changes, expected in cases:
        first = desktop.start(**changes)
        wait_for(lambda: desktop.on_x(TITLE) or TITLE in desktop.views(), 'the window: ' + name)
        took = 'x' if desktop.on_x(TITLE) else 'wayland'
        assert took == expected, '%s: opened on %s, not on %s' % (name, took, expected)
        desktop.stop(first)
        wait_for(lambda: not desktop.on_x(TITLE) and TITLE not in desktop.views(), 'the window to go')


def second_start_with_token(desktop):
    """On Wayland, a second start as a launcher makes it, with a token,
    brings the open window in front of another program's; one without a
    token asks the compositor for nothing on a leftover token."""
    first = desktop.start(log='first.log', QT_QPA_PLATFORM='wayland', WAYLAND_DEBUG='client',
                          XDG_ACTIVATION_TOKEN='spent-launch-token',
                          QT_LOGGING_RULES='lunaro.instance.debug=true')
    wait_for(lambda: desktop.focused() == TITLE, 'the first window to have the focus')
    other = desktop.spawn(['weston-flower'], env=desktop.client_environment(),
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(lambda: desktop.focused() not in (None, TITLE), 'another window to take the focus')
    covering = desktop.focused()

    # Without a token: the window stays behind, and the token this copy was
    # started with, spent or stale, is not tried.
    second = desktop.start(QT_QPA_PLATFORM='wayland', DISPLAY=None)
    assert second.wait(TIMEOUT) == 0, 'a second start without a token ended with %d' % second.returncode
    wait_for(lambda: 'activation requested' in desktop.log('first.log'), 'the first copy to hear it')
    time.sleep(0.5)
    assert 'spent-launch-token' not in desktop.log('first.log').split('activation requested')[-1], \
        'the first copy activated with its own leftover token'
    assert desktop.focused() == covering

    wire = Wire(desktop.wayland_path)
    try:
        token = wire.activation_token()
        second = desktop.start(QT_QPA_PLATFORM='wayland', DISPLAY=None, XDG_ACTIVATION_TOKEN=token)
        assert second.wait(TIMEOUT) == 0, 'a second start with a token ended with %d' % second.returncode
        wait_for(lambda: re.search(r'xdg_activation_v1@\d+\.activate\("%s"' % re.escape(token),
                                   desktop.log('first.log')),
                 'the first copy to activate with the token')
        wait_for(lambda: desktop.focused() == TITLE, 'the first window to come to the front')
    finally:
        wire.close()
    desktop.stop(other)
    desktop.stop(first)


def about_window_parent(desktop):
    """The About window is the main window's child for the compositor, a
    dialog over it, and keeps the focus while it is open, on top."""
    first = desktop.start(log='about.log', QT_QPA_PLATFORM='wayland', WAYLAND_DEBUG='client')
    wait_for(lambda: desktop.focused() == TITLE, 'the main window to have the focus')
    # From the tab bar, backwards to the About button.
    desktop.keys('-M', 'shift', '-k', 'Tab', '-m', 'shift', '-k', 'space')
    about = wait_for(lambda: next((t for t in desktop.views() if t and t != TITLE), None),
                     'the About window')
    log = desktop.log('about.log')
    toplevels = re.findall(r'xdg_surface@\d+\.get_toplevel\(new id xdg_toplevel@(\d+)\)', log)
    assert len(toplevels) >= 2, 'not two toplevels:\n' + log[-2000:]
    main, dialog = toplevels[0], toplevels[-1]
    assert re.search(r'xdg_toplevel@%s\.set_parent\(xdg_toplevel@%s\)' % (dialog, main), log), \
        'the About window has no parent'
    focused, floating, _ = desktop.views()[about]
    assert focused and floating, 'the About window is not a focused dialog: %s' % (desktop.views(),)
    refocused_main_window_keeps_about_on_top(desktop, about)
    desktop.stop(first)


def about_window_over_xwayland(desktop):
    """Through XWayland, where Qt hands a blocked window's focus on to the
    About window by itself, the About window comes back on top as well."""
    first = desktop.start(QT_QPA_PLATFORM='xcb')
    wait_for(lambda: desktop.focused() == TITLE, 'the main window to have the focus')
    assert desktop.shell(TITLE) == 'xwayland', 'the window is not on XWayland: %s' % desktop.shell(TITLE)
    desktop.keys('-M', 'shift', '-k', 'Tab', '-m', 'shift', '-k', 'space')
    about = wait_for(lambda: next((t for t in desktop.views() if t and t != TITLE), None),
                     'the About window')
    wait_for(lambda: desktop.focused() == about, 'the About window to have the focus')
    refocused_main_window_keeps_about_on_top(desktop, about)
    desktop.stop(first)


def refocused_main_window_keeps_about_on_top(desktop, about):
    """The desktop gives the main window the focus and raises it, as a click
    on it does: the About window takes the focus back, and keeps the keys,
    over the main window again, until Escape closes it."""
    subprocess.run(['swaymsg', '-s', desktop.swaysock, '[title="^%s$"] focus' % TITLE],
                   check=True, capture_output=True)
    wait_for(lambda: desktop.focused() == about, 'the About window to take the focus back')

    def about_on_top():
        order = desktop.floating_order()
        return about in order and TITLE in order and order.index(about) > order.index(TITLE)
    wait_for(about_on_top, 'the About window over the main window: %s' % desktop.floating_order())
    time.sleep(1)
    assert desktop.focused() == about and about_on_top(), \
        'the About window did not stay in front: %s' % desktop.floating_order()
    desktop.keys('-k', 'Escape')
    wait_for(lambda: about not in desktop.views(), 'Escape to close the About window')
    wait_for(lambda: desktop.focused() == TITLE, 'the main window to have the focus again')


def main():
    program = sys.argv[1]
    global TITLE
    TITLE = title_of(program)
    missing = [tool for tool in ['sway', 'swaymsg', 'wtype', 'weston-flower', 'Xvfb', 'Xwayland',
                                 'xhost', 'xwininfo']
               if not shutil.which(tool)]
    if missing:
        print('missing: ' + ' '.join(missing) + ' (scripts/test installs them)')
        return 1
    failures = 0
    checks = [(default_display, False), (second_start_with_token, False),
              (about_window_parent, False), (about_window_over_xwayland, True)]
    for check, xwayland in checks:
        desktop = Desktop(program, xwayland)
        try:
            check(desktop)
            print('PASS', check.__name__)
        except AssertionError as error:
            failures += 1
            print('FAIL', check.__name__ + ':', error)
            print(desktop.log('sway.log')[-1500:] if os.path.exists(os.path.join(desktop.root, 'sway.log')) else '')
        finally:
            desktop.close()
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
