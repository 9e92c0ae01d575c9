"""Start-up of the program beside a bare Qt window of the same shape (run by bench/startup).

Usage: python3 bench/startup_measure.py [ROUNDS]   (default 30 rounds, after 3 warm-up rounds)

Starts a private Xvfb and runs build/bin/tavrin-calculator and build/bin/bench-bare-window
(bench/bare_window/) in turn, alternating which goes first in each round. For each run, as the
X server sees it:

- first map: from just before the program is started to the MapNotify of its window;
- first paint: to the first DAMAGE event on that window, i.e. the first pixels the program puts
  into it (the watcher asks for damage reports on every top-level window as it is created, so
  nothing drawn after the map is missed);
- peak memory: the process's peak resident set (ru_maxrss), ended 0.2 s after its first paint.

The programs are not changed or instrumented: the watcher is an ordinary X client (Xlib and the
DAMAGE extension through ctypes). It prints the median of each figure, the ratio of the program
to the bare window, and the targets (1.15 for the times, 1.08 for memory).
"""

import ctypes
import ctypes.util
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build")
TARGETS = {"time": 1.15, "memory": 1.08}

CREATE_NOTIFY, MAP_NOTIFY = 16, 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
DAMAGE_REPORT_NON_EMPTY = 3


class XWatcher:
    """An X client that sees top-level windows created, mapped and drawn into."""

    def __init__(self):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.damage = ctypes.CDLL(ctypes.util.find_library("Xdamage") or "libXdamage.so.1")
        x11, damage = self.x11, self.damage
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x11.XPending.argtypes = [ctypes.c_void_p]
        x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                 ctypes.POINTER(ctypes.c_int)]
        damage.XDamageCreate.restype = ctypes.c_ulong
        damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        # A window may be gone before its damage report is asked for: ignore such errors.
        self.ignore_errors = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p,
                                              ctypes.c_void_p)(lambda display, error: 0)
        x11.XSetErrorHandler(self.ignore_errors)

        deadline = time.monotonic() + 10
        self.display = x11.XOpenDisplay(None)
        while not self.display and time.monotonic() < deadline:
            time.sleep(0.1)
            self.display = x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("bench/startup: cannot open the X display")
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not damage.XDamageQueryExtension(self.display, ctypes.byref(event_base),
                                            ctypes.byref(error_base)):
            sys.exit("bench/startup: the X server has no DAMAGE extension")
        self.damage_notify = event_base.value  # XDamageNotify is the extension's event 0
        x11.XSelectInput(self.display, x11.XDefaultRootWindow(self.display),
                         SUBSTRUCTURE_NOTIFY_MASK)
        x11.XFlush(self.display)
        self.fd = x11.XConnectionNumber(self.display)
        self.event = (ctypes.c_long * 24)()  # XEvent, 192 bytes

    def events(self, deadline):
        """(type, window, receipt time) of each event until the deadline."""
        while time.monotonic() < deadline:
            while self.x11.XPending(self.display):
                self.x11.XNextEvent(self.display, self.event)
                now = time.monotonic()
                kind = ctypes.c_int.from_buffer(self.event).value
                # CreateNotify and MapNotify give the window at byte 40, DamageNotify its
                # drawable at byte 32; MapNotify's override_redirect flag is at byte 48.
                if kind == CREATE_NOTIFY:
                    yield kind, self.event[5], now
                elif kind == MAP_NOTIFY and not ctypes.c_int.from_buffer(self.event, 48).value:
                    yield kind, self.event[5], now
                elif kind == self.damage_notify:
                    yield kind, self.event[4], now
            select.select([self.fd], [], [], max(0.0, deadline - time.monotonic()))

    def watch_damage(self, window):
        self.damage.XDamageCreate(self.display, window, DAMAGE_REPORT_NON_EMPTY)
        self.x11.XFlush(self.display)


def measure(watcher, program, env):
    """(first map s, first paint s, peak resident MB) of one start of program."""
    start = time.monotonic()
    process = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped_window, map_time, paint_time = None, None, None
    try:
        for kind, window, when in watcher.events(start + 20):
            if kind == CREATE_NOTIFY:
                watcher.watch_damage(window)
            elif kind == MAP_NOTIFY and mapped_window is None:
                mapped_window, map_time = window, when
                watcher.watch_damage(window)  # in case its creation was missed
            elif kind == watcher.damage_notify and window == mapped_window:
                paint_time = when
                break
        if paint_time is None:
            sys.exit(f"bench/startup: {program} showed no painted window within 20 s")
        time.sleep(0.2)
    finally:
        process.send_signal(signal.SIGTERM)
        _, _, usage = os.wait4(process.pid, 0)
        process.returncode = 0
    return map_time - start, paint_time - start, usage.ru_maxrss / 1024


def start_xvfb(env):
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-nolisten", "tcp",
                             "-screen", "0", "1280x1024x24"],
                            env=env, pass_fds=[write_fd], stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd, "rb", buffering=0) as pipe:
        if not select.select([pipe], [], [], 15)[0]:
            xvfb.kill()
            sys.exit("bench/startup: Xvfb did not start within 15 s")
        number = pipe.read(16).decode().strip()
    if not number:
        sys.exit("bench/startup: Xvfb did not start")
    return xvfb, ":" + number


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 30
    programs = {"bare window": os.path.join(BUILD, "bin", "bench-bare-window"),
                "tavrin-calculator": os.path.join(BUILD, "bin", "tavrin-calculator")}
    for program in programs.values():
        if not os.access(program, os.X_OK):
            sys.exit(f"bench/startup: {program} is not built (bench/startup builds it)")

    runtime_dir = tempfile.mkdtemp(prefix="tavrin-startup-")
    env = {key: value for key, value in os.environ.items()
           if key not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                          "QT_QPA_PLATFORM", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON")}
    env["XDG_RUNTIME_DIR"] = runtime_dir
    env["QT_QPA_PLATFORM"] = "xcb"
    # No session bus: without this, libdbus would start one for the display (X11 autolaunch),
    # a process that outlives the run and a cost that is neither program's.
    env["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"
    xvfb, env["DISPLAY"] = start_xvfb(env)
    os.environ["DISPLAY"] = env["DISPLAY"]
    try:
        watcher = XWatcher()
        results = {name: [] for name in programs}
        order = list(programs)
        for round_number in range(3 + rounds):
            for name in (order if round_number % 2 == 0 else reversed(order)):
                figures = measure(watcher, programs[name], env)
                if round_number >= 3:
                    results[name].append(figures)
    finally:
        xvfb.terminate()
        xvfb.wait(timeout=10)
        shutil.rmtree(runtime_dir, ignore_errors=True)

    bare, program = (results[name] for name in order)
    print(f"{rounds} alternating runs under Xvfb, medians:")
    print(f"{'':20}{'bare window':>14}{'tavrin-calculator':>20}{'ratio':>9}{'target':>9}")
    rows = [("first map", 0, "ms", 1000, "time"), ("first paint", 1, "ms", 1000, "time"),
            ("peak memory", 2, "MB", 1, "memory")]
    for label, index, unit, scale, target in rows:
        floor = statistics.median(figures[index] for figures in bare)
        ours = statistics.median(figures[index] for figures in program)
        print(f"{label + ' (' + unit + ')':20}{floor * scale:>14.1f}{ours * scale:>20.1f}"
              f"{ours / floor:>9.3f}{TARGETS[target]:>9.2f}")


if __name__ == "__main__":
    main()
