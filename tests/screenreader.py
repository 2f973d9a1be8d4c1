#!/usr/bin/env python3
# SPDX-License-Identifier: LicenseRef-proprietary
"""What a blind user hears: Debian's own screen reader, Orca, reads the real
program on a private X server while the keyboard alone goes through both tabs
and the About window; each step asserts what Orca says.

    screenreader.py LUNARO [--transcript]

Runs once in a Russian and once in an English locale, each in a D-Bus session
of its own with the accessibility bus and Orca (speech and braille off, its
debug output read live). --transcript prints what is heard at each step and
asserts nothing, for any build of the program.
"""

import json
import os
import pty
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
from support.release import title_of  # noqa: E402

LOCALES = ['ru_RU.UTF-8', 'en_US.UTF-8']
# The main window's caption, set in main() from the build the program is of.
TITLE = None


# Orca's words for the kinds of things, in each locale.
KINDS = {
    'ru': {
        'frame': 'рамка', 'tablist': 'список вкладок страницы', 'tab': 'вкладка страницы',
        'combo': 'выпадающий список с возможностью ввода', 'button': 'нажимаемая кнопка',
        'notification': 'уведомление', 'dialog': 'диалог', 'readonly': 'только для чтения',
        'text': 'текст', 'link': 'ссылка',
    },
    'en': {
        'frame': 'frame', 'tablist': 'page tab list', 'tab': 'page tab', 'combo': 'combo box',
        'button': 'push button', 'notification': 'notification', 'dialog': 'dialog',
        'readonly': 'read only', 'text': 'text', 'link': 'link',
    },
}
MONTHS = {
    'ru': ['Январь', 'Февраль', 'Март', 'Апрель', 'Май', 'Июнь', 'Июль', 'Август',
           'Сентябрь', 'Октябрь', 'Ноябрь', 'Декабрь'],
    'en': ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August',
           'September', 'October', 'November', 'December'],
}

CHOICE = 'Месяц зачатия:'
AGE = 'Количество ПОЛНЫХ лет матери в момент зачатия:'


def steps(language):
    """(key, what must be heard, what may be heard too), in order. Patterns
    are regular expressions over one utterance each; {kind} names Orca's
    word for a kind of thing. Anything else heard at a step fails it."""
    month = MONTHS[language]
    return [
        (None, [TITLE + r' {frame}', r'Пол ребенка {tablist}'], []),
        ('Tab', [re.escape(CHOICE) + r' {combo}', month[0]], []),
        ('Tab', [re.escape(AGE) + r' {combo}', '18'], []),
        ('Down', ['19'], []),
        ('End', ['36'], []),
        ('Home', ['18'], []),
        ('2', ['20'], []),
        ('Tab', [r'Рассчитать {button}'], []),
        # Age 20, January: a girl; asked again, told again.
        ('space', [r'{notification} ДЕВОЧКА'], []),
        ('space', [r'{notification} ДЕВОЧКА'], []),
        # The other tab, from Calculate: a tab opened, not the caption.
        ('ctrl+Tab', [r'{notification} Вкладка «Месяц зачатия»'], []),
        # A boy at 20: February and December.
        ('Return', [r'{notification} %s, %s' % (month[1], month[11])], []),
        ('ctrl+Prior', [r'{notification} Вкладка «Пол ребенка»'], []),
        ('shift+Tab', [re.escape(AGE) + r' {combo}', '20'], []),
        ('shift+Tab', [re.escape(CHOICE) + r' {combo}', month[0]], []),
        ('shift+Tab', [r'Пол ребенка {tablist}'], []),
        ('Right', [r'Месяц зачатия {tab}'], []),
        ('Left', [r'Пол ребенка {tab}'], []),
        ('shift+Tab', [r'О программе {button}'], []),
        # The dialog with its title, and what Orca reads of its labels.
        ('Return', [r'О программе {dialog}.*', r'Предупреждение {readonly} {text}'],
         [r'Расчет производится по таблице целительницы Тавелы\.?']),
        ('Tab', [r'lunaro\.example\.org {link}'], [r'Сайт автора\.?']),
        ('Tab', [r'author@example\.org {link}'], [r'Электронный ящик автора\.?']),
        ('Tab', [r'Ok {button}'], []),
        ('Escape', [r'О программе {button}'], [TITLE + r' {frame}']),
        # Enter closes it too.
        ('Return', [r'О программе {dialog}.*', r'Предупреждение {readonly} {text}'],
         [r'Расчет производится по таблице целительницы Тавелы\.?']),
        ('Return', [r'О программе {button}'], [TITLE + r' {frame}']),
    ]


class Orca:
    """Orca with its debug output on a pseudo-terminal: line-buffered there,
    so every utterance is read as it is made."""

    SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\{'established")

    def __init__(self, env, prefs):
        self.heard = []
        self.ready = threading.Event()
        self._env = env
        self._lock = threading.Lock()
        # This end stays open too: without any writer open the terminal
        # would read as closed before Orca opens it.
        self._master, self._slave = pty.openpty()
        self.process = subprocess.Popen(
            ['orca', '--replace', '--disable=speech', '--disable=braille', '--user-prefs', prefs,
             '--debug-file', os.ttyname(self._slave)],
            env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        pending = b''
        while True:
            try:
                chunk = os.read(self._master, 65536)
            except OSError:
                return
            if not chunk:
                return
            pending += chunk
            *lines, pending = pending.split(b'\n')
            for raw in lines:
                line = raw.decode('utf-8', 'replace').rstrip('\r')
                if 'Startup complete' in line:
                    self.ready.set()
                found = self.SPOKEN.search(line)
                if found:
                    with self._lock:
                        self.heard.append(found.group(1).strip())

    def mark(self):
        with self._lock:
            return len(self.heard)

    def since(self, mark):
        with self._lock:
            return self.heard[mark:]

    def quit(self):
        subprocess.run(['orca', '--quit'], env=self._env, timeout=10,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._slave)
        os.close(self._master)


def start_display(env):
    read, write = os.pipe()
    xvfb = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-screen', '0', '1024x768x24',
                             '-nolisten', 'tcp'], pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    number = b''
    while not number.endswith(b'\n'):
        chunk = os.read(read, 16)
        if not chunk:
            raise RuntimeError('Xvfb did not start')
        number += chunk
    os.close(read)
    env['DISPLAY'] = ':' + number.decode().strip()
    # Without a window manager the About window would not take the focus.
    manager = subprocess.Popen(['evilwm', '-fn', 'fixed'], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return [manager, xvfb]


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.05)
    return condition()


def run(lunaro, locale, transcript_only):
    """One pass in one locale; returns (step, key, heard) rows. Runs inside a
    D-Bus session of its own."""
    language = locale[:2]
    work = tempfile.mkdtemp(prefix='lunaro-screenreader-')
    env = dict(os.environ)
    env.pop('QT_QPA_PLATFORM', None)
    env.update(HOME=work, XDG_RUNTIME_DIR=work, LC_ALL=locale, LANG=locale,
               LOCPATH=os.path.join(work, 'locales'), QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1')
    # Orca takes its words from the locale, which the machine need not have built.
    os.makedirs(env['LOCPATH'])
    name = locale.split('.')[0]
    subprocess.run(['localedef', '-i', name, '-f', 'UTF-8',
                    os.path.join(env['LOCPATH'], locale)], check=True)
    prefs = os.path.join(work, 'orca')
    os.makedirs(prefs)
    # Orca's echo of each key would be heard between everything else.
    with open(os.path.join(prefs, 'user-settings.conf'), 'w') as settings:
        json.dump({'general': {'enableKeyEcho': False, 'firstStart': False},
                   'profiles': {'default': {'profile': ['Default', 'default'],
                                            'pronunciations': {}, 'keybindings': {}}},
                   'pronunciations': {}, 'keybindings': {}}, settings)

    helpers = start_display(env)
    helpers.insert(0, subprocess.Popen(['/usr/libexec/at-spi-bus-launcher',
                                        '--launch-immediately'], env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    orca = Orca(env, prefs)
    program = None
    rows = []
    try:
        if not orca.ready.wait(30):
            raise RuntimeError('Orca did not start')
        mark = orca.mark()
        program = subprocess.Popen([lunaro], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        kinds = KINDS[language]
        for number, (key, wanted, allowed) in enumerate(steps(language)):
            wanted = [re.compile(pattern.format(**kinds)) for pattern in wanted]
            allowed = [re.compile(pattern.format(**kinds)) for pattern in allowed]
            if key:
                mark = orca.mark()
                subprocess.run(['xdotool', 'key', key], env=env, check=True)

            def all_heard():
                said = orca.since(mark)
                return all(any(p.fullmatch(u.rstrip('.')) or p.fullmatch(u) for u in said)
                           for p in wanted)
            wait_for(all_heard, 10 if key else 20)
            # Whatever else this key makes heard comes within moments.
            time.sleep(0.6)
            heard = orca.since(mark)
            rows.append((number, key or '(start)', heard))
            if transcript_only:
                continue
            problems = []
            for pattern in wanted:
                if not any(pattern.fullmatch(u) or pattern.fullmatch(u.rstrip('.')) for u in heard):
                    problems.append('not heard: %s' % pattern.pattern)
            for utterance in heard:
                if not any(p.fullmatch(utterance) or p.fullmatch(utterance.rstrip('.'))
                           for p in wanted + allowed):
                    problems.append('heard but not expected: %r' % utterance)
            repeated = {u for u in heard if heard.count(u) > 1}
            if repeated:
                problems.append('heard twice: %s' % sorted(repeated))
            if problems:
                raise AssertionError('%s, step %d (%s): heard %s\n  %s' % (
                    locale, number, key or 'start', heard, '\n  '.join(problems)))
    finally:
        if program:
            program.terminate()
            program.wait()
        orca.quit()
        for helper in helpers:
            helper.terminate()
            helper.wait()
        shutil.rmtree(work, ignore_errors=True)
    return rows


def main():
    args = [a for a in sys.argv[1:] if not a.startswith('--')]
    transcript_only = '--transcript' in sys.argv
    if '--inner' in sys.argv:
        lunaro, locale = args
        global TITLE
        TITLE = title_of(lunaro)
        try:
            rows = run(lunaro, locale, transcript_only)
        except AssertionError as failure:
            print(failure, file=sys.stderr)
            return 1
        for number, key, heard in rows:
            print('%s %2d %-10s %s' % (locale[:5], number, key, ' | '.join(heard)))
        return 0
    if len(args) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    for tool in ('orca', 'dbus-run-session', 'Xvfb', 'evilwm', 'xdotool', 'localedef'):
        if not shutil.which(tool):
            print('screenreader: %s is missing (scripts/test installs it)' % tool, file=sys.stderr)
            return 1
    status = 0
    for locale in LOCALES:
        inner = [sys.executable, os.path.abspath(__file__), args[0], locale, '--inner']
        if transcript_only:
            inner.append('--transcript')
        result = subprocess.run(['dbus-run-session', '--'] + inner, timeout=300)
        status = status or result.returncode
    return status


if __name__ == '__main__':
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    sys.exit(main())
