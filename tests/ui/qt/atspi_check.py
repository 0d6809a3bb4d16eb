#!/usr/bin/python3
"""What a screen reader learns of pivek's window through AT-SPI.

    atspi_check.py FACTS WINDOW_ID "X Y" BEFORE AFTER

FACTS is the window's description as JSON (form-facts --json): the controls,
the names of the edit boxes and the colours' words come from there.
WINDOW_ID is the X window of a running pivek, "X Y" a point inside its speed
box. BEFORE and AFTER are pivek-calc's output lines (TAB-separated: the nine
result texts, the colours of the range and power lines, the error) for the
initial inputs and for the speed 45 km/h. The check

  - finds the application "pivek" on the accessibility bus, its one window
    a frame, and reads its whole tree: every label of the description, each
    named by its text, the nine result lines among them with the texts of
    BEFORE; every edit box, each named by the input label in front of it
    (the battery box as the description names it, "Akku Kapazität  E, Wh") and
    described by that label's hint; the two summary lines described by their
    colour in words first;
  - types 45 into the speed box (xdotool) and listens: every result line
    whose text changes announces its new text (the last announcement is the
    text of AFTER), the summary lines announce their new colour in words,
    and no line whose text stays the same says anything.

Prints what it saw; exit status 1 on the first failed check. Every wait is
for what it needs (the application on the bus, the announcements) and fails
only after WAIT_SECONDS, a deadline that holds on a machine many times slower
than an idle one. That nothing more comes is known from a round trip to the
program: what it announced before answering has arrived by then.
"""
import json
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

WAIT_SECONDS = 120

# From the window's description (main reads it): the colours' words by name
# ("clGreen": "grün"), the accessible name of the battery box, the number of
# labels and of edit boxes.
COLOUR_WORDS = {}
BATTERY_BOX = ""
LABEL_COUNT = 0
BOX_COUNT = 0


def read_facts(path):
    global COLOUR_WORDS, BATTERY_BOX, LABEL_COUNT, BOX_COUNT
    with open(path, encoding="utf-8") as f:
        facts = json.load(f)
    COLOUR_WORDS = {name: c["words"] for name, c in facts["colours"].items()}
    edits = [c for c in facts["controls"] if c["role"] == "edit"]
    BATTERY_BOX = next(c["accessibleName"] for c in edits if c["name"] == facts["edits"][0])
    BOX_COUNT = len(edits)
    LABEL_COUNT = len(facts["controls"]) - BOX_COUNT


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def ok(message):
    print("ok: " + message)


def readout(line):
    fields = line.rstrip("\n").split("\t")
    if len(fields) != 12:
        fail(f"pivek-calc gave {len(fields)} fields, not 12: {line!r}")
    # Result lines in the window's order; the range line is the eighth, the
    # power line the ninth.
    return {"texts": fields[:9], "range": fields[9], "power": fields[10]}


def find_application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    end = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < end:
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.1)
    fail(f"no application '{name}' on the accessibility bus")


def walk(accessible, found):
    found.append(accessible)
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            walk(child, found)
    return found


def check_window(app):
    windows = [app.getChildAtIndex(i) for i in range(app.childCount)]
    windows = [w for w in windows if w is not None]
    if len(windows) != 1:
        fail(f"the application has {len(windows)} top-level objects, not one window")
    if windows[0].getRole() != pyatspi.ROLE_FRAME:
        fail(f"the window '{windows[0].name}' is a {windows[0].getRoleName()}, not a frame")
    ok(f"the window '{windows[0].name}' is a frame")
    return windows[0]


def check_tree(app, before):
    everything = walk(app, [])
    labels = [a for a in everything if a.getRole() == pyatspi.ROLE_LABEL]
    boxes = [a for a in everything if a.getRole() == pyatspi.ROLE_TEXT]
    if len(labels) != LABEL_COUNT:
        fail(f"{len(labels)} labels, not {LABEL_COUNT}")
    if len(boxes) != BOX_COUNT:
        fail(f"{len(boxes)} edit boxes, not {BOX_COUNT}")
    names = [label.name for label in labels]
    for text in before["texts"]:
        if names.count(text) != 1:
            fail(f"the result '{text}' is the name of {names.count(text)} labels")
    ok(f"{LABEL_COUNT} labels, the nine results of the initial inputs among their names")

    # Each box follows its input label in the tree.
    for box in boxes:
        parent = box.parent
        index = box.getIndexInParent()
        label = parent.getChildAtIndex(index - 1)
        if label.getRole() != pyatspi.ROLE_LABEL or not box.name.startswith(label.name):
            fail(f"edit box '{box.name}' is not named after its label '{label.name}'")
        if not label.description or box.description != label.description:
            fail(f"edit box '{box.name}' is described as '{box.description}', "
                 f"its label as '{label.description}'")
    if BATTERY_BOX not in [box.name for box in boxes]:
        fail(f"no edit box named '{BATTERY_BOX}': {[box.name for box in boxes]}")
    ok(f"{BOX_COUNT} edit boxes, each named after its input label and described by its hint, "
       f"the battery box '{BATTERY_BOX}'")

    by_name = {label.name: label for label in labels}
    for line, colour in ((7, before["range"]), (8, before["power"])):
        label = by_name[before["texts"][line]]
        words = COLOUR_WORDS[colour]
        if not label.description.startswith(words + ". "):
            fail(f"'{label.name}' is {colour} but described as '{label.description}'")
        ok(f"'{label.name}' described as '{label.description[:40]}...'")
    # Where each result line stands among its siblings.
    return {by_name[text].getIndexInParent(): i for i, text in enumerate(before["texts"])}


def check_announcements(frame, window, point, before, after, lines):
    heard = []  # (what changed, line of the window or None, its value when heard)

    def listen(event):
        kind = event.type.split(":")[-1]
        source = event.source
        value = source.name if kind == "accessible-name" else source.description
        heard.append((kind, lines.get(source.getIndexInParent()), value))

    changed = [i for i in range(9) if before["texts"][i] != after["texts"][i]]
    unchanged = [i for i in range(9) if i not in changed]
    expected_words = {COLOUR_WORDS[after["range"]], COLOUR_WORDS[after["power"]]}

    def last_names():
        last = {}
        for kind, line, data in heard:
            if kind == "accessible-name":
                last[line] = data
        return last

    def complete():
        last = last_names()
        words = {data.split(".")[0] for kind, _, data in heard if kind == "accessible-description"}
        return all(last.get(i) == after["texts"][i] for i in changed) and expected_words <= words

    def type_speed():
        x, y = point.split()
        for command in (["windowfocus", "--sync", window],
                        ["mousemove", "--window", window, x, y, "click", "1"],
                        ["key", "--clearmodifiers", "ctrl+a"],
                        ["type", "--delay", "40", "45"]):
            subprocess.run(["xdotool"] + command, check=True)
        return False

    started = time.monotonic()

    def poll():
        if complete() or time.monotonic() - started > WAIT_SECONDS:
            round_trip()
            GLib.idle_add(stop)
            return False
        return True

    def stop():
        pyatspi.Registry.stop()
        return False

    def round_trip():
        # A question that the program itself answers: the bus delivers what
        # it sent before the answer, and the main loop hands it on before it
        # runs anything of idle priority.
        frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)

    pyatspi.Registry.registerEventListener(
        listen, "object:property-change:accessible-name",
        "object:property-change:accessible-description")
    # The registry has told the program of the listener before it answered
    # the registration; the program has heard it once it answers a question
    # asked after that. Only then is there something to listen to.
    round_trip()
    GLib.idle_add(type_speed)
    GLib.timeout_add(50, poll)
    pyatspi.Registry.start()

    for kind, line, data in heard:
        print(f"  heard {kind} of line {line if line is None else line + 1}: {data[:60]}")
    last = last_names()
    for i in changed:
        if last.get(i) != after["texts"][i]:
            fail(f"line {i + 1} announced last '{last.get(i)}', not '{after['texts'][i]}'")
    ok(f"the {len(changed)} changed result lines announced their new texts")
    for i in unchanged:
        if any(line == i for _, line, _ in heard):
            fail(f"the unchanged line '{before['texts'][i]}' said something")
    ok(f"the {len(unchanged)} unchanged lines stayed quiet")
    descriptions = {line: data for kind, line, data in heard if kind == "accessible-description"}
    for line, colour in ((7, after["range"]), (8, after["power"])):
        words = COLOUR_WORDS[colour]
        if not descriptions.get(line, "").startswith(words + ". "):
            fail(f"line {line + 1} did not announce its colour '{words}': {descriptions}")
    ok("the summary lines announced their new colours: " + ", ".join(sorted(expected_words)))


def main():
    if len(sys.argv) != 6:
        print(__doc__)
        sys.exit(2)
    read_facts(sys.argv[1])
    window, point = sys.argv[2], sys.argv[3]
    before, after = readout(sys.argv[4]), readout(sys.argv[5])
    app = find_application("pivek")
    ok("application 'pivek' on the accessibility bus")
    frame = check_window(app)
    lines = check_tree(app, before)
    check_announcements(frame, window, point, before, after, lines)
    print("PASS")


if __name__ == "__main__":
    main()
