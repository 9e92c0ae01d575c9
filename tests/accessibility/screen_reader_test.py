#!/usr/bin/env python3
"""The program as a screen reader sees it: AT-SPI over D-Bus, on a private X display.

Usage: screen_reader_test.py PROGRAM

Starts Xvfb, a private session bus, the AT-SPI bus and PROGRAM, then runs the checks in a child
process of this script with those buses in its environment (pyatspi binds to the bus it finds at
import). Everything started here is stopped afterwards by the process ids it was given; every wait
has a time limit, so a bus that cannot start fails the test with a message instead of hanging it.
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from x_session import (Session, SetupError, start_accessibility_buses,  # noqa: E402
                       start_display)

START_TIMEOUT = 15  # seconds for each server to come up
CHECKS_TIMEOUT = 120  # seconds for the whole conversation with the program


def start_servers(servers, program):
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
        env.pop(name, None)
    # The buses' sockets go in a directory of this run's own, removed at the end.
    env["XDG_RUNTIME_DIR"] = servers.directory

    env["DISPLAY"] = start_display(servers, env, "1024x1024", START_TIMEOUT)
    start_accessibility_buses(servers, env, START_TIMEOUT)

    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    env["QT_QPA_PLATFORM"] = "xcb"
    servers.start([program], env, stdout=subprocess.DEVNULL)
    return env


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--checks":
        try:
            import screen_reader_checks
        except ImportError as error:
            print(f"FAIL: {error} (Debian package python3-pyatspi, for {sys.executable})",
                  file=sys.stderr)
            return 1
        return screen_reader_checks.run(sys.argv[2])
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = os.path.abspath(sys.argv[1])

    servers = Session("tavrin-a11y-")
    servers.stop_on_signals()
    try:
        env = start_servers(servers, program)
        checks = subprocess.run([sys.executable, os.path.abspath(__file__), "--checks",
                                 os.path.basename(program)],
                                env=env, timeout=CHECKS_TIMEOUT)
        ended = servers.started[-1].poll()
        if ended is not None:
            print(f"FAIL: {program} ended early, with status {ended}", file=sys.stderr)
            return 1
        return checks.returncode
    except SetupError as error:
        print(f"FAIL: {error}", file=sys.stderr)
        return 1
    except subprocess.TimeoutExpired:
        print(f"FAIL: the checks did not finish within {CHECKS_TIMEOUT} s", file=sys.stderr)
        return 1
    finally:
        servers.stop_all()


if __name__ == "__main__":
    sys.exit(main())
