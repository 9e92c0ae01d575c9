"""What a screen reader finds in the running program, checked through AT-SPI (pyatspi).

Run by screen_reader_test.py inside its private X display and buses; run(name) returns the exit
status. Every control is found by its role and name and worked only through the interfaces it
exposes (Action, Text, EditableText, Component, its children), the way an assistive technology
works it.
"""

import ctypes
import ctypes.util
import sys
import time

import pyatspi
from gi.repository import Atspi, Gio, GLib

WAIT = 10  # seconds for the program to answer a change

CATEGORIES = ["Length", "Weight", "Area", "Volume", "Time", "Speed", "Data", "Temperature",
              "Energy", "Pressure", "Angle", "Force", "Power", "Frequency", "Charge", "Voltage",
              "Capacitance", "Resistance", "Activity", "RadDose", "Fuel", "Flow", "Density",
              "Luminance"]
CARDS = ["Calculator"] + [category + " converter" for category in CATEGORIES]

# The keypad by rows, as spoken.
KEYS = ["Clear", "Open parenthesis", "Close parenthesis", "Square root", "Divide",
        "7", "8", "9", "Square", "Multiply",
        "4", "5", "6", "Pi", "Minus",
        "1", "2", "3", "Remainder", "Plus",
        "0", "Decimal point", "Change sign", "Backspace", "Equals"]

# Key presses and the display text that results.
EXPRESSIONS = [
    (["Clear", "1", "Divide", "4", "Equals"], "0.25"),
    (["Clear", "1", "Decimal point", "0", "Divide", "3", "Equals"],
     "0.3333333333333333333333333333"),
    (["Clear", "7", "Plus", "8", "Multiply", "2", "Equals"], "23"),
    (["Clear", "2", "Multiply", "Pi", "Equals"], "6.283185307179586"),
    (["Clear", "1", "Divide", "0", "Equals"], "Div by Zero"),
    (["Clear", "2", "Plus", "Equals"], "Error"),
    (["Backspace"], "Erro"),
    (["Clear", "1", "2", "Plus", "3", "Change sign"], "-12+3"),
]

# Roles a user works or reads; each needs a name that says what it is.
NAMED_ROLES = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX,
               pyatspi.ROLE_LABEL, pyatspi.ROLE_FRAME, pyatspi.ROLE_LIST_ITEM}


class Failure(Exception):
    pass


def pump(seconds):
    """Lets the AT-SPI client library take in the program's events for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_for(what, condition, timeout=WAIT):
    deadline = time.monotonic() + timeout
    while True:
        try:
            result = condition()
        except Exception:  # the tree is changing under the query; ask again
            result = None
        if result:
            return result
        if time.monotonic() >= deadline:
            raise Failure(f"timed out after {timeout} s waiting for {what}")
        pump(0.05)


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def showing_descendants(node):
    """Every showing node below node, in tree order; hidden subtrees are skipped."""
    for child in children(node):
        if child is not None and showing(child):
            yield child
            yield from showing_descendants(child)


def find(root, role, name):
    """The one showing node of this role and name below root."""
    def look():
        found = [node for node in showing_descendants(root)
                 if node.getRole() == role and node.name == name]
        return found[0] if len(found) == 1 else None
    return wait_for(f"a showing {Atspi.role_get_name(role)} named {name!r}", look)


def action_index(node, action):
    if "Action" not in pyatspi.listInterfaces(node):
        raise Failure(f"{node.getRoleName()} {node.name!r} offers no actions")
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action not in names:
        raise Failure(f"{node.getRoleName()} {node.name!r} has no {action!r} action, only "
                      f"{names}")
    return names.index(action)


def do(node, action):
    if not node.queryAction().doAction(action_index(node, action)):
        raise Failure(f"the {action!r} action of {node.name!r} failed")
    pump(0.05)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def expect(what, actual, expected):
    if actual != expected:
        raise Failure(f"{what}: expected {expected!r}, got {actual!r}")


def check_every_control_named(page, where):
    """Every showing control has a role that says what it is and a name."""
    for node in showing_descendants(page):
        role = node.getRole()
        if role in (pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_INVALID):
            raise Failure(f"{where}: a control without a role ({node.name!r})")
        if role in NAMED_ROLES and not node.name.strip():
            raise Failure(f"{where}: a {node.getRoleName()} without a name")


def check_home(frame):
    cards = [find(frame, pyatspi.ROLE_PUSH_BUTTON, name) for name in CARDS]
    for card in cards:
        action_index(card, "Press")
    # Five rows of five, in reading order.
    positions = [card.queryComponent().getPosition(pyatspi.DESKTOP_COORDS) for card in cards]
    for i, (x, y) in enumerate(positions):
        left, above = positions[i - i % 5], positions[i % 5]
        if y != left[1] or x != above[0] or (i % 5 and x <= positions[i - 1][0]) \
                or (i >= 5 and y <= positions[i - 5][1]):
            raise Failure(f"card {CARDS[i]!r} is not in row {i // 5}, column {i % 5}")
    check_every_control_named(frame, "home page")
    return cards


def check_calculator(frame, cards):
    do(cards[0], "Press")
    display = find(frame, pyatspi.ROLE_TEXT, "Display")
    keys = {name: find(frame, pyatspi.ROLE_PUSH_BUTTON, name) for name in KEYS}
    for name, key in keys.items():
        action_index(key, "Press")
    check_every_control_named(frame, "calculator page")
    for presses, expected in EXPRESSIONS:
        for name in presses:
            do(keys[name], "Press")
        wait_for(f"the display to read {expected!r} after {' '.join(presses)}",
                 lambda: text_of(display) == expected)
    check_display_read_only(display, keys)
    do(find(frame, pyatspi.ROLE_PUSH_BUTTON, "Back"), "Press")
    find(frame, pyatspi.ROLE_PUSH_BUTTON, "Calculator")


def atspi_bus():
    """A connection of our own to the AT-SPI bus, for calls that pyatspi would not make."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                              GLib.VariantType.new("(s)"), Gio.DBusCallFlags.NONE, 5000, None)
    return Gio.DBusConnection.new_for_address_sync(
        reply.unpack()[0], Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)


# Every write of AT-SPI's EditableText interface, with arguments that would change the display.
WRITES = [
    ("SetTextContents", "(s)", ("1e3+0x1f+2j",)),
    ("InsertText", "(isi)", (0, "9", 1)),
    ("DeleteText", "(ii)", (0, 3)),
    ("CutText", "(ii)", (0, 3)),
    ("PasteText", "(i)", (0,)),
]


def check_display_read_only(display, keys):
    """No program but the keys writes the display; anyone reads its text and caret."""
    whole = "1267650600228229401496703205376"
    # A key pressed through AT-SPI is clicked with a short animation, during which it takes no
    # second press: each press is waited for.
    for name, shown in [("Clear", "0"), ("2", "2"), ("Multiply", "2×"), ("Multiply", "2××"),
                        ("1", "2××1"), ("0", "2××10"), ("0", "2××100"), ("Equals", whole)]:
        do(keys[name], "Press")
        wait_for(f"the display to read {shown!r}", lambda: text_of(display) == shown)
    states = display.getState()
    if not states.contains(pyatspi.STATE_READ_ONLY) or states.contains(pyatspi.STATE_EDITABLE):
        raise Failure("the display is not reported read-only")
    if "EditableText" in pyatspi.listInterfaces(display):
        raise Failure("the display offers the EditableText interface")
    expect("the display's caret after =", display.queryText().caretOffset, 0)

    # A client that calls the interface anyway, straight over the bus, changes nothing. (Paste
    # inserts what the clipboard holds: the display's own text, copied first.)
    bus = atspi_bus()
    bus_name, path = display.app.bus_name, display.path
    bus.call_sync(bus_name, path, "org.a11y.atspi.EditableText", "CopyText",
                  GLib.Variant("(ii)", (0, 5)), None, Gio.DBusCallFlags.NONE, 5000, None)
    for method, signature, arguments in WRITES:
        try:
            bus.call_sync(bus_name, path, "org.a11y.atspi.EditableText", method,
                          GLib.Variant(signature, arguments), None, Gio.DBusCallFlags.NONE, 5000,
                          None)
        except GLib.Error:
            pass  # refused outright: as good as refused by doing nothing
        pump(0.2)
        expect(f"the display after {method} from outside", text_of(display), whole)
    text = display.queryText()
    expect("the display's character count", text.characterCount, len(whole))
    text.setCaretOffset(4)
    wait_for("the display's caret to move", lambda: display.queryText().caretOffset == 4)
    expect("the display once its caret moved", text_of(display), whole)


def unit_list(box):
    """The list of a unit box, as a client finds it among the box's children."""
    lists = [child for child in children(box) if child.getRole() == pyatspi.ROLE_LIST]
    if len(lists) != 1:
        raise Failure(f"unit box {box.name!r} has no list of units")
    return lists[0]


def unit_names(box):
    """The names of a unit box's units, in the order of its list."""
    return [item.name for item in children(unit_list(box))]


def choose(box, unit):
    """Chooses a unit the way a client does: selects that child of the box's list."""
    items = [item for item in children(unit_list(box)) if item.name == unit]
    if len(items) != 1:
        raise Failure(f"unit box {box.name!r} does not list {unit!r}")
    do(items[0], "Toggle")
    wait_for(f"unit box {box.name!r} to show {unit!r}", lambda: text_of(box) == unit)
    wait_for(f"{unit!r} to be the selected unit of {box.name!r}",
             lambda: items[0].getState().contains(pyatspi.STATE_SELECTED))


def labels_of(node):
    return [relation.getTarget(i).name for relation in node.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for i in range(relation.getNTargets())]


def give_input_focus(title):
    """Gives the window of this title the X input focus, as a window manager does on a click.

    The private display has no window manager, and Qt takes a window as active, so that its
    widgets can hold the keyboard focus, only once the X server has given it the focus."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                               ctypes.POINTER(ctypes.c_ulong),
                               ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                               ctypes.POINTER(ctypes.c_uint)]
    x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
    x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
    x11.XFlush.argtypes = x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XFree.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        raise Failure("cannot open the X display")
    try:
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        windows, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        x11.XQueryTree(display, x11.XDefaultRootWindow(display), ctypes.byref(root),
                       ctypes.byref(parent), ctypes.byref(windows), ctypes.byref(count))
        for i in range(count.value):
            name = ctypes.c_char_p()
            if x11.XFetchName(display, windows[i], ctypes.byref(name)) and name.value:
                matches = name.value.decode() == title
                x11.XFree(name)
                if matches:
                    x11.XSetInputFocus(display, windows[i], 2, 0)  # RevertToParent, CurrentTime
                    x11.XFlush(display)
                    return
        raise Failure(f"no X window titled {title!r}")
    finally:
        if windows:
            x11.XFree(windows)
        x11.XCloseDisplay(display)


def focused(nodes):
    return [node.name for node in nodes if node.getState().contains(pyatspi.STATE_FOCUSED)]


def check_converter(frame, cards):
    do(cards[CARDS.index("Length converter")], "Press")
    find(frame, pyatspi.ROLE_LABEL, "Length Converter")
    from_box = find(frame, pyatspi.ROLE_COMBO_BOX, "From unit")
    to_box = find(frame, pyatspi.ROLE_COMBO_BOX, "To unit")
    value = find(frame, pyatspi.ROLE_TEXT, "Value")
    convert = find(frame, pyatspi.ROLE_PUSH_BUTTON, "Convert")
    back = find(frame, pyatspi.ROLE_PUSH_BUTTON, "Back")
    check_every_control_named(frame, "converter page")
    expect("the labels of the first unit box", labels_of(from_box), ["From:"])
    expect("the labels of the second unit box", labels_of(to_box), ["To:"])
    # Both boxes start on the first unit of their list.
    expect("the first unit box's unit after opening", text_of(from_box), unit_names(from_box)[0])
    expect("the second unit box's unit after opening", text_of(to_box), unit_names(to_box)[0])

    choose(from_box, "cm")
    choose(to_box, "m")
    expect("the first unit box's name once a unit is chosen", from_box.name, "From unit")
    # The value field, unlike the display, takes every edit.
    editable = value.queryEditableText()
    editable.setTextContents("7")
    wait_for("the value field to hold 7", lambda: text_of(value) == "7")
    editable.insertText(0, "10", 2)
    wait_for("the value field to hold 107", lambda: text_of(value) == "107")
    editable.deleteText(2, 3)
    wait_for("the value field to hold 10", lambda: text_of(value) == "10")
    editable.insertText(2, "0", 1)
    wait_for("the value field to hold 100", lambda: text_of(value) == "100")
    do(convert, "Press")
    result = wait_for("a conversion result",
                      lambda: next((node for node in showing_descendants(frame)
                                    if node.getRole() == pyatspi.ROLE_LABEL
                                    and node.description == "Conversion result"), None))
    wait_for("the result 100.0 cm = 1 m", lambda: result.name == "100.0 cm =\n1 m")

    # Tab moves the keyboard focus through the fields in the order they are laid out.
    order = [back, from_box, value, to_box, convert]
    give_input_focus("Tavrin Calculator")
    wait_for("the window to become active", lambda: frame.getState().contains(pyatspi.STATE_ACTIVE))
    back.queryComponent().grabFocus()
    wait_for("the keyboard focus on Back", lambda: focused(order) == ["Back"])
    for node in order[1:]:
        pyatspi.Registry.generateKeyboardEvent(0xFF09, None, pyatspi.KEY_SYM)  # Tab
        wait_for(f"Tab to move the focus to {node.name!r} (it is on {focused(order)})",
                 lambda: focused(order) == [node.name])

    do(back, "Press")
    find(frame, pyatspi.ROLE_PUSH_BUTTON, "Length converter")


def run(program_name):
    desktop = pyatspi.Registry.getDesktop(0)

    def application():
        for app in children(desktop):
            if app is not None and app.name == program_name and app.childCount:
                return app
        return None

    try:
        app = wait_for(f"{program_name} on the AT-SPI bus", application, timeout=30)
        frame = find(app, pyatspi.ROLE_FRAME, "Tavrin Calculator")
        cards = check_home(frame)
        check_calculator(frame, cards)
        check_converter(frame, cards)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    print("every card, key and field found by role and name, and worked through AT-SPI")
    return 0
