#!/usr/bin/env python3
"""The program as a screen reader sees it: AT-SPI over D-Bus, on a private X display.

Usage: screen_reader_test.py PROGRAM

Starts Xvfb, a private session bus, the AT-SPI bus and PROGRAM, then runs the checks in a child
process of this script with those buses in its environment (pyatspi binds to the bus it finds at
import). Everything started here is stopped afterwards by the process ids it was given; every wait
has a time limit, so a bus that cannot start fails the test with a message instead of hanging it.
"""

import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

START_TIMEOUT = 15  # seconds for each server to come up
CHECKS_TIMEOUT = 120  # seconds for the whole conversation with the program


class SetupError(Exception):
    pass


# ---------------------------------------------------------------------------------------------
# Starting and stopping the servers


def read_line(stream, what, timeout=START_TIMEOUT):
    """One line from a child's pipe, or SetupError when none comes in time."""
    deadline = time.monotonic() + timeout
    data = b""
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([stream], [], [], left)[0]:
            raise SetupError(f"{what} did not start within {timeout} s")
        chunk = os.read(stream.fileno(), 4096)
        if not chunk:
            raise SetupError(f"{what} exited before it was ready")
        data += chunk
    return data.decode().strip()


def descendants(pid):
    """The ids of a process's children, grandchildren and so on (Linux /proc)."""
    found = []
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/children") as children:
                for child in children.read().split():
                    found.append(int(child))
                    found.extend(descendants(int(child)))
    except OSError:
        pass
    return found


class Servers:
    """The processes this script started, stopped in reverse order by their ids."""

    def __init__(self):
        self.started = []  # Popen objects
        self.runtime_dir = tempfile.mkdtemp(prefix="tavrin-a11y-")

    def start(self, argv, env, **kwargs):
        try:
            process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, **kwargs)
        except OSError as error:
            raise SetupError(f"cannot run {argv[0]}: {error}") from error
        self.started.append(process)
        return process

    def stop_all(self):
        for process in reversed(self.started):
            # A launcher's own children (the AT-SPI bus daemon, the registry) go with it.
            pids = descendants(process.pid) + [process.pid]
            for pid in reversed(pids):
                try:
                    os.kill(pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait(timeout=5)
            for pid in pids[:-1]:
                wait_gone(pid)
        self.started.clear()
        shutil.rmtree(self.runtime_dir, ignore_errors=True)


def wait_gone(pid, timeout=5):
    """Waits for a process that is not our child to end (or to be a zombie), then kills it."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            with open(f"/proc/{pid}/stat") as stat:
                if stat.read().rpartition(")")[2].split()[0] == "Z":
                    return
        except OSError:
            return
        time.sleep(0.05)
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def start_servers(servers, program):
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
        env.pop(name, None)
    # The buses' sockets go in a directory of this run's own, removed at the end.
    env["XDG_RUNTIME_DIR"] = servers.runtime_dir

    # Xvfb picks a free display number and writes it to the pipe.
    read_fd, write_fd = os.pipe()
    servers.start(["Xvfb", "-displayfd", str(write_fd), "-nolisten", "tcp",
                   "-screen", "0", "1024x1024x24"],
                  env, pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd, "rb", buffering=0) as display_pipe:
        env["DISPLAY"] = ":" + read_line(display_pipe, "Xvfb")

    bus = servers.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env,
                        stdout=subprocess.PIPE)
    env["DBUS_SESSION_BUS_ADDRESS"] = read_line(bus.stdout, "the session bus (dbus-daemon)")

    launcher = next((path for path in ("/usr/libexec/at-spi-bus-launcher",
                                       "/usr/lib/at-spi2-core/at-spi-bus-launcher")
                     if os.access(path, os.X_OK)), None)
    if launcher is None:
        raise SetupError("at-spi-bus-launcher not found (Debian package at-spi2-core)")
    servers.start([launcher, "--launch-immediately"], env)
    wait_for_atspi_bus(env)

    env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    env["QT_QPA_PLATFORM"] = "xcb"
    servers.start([program], env, stdout=subprocess.DEVNULL)
    return env


def wait_for_atspi_bus(env):
    """The AT-SPI bus address, asked of the launcher over the session bus once it is there.

    Asking before the launcher owns its name would make the session bus start a second one."""
    deadline = time.monotonic() + START_TIMEOUT
    while time.monotonic() < deadline:
        if bus_call(env, "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                    "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus") == "boolean true":
            address = bus_call(env, "--dest=org.a11y.Bus", "/org/a11y/bus",
                               "org.a11y.Bus.GetAddress")
            if address:
                return address
        time.sleep(0.1)
    raise SetupError(f"the AT-SPI bus (at-spi-bus-launcher) did not start within "
                     f"{START_TIMEOUT} s")


def bus_call(env, *arguments):
    try:
        reply = subprocess.run(["dbus-send", "--session", "--print-reply=literal", *arguments],
                               env=env, capture_output=True, text=True, timeout=5)
    except subprocess.TimeoutExpired:
        return ""
    return reply.stdout.strip() if reply.returncode == 0 else ""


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

    servers = Servers()

    def stop(signum, _frame):
        servers.stop_all()
        sys.exit(128 + signum)

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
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
