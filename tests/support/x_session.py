"""A private X session for a test: Xvfb, a session bus and the AT-SPI bus, started and stopped here.

Each test that needs a display builds its own environment and uses these pieces to start servers
into it. Everything started goes into a `Session`, which stops it again by the process ids it was
given, never by name, and removes the session's private directory; every wait has a time limit,
so a server that cannot start fails the test with a message instead of hanging it.
"""

import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time


class SetupError(Exception):
    pass


# What `read_line` says when no line comes: of a server, that it did not start; of a program
# asked for an answer, that it gave none.
NOT_STARTED = ("did not start within {timeout} s", "exited before it was ready")
NOT_ANSWERED = ("gave no answer within {timeout} s", "ended before it answered")


def read_line(stream, what, timeout, silence=NOT_STARTED):
    """One line from a child's pipe, or SetupError when none comes in time."""
    late, ended = silence
    deadline = time.monotonic() + timeout
    data = b""
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([stream], [], [], left)[0]:
            raise SetupError(f"{what} {late.format(timeout=timeout)}")
        chunk = os.read(stream.fileno(), 4096)
        if not chunk:
            raise SetupError(f"{what} {ended}")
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


class Session:
    """The processes a test started and a private directory for their files.

    `stop_all` stops the processes in reverse order by their ids, each with the children it
    started (a launcher's bus daemon, say), then removes the directory."""

    def __init__(self, prefix, stop_timeout=5):
        self.started = []  # Popen objects
        self.stop_timeout = stop_timeout  # seconds for each process to end before it is killed
        self.directory = tempfile.mkdtemp(prefix=prefix)

    def start(self, argv, env, **kwargs):
        try:
            process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, **kwargs)
        except OSError as error:
            raise SetupError(f"cannot run {argv[0]}: {error}") from error
        self.started.append(process)
        return process

    def stop_all(self):
        for process in reversed(self.started):
            if process.poll() is not None:
                continue  # ended and reaped: its id may be another process's by now
            pids = descendants(process.pid) + [process.pid]
            for pid in reversed(pids):
                try:
                    os.kill(pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
            try:
                process.wait(timeout=self.stop_timeout)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait(timeout=5)
            for pid in pids[:-1]:
                wait_gone(pid)
        self.started.clear()
        shutil.rmtree(self.directory, ignore_errors=True)

    def stop_on_signals(self):
        """Stops everything when the test itself is stopped (SIGTERM, SIGINT)."""
        def stop(signum, _frame):
            self.stop_all()
            sys.exit(128 + signum)

        signal.signal(signal.SIGTERM, stop)
        signal.signal(signal.SIGINT, stop)


def start_display(session, env, screen, timeout, silence=NOT_STARTED, options=()):
    """Starts Xvfb with one screen of `screen` (WIDTHxHEIGHT) at 24 bits and returns its display.

    Xvfb picks a free display number and writes it to a pipe, so that tests running at once on
    one machine do not meet."""
    read_fd, write_fd = os.pipe()
    with os.fdopen(read_fd, "rb", buffering=0) as display_pipe:
        try:
            session.start(["Xvfb", "-displayfd", str(write_fd), "-nolisten", "tcp",
                           "-screen", "0", f"{screen}x24", *options],
                          env, pass_fds=[write_fd], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
        finally:
            os.close(write_fd)
        return ":" + read_line(display_pipe, "Xvfb", timeout, silence)


def start_accessibility_buses(session, env, timeout):
    """Starts a private session bus, puts its address in `env`, then the AT-SPI bus on it."""
    bus = session.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env,
                        stdout=subprocess.PIPE)
    env["DBUS_SESSION_BUS_ADDRESS"] = read_line(bus.stdout, "the session bus (dbus-daemon)",
                                                timeout)

    launcher = next((path for path in ("/usr/libexec/at-spi-bus-launcher",
                                       "/usr/lib/at-spi2-core/at-spi-bus-launcher")
                     if os.access(path, os.X_OK)), None)
    if launcher is None:
        raise SetupError("at-spi-bus-launcher not found (Debian package at-spi2-core)")
    session.start([launcher, "--launch-immediately"], env)
    return wait_for_atspi_bus(env, timeout)


def wait_for(condition, what, timeout):
    """What `condition` returns once it is true, asked every tenth of a second; SetupError naming
    `what` when it is still false after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.1)
    raise SetupError(f"{what}: not there within {timeout} s")


def wait_for_atspi_bus(env, timeout):
    """The AT-SPI bus address, asked of the launcher over the session bus once it is there.

    Asking before the launcher owns its name would make the session bus start a second one."""
    def address():
        if bus_call(env, "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                    "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus") != "boolean true":
            return ""
        return bus_call(env, "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress")
    return wait_for(address, "the AT-SPI bus (at-spi-bus-launcher)", timeout)


def bus_call(env, *arguments):
    try:
        reply = subprocess.run(["dbus-send", "--session", "--print-reply=literal", *arguments],
                               env=env, capture_output=True, text=True, timeout=5)
    except subprocess.TimeoutExpired:
        return ""
    return reply.stdout.strip() if reply.returncode == 0 else ""
