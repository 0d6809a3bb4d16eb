#!/usr/bin/python3
"""What the screen reader Orca says while a user types into pivek's window.

    orca_check.py FACTS ORCA_LOG PIVEK_CALC

FACTS is the window's description as JSON (form-facts --json): the boxes'
names, start texts and hints and the colours' words come from there.
ORCA_LOG is the debug log of a running Orca that reads a running pivek on
the X display of $DISPLAY (orca_test.sh starts both): every utterance Orca
speaks is a line "SPEECH OUTPUT: '...'" there, and every event it receives
and every key it sees has a line too. PIVEK_CALC is the console
program, which gives the results expected for each trip (with the decimal
comma of the German settings the test runs in).

The check types as a user would (xdotool): from the battery box, where the
window starts, Tab to the speed box, bursts of keys into it, Shift+Tab back
to the battery box, bursts there, and Tab on. It reads Orca's speech and
checks

  - on entering a box: its name, its whole value said as selected (no
    character lost), its hint; and no results read out on the way;
  - after each burst of keys, once the typing pauses: the range line and
    the power line with their colours in words, as pivek-calc has them;
    the window's announcement reaches Orca once per burst, after its last
    key, none for the states in the middle of the burst (whose first keys
    cross other colours);
  - at start: nothing announced before the user changes anything.

Prints the speech it heard for each step; exit status 1 on the first failed
check.
"""
import json
import re
import subprocess
import sys
import time

WAIT_SECONDS = 120
# What the log tells, line by line: an utterance ("SPEECH OUTPUT: 'text'",
# then a voice and the voice's settings, if any); the arrival of an event
# of a notification coming up (the window's announcements); the arrival of
# an event of text inserted into a box ("(offset, length, text)"). Events
# are logged as they arrive, in the order the window sent them.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)? ?(?:\{[^{}]*\}|None)?\s*$")
NOTICE = re.compile(r"EVENT MANAGER: object:state-changed:showing for \[notification \| (.*)")
INSERT = re.compile(r"EVENT MANAGER: object:text-changed:insert for \[text \| (.*)\] in "
                    r"\[application \| [^]]*\] (\(\d+, \d+, .*\))$")
KINDS = (("speech", SPEECH), ("notice", NOTICE), ("insert", INSERT))
# The start of every announcement of the results: the range line's words.
RESULTS_START = "Reichweite"


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def ok(message):
    print("ok: " + message)


class OrcaLog:
    """What Orca heard and said, read from its debug log as it grows: a list
    of (kind, text) in the log's order."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.partial = ""
        self.entries = []

    def read(self):
        with open(self.path, encoding="utf-8", errors="replace") as f:
            f.seek(self.offset)
            chunk = f.read()
            self.offset = f.tell()
        lines = (self.partial + chunk).split("\n")
        self.partial = lines.pop()
        for line in lines:
            for kind, pattern in KINDS:
                m = pattern.search(line)
                if m:
                    self.entries.append((kind, " ".join(m.groups())))
                    break

    def spoken(self, since, until=None):
        return [text for kind, text in self.entries[since:until] if kind == "speech"]

    def wait(self, what, found, since):
        """Waits until found(entries since `since`) gives an answer."""
        end = time.monotonic() + WAIT_SECONDS
        while True:
            self.read()
            answer = found(self.entries[since:])
            if answer is not None:
                return answer
            if time.monotonic() > end:
                heard = "\n    ".join(self.spoken(since)) or "(nothing)"
                fail(f"Orca did not say {what} within {WAIT_SECONDS} s; it said:\n    {heard}")
            time.sleep(0.05)


def keys(*names):
    # One burst, a key every 40 ms: far quicker than the pause that the
    # window waits for before reading out.
    subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "40", *names], check=True)


def normalised(text):
    return text.rstrip(". ")


def results_of(line, words):
    """The announcement for a line of pivek-calc: range and power with colours."""
    fields = line.rstrip("\n").split("\t")
    if len(fields) != 12:
        fail(f"pivek-calc gave {len(fields)} fields, not 12: {line!r}")
    if fields[11]:
        fail(f"pivek-calc reports an error for a trip of the test: {fields[11]}")
    text = f"{fields[7]}, {words[fields[9]]}."
    if fields[8]:
        text += f" {fields[8]}, {words[fields[10]]}."
    return text


class Check:
    def __init__(self, facts_path, log_path, calc):
        with open(facts_path, encoding="utf-8") as f:
            facts = json.load(f)
        self.words = {name: c["words"] for name, c in facts["colours"].items()}
        self.boxes = {}
        for c in facts["controls"]:
            if c["role"] == "edit":
                self.boxes[c["name"]] = {"index": c["index"], "name": c["accessibleName"],
                                         "text": c["text"]}
        for c in facts["controls"]:
            if c["role"] == "caption":
                for box in self.boxes.values():
                    if box["index"] == c["index"]:
                        box["hint"] = c["hint"]
        self.order = facts["edits"]
        self.values = {name: box["text"] for name, box in self.boxes.items()}
        self.calc = calc
        self.log = OrcaLog(log_path)
        self.focus = self.order[0]

    def expected_results(self):
        trip = "\t".join(self.values[name] for name in self.order) + "\n"
        out = subprocess.run([self.calc, "--separator", ","], input=trip, capture_output=True,
                             text=True, check=True).stdout
        return results_of(out, self.words)

    def mark(self):
        self.log.read()
        return len(self.log.entries)

    def results_said(self, since):
        return [u for u in self.log.spoken(since) if u.startswith(RESULTS_START)]

    def notices(self, since, until=None):
        return [text for kind, text in self.log.entries[since:until] if kind == "notice"]

    def entered(self, box_name, since):
        """Waits for the speech of entering a box and checks it."""
        box = self.boxes[box_name]
        value = self.values[box_name]
        hint = normalised(box["hint"])

        def found(entries):
            spoken = [text for kind, text in entries if kind == "speech"]
            for i, u in enumerate(spoken):
                if u.startswith(box["name"] + " "):
                    rest = spoken[i + 1:]
                    for j, v in enumerate(rest):
                        if normalised(v) == hint:
                            return spoken[:i + j + 2], rest[:j]
            return None

        said, between = self.log.wait(f"the name and hint of {box_name}", found, since)
        print(f"  entering {box_name}: " + " | ".join(said))
        # The value, whole and selected, between the name and the hint.
        if not any(u.startswith(value + " ") for u in between):
            fail(f"entering {box_name} Orca did not say its value '{value}' whole: {between}")
        ok(f"entering {box_name}: its name, '{value}' selected and its hint")

    def move(self, key, box_name):
        since = self.mark()
        keys(key)
        self.focus = box_name
        self.entered(box_name, since)
        if self.results_said(since) or self.notices(since):
            fail(f"results were announced on the way to {box_name}: {self.notices(since)}")

    def type_burst(self, text):
        """Selects the box's text and types `text` over it in one burst."""
        since = self.mark()
        keys("ctrl+a", *list(text))
        self.values[self.focus] = text
        expected = self.expected_results()

        def found(entries):
            for i, (kind, said) in enumerate(entries):
                if kind == "speech" and said.startswith(RESULTS_START):
                    return since + i, said
            return None

        at, first = self.log.wait(f"the results for {self.focus} = {text}", found, since)
        print(f"  typed {text} into {self.focus}: " + " | ".join(self.log.spoken(since, at + 1)))
        if first != expected:
            fail(f"after typing {text} into {self.focus} Orca read out\n    '{first}'\n"
                 f"  first, not\n    '{expected}'")
        # One announcement, sent after the box got the burst's last
        # character: none while the typing went on.
        notices = [(i, text) for i, (kind, text) in enumerate(self.log.entries[since:at], since)
                   if kind == "notice"]
        if len(notices) != 1:
            fail(f"the window announced {len(notices)} times for one burst of typing: "
                 f"{[n for _, n in notices]}")
        last = f"{self.boxes[self.focus]['name']} ({len(text) - 1}, 1, {text[-1]})"
        typed = [i for i, (kind, what) in enumerate(self.log.entries[since:at], since)
                 if kind == "insert" and what == last]
        if not typed or typed[-1] > notices[0][0]:
            fail(f"the window announced before its box held the last character of {text}")
        ok(f"{self.focus} = {text}: '{expected}' once the typing paused, once")


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        sys.exit(2)
    check = Check(*sys.argv[1:4])
    speed, battery = "Edit_kmh", "Edit_akku"

    # The window starts in the battery box.
    check.entered(battery, 0)
    if check.results_said(0) or check.notices(0):
        fail(f"results announced at start: {check.notices(0)}")
    ok("nothing announced of the results at start")

    # Tab forward to the speed box.
    steps = check.order.index(speed) - check.order.index(battery)
    for name in check.order[1:steps + 1]:
        check.move("Tab", name)

    # Across the colours of the range and of the power: green and green;
    # yellow and yellow; yellow and red (its first key, 4 km/h, would be
    # green and green).
    for text in ("25", "33", "45"):
        check.type_burst(text)

    # Back to the battery box: red and red, then green and red.
    for name in reversed(check.order[:steps]):
        check.move("shift+Tab", name)
    for text in ("100", "1000"):
        check.type_burst(text)

    # On to the next box: its speech as ever, no results on the way.
    check.move("Tab", check.order[1])
    print("PASS")


if __name__ == "__main__":
    main()
