#!/usr/bin/env python3
"""The window on a screen of a given size, under a real window manager.

Usage: small_screen_test.py PROBE WIDTHxHEIGHT [--scale FACTOR] [--expect-size WxH]

Starts Xvfb with one screen of that size and openbox on it, then PROBE (the program's own entry
point with a probe that opens the calculator page once the window is framed and reports where the
window, its frame and the "=" key lie). Checks that the frame lies inside the screen's available
area, that the window is the largest that fits there (or the size given by --expect-size) and
that "=" is on the screen. Everything started here is stopped by its process id; every wait has a
time limit.
"""

import argparse
import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from x_session import (NOT_ANSWERED, Session, SetupError, read_line,  # noqa: E402
                       start_display, wait_for)

START_TIMEOUT = 30  # seconds for Xvfb and the window manager, each
PROBE_TIMEOUT = 120  # seconds for the program to start, settle and report


class Rect:
    def __init__(self, text):
        self.x, self.y, self.w, self.h = (int(n) for n in text.split(","))

    def inside(self, other):
        return (self.x >= other.x and self.y >= other.y and
                self.x + self.w <= other.x + other.w and self.y + self.h <= other.y + other.h)

    def __str__(self):
        return f"{self.w}x{self.h} at ({self.x}, {self.y})"


def wait_for_window_manager(env, timeout=START_TIMEOUT):
    """Waits until a window manager announces itself on the root window."""
    def announced():
        result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                                capture_output=True, text=True, timeout=timeout)
        return "window id #" in result.stdout
    wait_for(announced, "the window manager", timeout)


def run(probe, screen, scale):
    processes = Session("tavrin-screen-", stop_timeout=10)
    processes.stop_on_signals()
    home = processes.directory
    try:
        runtime = os.path.join(home, "runtime")
        os.mkdir(runtime, 0o700)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home,
               "XDG_RUNTIME_DIR": runtime, "XDG_CONFIG_HOME": os.path.join(home, "config"),
               "LANG": "C.UTF-8"}

        env["DISPLAY"] = start_display(processes, env, screen, START_TIMEOUT, NOT_ANSWERED,
                                       options=("-noreset",))

        processes.start(["openbox", "--sm-disable"], env, stdout=subprocess.DEVNULL,
                        stderr=subprocess.DEVNULL)
        wait_for_window_manager(env)

        program_env = dict(env, QT_QPA_PLATFORM="xcb", NO_AT_BRIDGE="1")
        if scale:
            program_env["QT_SCALE_FACTOR"] = scale
        program = processes.start([probe], program_env, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL)
        line = read_line(program.stdout, "the program", PROBE_TIMEOUT, NOT_ANSWERED)
        try:
            status = program.wait(timeout=30)
        except subprocess.TimeoutExpired:
            raise SetupError("the program did not end after closing its window")
        if status != 0:
            raise SetupError(f"the program ended with status {status}")
        return dict(field.split("=", 1) for field in line.split())
    finally:
        processes.stop_all()


def check(report, expect_size):
    failures = []
    frame = Rect(report["frame"])
    window = Rect(report["window"])
    available = Rect(report["available"])
    screen = Rect(report["screen"])
    equals = Rect(report["equals"])
    if report["framed"] != "1":
        failures.append("the window manager drew no frame around the window")
    if not frame.inside(available):
        failures.append(f"the frame, {frame}, is not inside the available area, {available}")
    if expect_size:
        if f"{window.w}x{window.h}" != expect_size:
            failures.append(f"the window is {window.w}x{window.h}, not {expect_size}")
    elif frame.h != available.h:
        failures.append(f"the frame, {frame}, is not as tall as the available area, {available}")
    if report["visible"] != "1" or not equals.inside(screen) or not equals.inside(window):
        failures.append(f'"=", {equals}, is not on the screen, {screen}, inside the window, '
                        f"{window}")
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("screen", help="WIDTHxHEIGHT")
    parser.add_argument("--scale", help="QT_SCALE_FACTOR for the program")
    parser.add_argument("--expect-size", help="WxH the window must have")
    args = parser.parse_args()
    for tool in ("Xvfb", "openbox", "xprop"):
        if not shutil.which(tool):
            print(f"{tool} is not installed (tools/setup installs it)", file=sys.stderr)
            return 1
    try:
        report = run(args.probe, args.screen, args.scale)
    except SetupError as error:
        print(f"setup failed: {error}", file=sys.stderr)
        return 1
    print(" ".join(f"{key}={value}" for key, value in report.items()))
    failures = check(report, args.expect_size)
    for failure in failures:
        print("FAIL: " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
