#!/usr/bin/env python3
"""What a blind user hears: the real Orca screen reader, driven by keys alone.

Usage: orca_test.py PROGRAM

Starts Xvfb, a private session bus, the AT-SPI bus, speech-dispatcher (its espeak-ng voice played
to ALSA's null device, so no sound device is needed), Orca with its debug log and PROGRAM, all with
private home, configuration and runtime directories, so that no settings of the user's are read or
written and Orca starts with its defaults (no first-run questions). It then presses keys with xdotool as a user
without a mouse would (Tab, Space, Return) and reads what Orca spoke from the "SPEECH OUTPUT"
lines of its debug log. Everything started here is stopped by the process ids it was given; every
wait has a generous time limit and polls for its condition, so a loaded machine only makes the
test slower.
"""

import fcntl
import os
import pty
import re
import subprocess
import sys
import threading
import time
import tty

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from x_session import (Session, SetupError, start_accessibility_buses,  # noqa: E402
                       start_display, wait_for)

START_TIMEOUT = 30  # seconds for each server to come up
LOCK_TIMEOUT = 180  # seconds to wait for another run of this test to end
# Orca will not start while another Orca of the same user runs anywhere on the machine, so runs
# of this test (from other clones, say) take turns.
LOCK_PATH = f"/tmp/tavrin-orca-test-{os.getuid()}.lock"  # not TMPDIR: one for the machine
SPEECH_TIMEOUT = 30  # seconds for Orca to speak after a key press


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(text)


def speech_dispatcher_config(root, home):
    """speech-dispatcher's configuration: the espeak-ng voice, played to ALSA's null device."""
    write(os.path.join(home, ".asoundrc"), "pcm.!default { type null }\n")
    config = os.path.join(root, "speechd")
    write(os.path.join(config, "speechd.conf"),
          'AddModule "espeak-ng" "sd_espeak-ng" "/etc/speech-dispatcher/modules/espeak-ng.conf"\n'
          'DefaultModule espeak-ng\n'
          'AudioOutputMethod "alsa"\n'
          'DefaultLanguage "en"\n')
    return config


def start_servers(servers, program, log):
    root = servers.directory
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
                 "SPEECHD_ADDRESS", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS"):
        env.pop(name, None)
    env["HOME"] = os.path.join(root, "home")
    env["XDG_RUNTIME_DIR"] = os.path.join(root, "run")
    env["XDG_CONFIG_HOME"] = os.path.join(root, "config")
    env["XDG_DATA_HOME"] = os.path.join(root, "data")
    env["XDG_CACHE_HOME"] = os.path.join(root, "cache")
    env["TMPDIR"] = os.path.join(root, "tmp")
    for name in ("HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                 "XDG_CACHE_HOME", "TMPDIR"):
        os.makedirs(env[name], mode=0o700, exist_ok=True)
    env["GSETTINGS_BACKEND"] = "memory"  # no dconf: nothing of the user's is read or written

    env["DISPLAY"] = start_display(servers, env, "1024x1024", START_TIMEOUT)
    start_accessibility_buses(servers, env, START_TIMEOUT)

    socket = os.path.join(root, "speechd.sock")
    config = speech_dispatcher_config(root, env["HOME"])
    servers.start(["speech-dispatcher", "--run-single", "--timeout", "0",
                   "--communication-method", "unix_socket", "--socket-path", socket,
                   "--config-dir", config, "--log-dir", os.path.join(root, "tmp")],
                  env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(lambda: os.path.exists(socket), "speech-dispatcher's socket", START_TIMEOUT)
    env["SPEECHD_ADDRESS"] = "unix_socket:" + socket

    prefs = os.path.join(root, "orca")
    os.makedirs(prefs, exist_ok=True)
    output_path = os.path.join(root, "orca-output.txt")
    with open(output_path, "w") as output:
        orca = servers.start(["orca", "--user-prefs", prefs, "--debug-file", log.terminal], env,
                             stdout=output, stderr=subprocess.STDOUT)

    def orca_ready():
        if orca.poll() is not None:
            raise SetupError(f"Orca ended at start-up, with status {orca.returncode}: "
                             f"{read(output_path).strip()}")
        return "SPEECH OUTPUT: 'Screen reader on.'" in log.text()
    wait_for(orca_ready, "Orca", START_TIMEOUT)

    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    env["QT_QPA_PLATFORM"] = "xcb"
    app = servers.start([program], env, stdout=subprocess.DEVNULL)
    return env, app


class DebugLog:
    """Orca's debug log as Orca writes it.

    Orca writes the log through a buffered file, so a file on disk would hold it only in blocks,
    late. Given a terminal instead, it writes each line as it ends: the log goes to a
    pseudo-terminal whose other end a thread of this script reads, without end of line
    translation, into memory (and into `copy`, when set)."""

    def __init__(self):
        self.master, self.slave = pty.openpty()
        tty.setraw(self.slave)
        self.terminal = os.ttyname(self.slave)
        self.lock = threading.Lock()
        self.data = bytearray()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                return
            if not chunk:
                return
            with self.lock:
                self.data += chunk

    def text(self):
        with self.lock:
            return self.data.decode(errors="replace")

    def close(self, copy=None):
        if copy:
            with open(copy, "w") as out:
                out.write(self.text())
        os.close(self.slave)
        os.close(self.master)


def read(path):
    try:
        with open(path, errors="replace") as f:
            return f.read()
    except OSError:
        return ""


# An utterance in Orca's debug log: the text in quotes (it may hold line breaks), then the voice.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'(?= voice=| ?\{|\s*$)", re.DOTALL | re.MULTILINE)

# The home page's cards in Tab order and the names a screen reader hears for them.
CARDS = ["Calculator"] + [f"{name} converter" for name in (
    "Length", "Weight", "Area", "Volume", "Time", "Speed", "Data", "Temperature", "Energy",
    "Pressure", "Angle", "Force", "Power", "Frequency", "Charge", "Voltage", "Capacitance",
    "Resistance", "Activity", "RadDose", "Fuel", "Flow", "Density", "Luminance")]
# The calculator's keys in Tab order (row by row), by the names a screen reader hears.
KEYS = ["Clear", "Open parenthesis", "Close parenthesis", "Square root", "Divide",
        "7", "8", "9", "Square", "Multiply",
        "4", "5", "6", "Pi", "Minus",
        "1", "2", "3", "Remainder", "Plus",
        "0", "Decimal point", "Change sign", "Backspace", "Equals"]


def focus_window(env, app):
    """Gives the program's window the keyboard focus (there is no window manager to do it)."""
    def shown():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(app.pid)],
                               env=env, capture_output=True, text=True, timeout=30)
        return found.stdout.split()
    window = wait_for(shown, "the program's window", START_TIMEOUT)[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, timeout=30, check=True)


class CheckFailed(Exception):
    pass


def says(utterance, expected):
    """Whether the utterance holds the text, and a number in it not as a part of a longer one."""
    before = r"(?<![\d.])" if expected[0].isdigit() else ""
    after = r"(?!\d)" if expected[-1].isdigit() else ""
    return re.search(before + re.escape(expected) + after, utterance) is not None


class User:
    """Presses keys as a user without a mouse does and listens to what Orca says."""

    def __init__(self, env, log):
        self.env = env
        self.log = log
        self.heard = 0  # how much of the log was listened to before the last key

    def utterances(self):
        # The log indents the lines after the first of an utterance; a line break is a space.
        return [" ".join(said.split()) for said in SPEECH.findall(self.log.text(), self.heard)]

    def press(self, key, expected=None):
        """Presses a key (an xdotool key name) and waits for Orca to say `expected`."""
        self.heard = len(self.log.text())
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], env=self.env, timeout=30,
                       check=True)
        return self.hear(expected, f"after {key}") if expected else []

    def type(self, text, expected):
        self.heard = len(self.log.text())
        subprocess.run(["xdotool", "type", "--delay", "50", text], env=self.env, timeout=30,
                       check=True)
        return self.hear(expected, f"after typing {text}")

    def hear(self, expected, when):
        """The utterances since the last key, once one holds `expected`."""
        deadline = time.monotonic() + SPEECH_TIMEOUT
        while True:
            said = self.utterances()
            if any(says(utterance, expected) for utterance in said):
                return said
            if time.monotonic() > deadline:
                raise CheckFailed(f"{when}: Orca did not say {expected!r} within "
                                  f"{SPEECH_TIMEOUT} s; it said {said!r}")
            time.sleep(0.1)

    def tab_to(self, name, key="Tab", most=40):
        """Presses Tab (or `key`) until Orca names the button `name`, at most `most` times."""
        for _ in range(most):
            said = self.press(key, " push button")
            if any(utterance.startswith(name + " push button") for utterance in said):
                return
        raise CheckFailed(f"{most} presses of Tab did not reach {name!r}")


def check(user):
    # Start-up: the window and the focused card, and no container in between.
    said = user.hear("Calculator push button", "at start-up")
    if any("layered pane" in utterance for utterance in said):
        raise CheckFailed(f"start-up says a layered pane: {said!r}")

    # Each card by its name, then round to the first again.
    for card in CARDS[1:] + CARDS[:1]:
        user.press("Tab", f"{card} push button")

    # Opening the calculator says its name before the focused "← Back".
    said = user.press("space", "Back push button")
    if not any(utterance.startswith("Calculator") for utterance in said):
        raise CheckFailed(f"opening the calculator does not say its name: {said!r}")

    # The display, then every key by its purpose.
    user.press("Tab", "Display")
    for key in KEYS:
        user.press("Tab", f"{key} push button")

    # 1÷3 = with Return and Space; the result is spoken while the focus stays on "=".
    user.press("shift+Tab", "Backspace push button")
    for _ in range(8):
        user.press("shift+Tab", " push button")
    user.hear("1 push button", "on the way to the key 1")
    user.press("Return", "return")
    user.tab_to("Divide", "shift+Tab")
    user.press("Return", "return")  # (Enter on the keypad is Orca's own "where am I")
    user.tab_to("3")
    user.press("space", "space")
    user.tab_to("Equals")
    said = user.press("Return", "0.3333333333333333")
    if any("push button" in utterance for utterance in said):
        raise CheckFailed(f"the focus moved after \"=\": {said!r}")

    # Back home, then the Length converter: its title as it opens, the result after Convert.
    user.press("Tab", "Back push button")
    user.press("Return", "push button")
    user.tab_to("Length converter")
    said = user.press("Return", "Value")
    if not any("Length Converter" in utterance for utterance in said):
        raise CheckFailed(f"opening the converter does not say its title: {said!r}")
    user.type("1000", "0")
    user.press("Tab", "To: combo box")
    user.press("Down")  # to µm (Orca says nothing of a closed box's change)
    user.press("Tab", "Convert push button")
    user.press("Return", "1000.0 nm = 1 µm")


def take_turn():
    """The lock that keeps other runs of this test waiting until this one ends."""
    lock = open(LOCK_PATH, "a")
    deadline = time.monotonic() + LOCK_TIMEOUT
    while True:
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            return lock
        except BlockingIOError:
            if time.monotonic() > deadline:
                raise SetupError(f"another run of this test held {LOCK_PATH} for more than "
                                 f"{LOCK_TIMEOUT} s")
            time.sleep(0.2)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = os.path.abspath(sys.argv[1])
    servers = Session("tavrin-a11y-")
    log = DebugLog()
    keep_log = os.environ.get("TAVRIN_ORCA_LOG")  # where to copy Orca's log, to read it after
    servers.stop_on_signals()
    turn = None
    try:
        turn = take_turn()
        env, app = start_servers(servers, program, log)
        focus_window(env, app)
        check(User(env, log))
        if app.poll() is not None:
            raise CheckFailed(f"{program} ended early, with status {app.returncode}")
        print("PASS: Orca spoke every name, the page titles and both results")
        return 0
    except (SetupError, CheckFailed) as error:
        print(f"FAIL: {error}", file=sys.stderr)
        return 1
    finally:
        servers.stop_all()
        log.close(keep_log)
        if turn:
            turn.close()  # only now, so that the next run finds no Orca of this one


if __name__ == "__main__":
    sys.exit(main())
