#!/usr/bin/env python3
# SPDX-License-Identifier: LicenseRef-proprietary
"""What a Windows screen reader is told: the Windows program under Wine, with
a UI Automation core of the tests' own (uiautomation/uiautomationcore.c) that
says a client listens and records every event Qt raises, while the keyboard
alone goes through both tabs in a Russian locale; each step asserts the
notifications and the focus changes raised, in order, and how: each
notification with its kind, processing and activity, from an element a
screen reader can place in the program's window; each focus change on an
element that says it has the focus, other than the one that had it (a
screen reader passes over a focus change to the element it is on), and not
named as its parent is (a screen reader says the parent's name too).

    uiautomation.py WINE PREFIX LUNARO CORE GETOBJECT [--transcript]

WINE is scripts/wine, PREFIX a Wine prefix of the test's own (the core goes
into its system32), LUNARO the program, CORE the recording core, GETOBJECT
the helper that asks the window for its UI Automation root, as a client does
first. On the X display in DISPLAY, with a window manager. --transcript
prints what is raised at each step and asserts nothing.

Wine carries no event to another process, so what a real NVDA or Narrator
does with them, and how Windows' own core routes them, is not tried here.
"""

import collections
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
from support.release import title_of  # noqa: E402

# The main window's caption, set in main() from the build the program is of.
TITLE = None


LOCALE = 'ru_RU.UTF-8'

FOCUS = 20005          # UIA_AutomationFocusChangedEventId
ACTION_COMPLETED = '2'  # NotificationKind_ActionCompleted
# NotificationProcessing_ImportantMostRecent: it cuts off what is being said.
IMPORTANT_MOST_RECENT = '1'
# A notification's activity tells one kind of message from another: a screen
# reader may keep only the last of those close together with the same one.
ANSWER, OPENED_TAB = 'Lunaro.Answer', 'Lunaro.OpenedTab'

CHOICE_TAB, MONTHS_TAB = 'Пол ребенка', 'Месяц зачатия'


def focus(name):
    return ('focus', name)


def said(text):
    return ('notification', text, ANSWER)


def opened(tab):
    return ('notification', 'Вкладка «%s»' % tab, OPENED_TAB)


# (key, what must be raised: the focus moving to a named thing, or a
# notification with its text and activity), in order. Nothing else of those
# two kinds may be raised at a step: no empty notification, none twice.
STEPS = [
    ('Tab', [focus('Январь')]),
    ('Down', [focus('Февраль')]),
    ('Tab', [focus('18')]),
    ('Down', [focus('19')]),
    ('End', [focus('36')]),
    ('Home', [focus('18')]),
    # Typed: the popup, hidden, follows; only the list tells it.
    ('2', [focus('20')]),
    ('Tab', [focus('Рассчитать')]),
    # Age 20, February: a boy; asked again, told again.
    ('space', [said('МАЛЬЧИК')]),
    ('space', [said('МАЛЬЧИК')]),
    # The other tab from Calculate: it opened, and nothing of the list's
    # refill.
    ('ctrl+Tab', [opened(MONTHS_TAB)]),
    # A boy at 20: February and December.
    ('Return', [said('Февраль, Декабрь')]),
    ('ctrl+Prior', [opened(CHOICE_TAB)]),
    ('ctrl+Next', [opened(MONTHS_TAB)]),
    ('ctrl+Prior', [opened(CHOICE_TAB)]),
    ('shift+Tab', [focus('20')]),
    ('shift+Tab', [focus('Январь')]),
    ('Down', [focus('Февраль')]),
    # From the focused list: the tab opened, then the focus on the list's
    # new first entry, once, each time a new element.
    ('ctrl+Tab', [opened(MONTHS_TAB), focus('Мальчик')]),
    ('ctrl+Tab', [opened(CHOICE_TAB), focus('Январь')]),
    # On the bar the focus tells the tab; the refill says nothing.
    ('shift+Tab', [focus(CHOICE_TAB)]),
    ('Right', [focus(MONTHS_TAB)]),
    ('Left', [focus(CHOICE_TAB)]),
    ('Tab', [focus('Январь')]),
]


class Log:
    """The core's log, read as it grows: one event a line, tab-separated."""

    def __init__(self, path):
        self.path = path
        self.read = 0

    def collect(self, wanted=0, quiet=1.0, longest=20.0):
        """The events from now on: once at least `wanted` of them have been
        told (a slow Wine may take a while to handle a key), and nothing more
        has come for `quiet` seconds."""
        events = []
        start = last_change = time.monotonic()
        while time.monotonic() - start < longest:
            time.sleep(0.1)
            more = self.new()
            if more:
                events += more
                last_change = time.monotonic()
            elif len(told(events)) >= wanted and time.monotonic() - last_change >= quiet:
                break
        return events

    def new(self):
        """The events since the last call, as Event rows."""
        try:
            with open(self.path, 'rb') as log:
                log.seek(self.read)
                data = log.read()
        except FileNotFoundError:
            return []
        complete = data.rfind(b'\n') + 1
        self.read += complete
        events = []
        for line in data[:complete].decode('utf-8').splitlines():
            fields = (line.split('\t') + [''] * len(Event._fields))[:len(Event._fields)]
            events.append(Event(*fields))
        return events


# One line of the core's log (uiautomation/uiautomationcore.c).
Event = collections.namedtuple('Event', [
    'kind', 'id', 'control_type', 'name', 'text', 'runtime_id', 'parent_name', 'window',
    'notification_kind', 'processing', 'activity'])


def is_focus(event):
    return event.kind == 'event' and event.id == str(FOCUS)


def told(events):
    """The focus changes and the notifications among the events, in order."""
    out = []
    for event in events:
        if is_focus(event):
            out.append(focus(event.name))
        elif event.kind == 'notification':
            out.append(('notification', event.text, event.activity))
    return out


class Telling:
    """How things are told, step after step: the window's handle as the
    focus changes reach it, and the element that has the focus."""

    def __init__(self):
        self.window = None
        self.focused = None

    def problems(self, events):
        found = []
        for event in events:
            # The handle of the hosted element the sender is, or is in.
            window = event.window.split('^')[0]
            if is_focus(event):
                if event.text != 'focused':
                    found.append('the focus on %s, which says it is %s'
                                 % (event.name, event.text or 'neither focused nor not'))
                if event.runtime_id and event.runtime_id == self.focused:
                    found.append('the focus on %s, which had it already (runtime id %s)'
                                 % (event.name, event.runtime_id))
                if event.parent_name and event.parent_name == event.name:
                    found.append('the focus on %s, in %s of the same name'
                                 % (event.name, event.parent_name))
                if not window:
                    found.append('the focus on %s, in no window' % event.name)
                self.window = self.window or window
                self.focused = event.runtime_id
            elif event.kind == 'notification':
                if (event.notification_kind, event.processing) != (ACTION_COMPLETED,
                                                                    IMPORTANT_MOST_RECENT):
                    found.append('%r raised as kind %s, processing %s'
                                 % (event.text, event.notification_kind, event.processing))
                if not window or (self.window and window != self.window):
                    found.append('%r raised from window %r, not the program\'s %r'
                                 % (event.text, event.window, self.window))
        return found


def windows_path(path):
    return 'Z:' + os.path.abspath(path).replace('/', '\\')


def xdotool(*arguments):
    return subprocess.run(['xdotool', *arguments], check=True, capture_output=True,
                          text=True).stdout.strip()


def main():
    arguments = [a for a in sys.argv[1:] if a != '--transcript']
    transcript = '--transcript' in sys.argv[1:]
    if len(arguments) != 5:
        sys.exit(__doc__)
    wine, prefix, lunaro, core, getobject = arguments
    global TITLE
    TITLE = title_of(lunaro)
    work = tempfile.mkdtemp(prefix='lunaro-uia-')
    program = None
    try:
        # Wine takes the user's locale from the C library's.
        locales = os.path.join(work, 'locales')
        os.makedirs(locales)
        subprocess.run(['localedef', '-i', 'ru_RU', '-f', 'UTF-8',
                        os.path.join(locales, LOCALE)], check=True)
        log = Log(os.path.join(work, 'uia.log'))
        env = dict(os.environ, LOCPATH=locales, LC_ALL=LOCALE, LANG=LOCALE,
                   LUNARO_UIA_LOG=windows_path(log.path),
                   WINEDLLOVERRIDES='uiautomationcore=n')

        # The prefix, made on first use, with the recording core in place of
        # Wine's, which says no client ever listens.
        subprocess.run([wine, prefix, 'cmd', '/c', 'rem'], env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shutil.copyfile(core, os.path.join(prefix, 'drive_c', 'windows', 'system32',
                                           'uiautomationcore.dll'))

        program = subprocess.Popen([wine, prefix, lunaro], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = ''
        for _ in range(200):
            found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name',
                                    '^%s$' % TITLE], capture_output=True, text=True)
            window = found.stdout.split('\n')[0].strip()
            if window:
                break
            time.sleep(0.1)
        if not window:
            sys.exit('no window titled %s' % TITLE)
        subprocess.run([wine, prefix, getobject, TITLE], env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        xdotool('windowactivate', '--sync', window)
        start = log.collect()
        if transcript:
            print('start:', start)

        failures = []
        telling = Telling()
        failures += ['at the start: %s' % problem for problem in telling.problems(start)]
        for key, expected in STEPS:
            xdotool('windowactivate', '--sync', window)
            xdotool('key', '--clearmodifiers', key)
            events = log.collect(len(expected))
            got = told(events)
            problems = telling.problems(events)
            if transcript:
                print('%-11s %s' % (key, got))
                for event in events:
                    print('            ', tuple(event))
                for problem in problems:
                    print('             !', problem)
                continue
            if got != expected:
                failures.append('%s: raised %s, not %s' % (key, got, expected))
            failures += ['%s: %s' % (key, problem) for problem in problems]
        empty = [e for e in start if e.kind == 'notification' and not e.text]
        if empty:
            failures.append('at the start: empty notifications %s' % empty)
        if failures:
            print('\n'.join(failures), file=sys.stderr)
            sys.exit(1)
        if not transcript:
            print('UI Automation: %d steps, each told once' % len(STEPS))
    finally:
        if program:
            program.kill()
            program.wait()
        subprocess.run(['wineserver', '-k'], env=dict(os.environ, WINEPREFIX=os.path.abspath(prefix)),
                       stderr=subprocess.DEVNULL)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    main()
