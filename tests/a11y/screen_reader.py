#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running game over AT-SPI as a screen reader does: the names,
roles and label relations of its controls, the board's vehicles, and the
events of keyboard play (focus, a step, a vehicle leaving, the counters,
the message at the end). Keys go to the game through the X server.

Run beside a game on a level with a red target car at columns 1-2 of row 3
(exit right), a blue car at columns 3-4 of row 3 and a yellow truck at
column 6, rows 4-6, whose window is active with the focus on C1.
Exits 0 when everything was heard, 1 with the faults on stderr."""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

faults = []
events = []


def fault(text):
    faults.append(text)
    print("FAULT: " + text, file=sys.stderr)


def pump(seconds):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_for(what, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump(0.05)
        found = what()
        if found:
            return found
    return None


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find(root, role, name=None):
    for node in walk(root):
        if node.getRole() == role and (name is None or node.name == name):
            return node
    return None


def related(node, kind):
    found = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == kind:
            for i in range(relation.getNTargets()):
                found.append(relation.getTarget(i))
    return found


def on_event(event):
    try:
        source = event.source
        # An announcement's words are its data; its source is the board.
        if event.type.startswith("object:announcement"):
            events.append((event.type, event.any_data, source.getRoleName(), event.detail1))
            return
        events.append((event.type, source.name, source.getRoleName(), event.detail1))
    except Exception:  # an object already gone
        events.append((event.type, None, None, None))


def heard(kind, test):
    """The first event of that kind since the last call whose (name, role,
    data) pass the test; the events before it are dropped."""
    for i, (etype, name, role, data) in enumerate(events):
        if etype.startswith(kind) and test(name, role, data):
            del events[: i + 1]
            return True
    return False


def expect(kind, test, what, seconds=10):
    if not wait_for(lambda: heard(kind, test), seconds):
        fault(what + "; heard " + repr(events[-8:]))


def expect_step(vehicle, name, place, what):
    """A held vehicle's step: told as its new name, or announced with its
    new place where the toolkit announces (Qt 6.8 on); either way the
    vehicle's name reads the new place afterwards."""
    if not wait_for(lambda: heard("object:property-change:accessible-name", lambda n, r, d: n == name)
                    or heard("object:announcement", lambda n, r, d: n == place), 10):
        fault(what + "; heard " + repr(events[-8:]))
    if vehicle.name != name:
        fault("after the step the vehicle is named %r, not %r" % (vehicle.name, name))


def main():
    desktop = pyatspi.Registry.getDesktop(0)
    app = wait_for(lambda: next((a for a in desktop if a is not None and find(a, pyatspi.ROLE_FRAME, "Stellhof")),
                                None), 20)
    if app is None:
        print("FAULT: no application with a frame named Stellhof on the bus", file=sys.stderr)
        return 1

    # Every control: its name and its role; the labels tied to the controls
    # they caption (a combo box is named by its value and its label).
    for role, name in [
        (pyatspi.ROLE_LIST, "Spiel"),
        (pyatspi.ROLE_LIST, "Spielzüge"),
        (pyatspi.ROLE_PUSH_BUTTON, "Zug zurücknehmen"),
        (pyatspi.ROLE_PUSH_BUTTON, "Zug vorschlagen"),
        (pyatspi.ROLE_PUSH_BUTTON, "Aufgabe lösen!"),
        (pyatspi.ROLE_MENU_ITEM, "Ende"),
        (pyatspi.ROLE_LIST, "Spielfeld"),
    ]:
        if find(app, role, name) is None:
            fault("no %s named %r" % (pyatspi.Role(role), name))
    for label, role, control in [
        ("Spielstufe", pyatspi.ROLE_COMBO_BOX, "Hören"),
        ("Spiel", pyatspi.ROLE_LIST, "Spiel"),
        ("Spielzüge", pyatspi.ROLE_LIST, "Spielzüge"),
    ]:
        node = find(app, pyatspi.ROLE_LABEL, label)
        targets = [(t.getRole(), t.name) for t in related(node, pyatspi.RELATION_LABEL_FOR)] if node else []
        if (role, control) not in targets:
            fault("the label %r captions %r, not the %s %r" % (label, targets, pyatspi.Role(role), control))
    combo = find(app, pyatspi.ROLE_COMBO_BOX)
    if combo is None or "Spielstufe" not in [t.name for t in related(combo, pyatspi.RELATION_LABELLED_BY)]:
        fault("the combo box is not labelled by Spielstufe")
    memo = next((n for n in walk(app) if n.name == "Anleitung"), None)
    if memo is None:
        fault("the instructions have no name")

    board = find(app, pyatspi.ROLE_LIST, "Spielfeld")
    if board is None:
        return 1
    if "Ausfahrt rechts in Zeile 3" not in board.description:
        fault("the board's description says nothing of the exit: %r" % board.description)
    vehicles = [(board.getChildAtIndex(i).name, board.getChildAtIndex(i).description) for i in range(board.childCount)]
    want = [
        ("rotes Auto, Ziel, Spalten 1 und 2, Zeile 3", "waagerecht, kann nicht fahren"),
        ("blaues Auto, Spalten 3 und 4, Zeile 3", "waagerecht, kann nach rechts fahren"),
        ("gelber Lastwagen, Spalte 6, Zeilen 4 bis 6", "senkrecht, kann nach oben fahren"),
    ]
    if vehicles != want:
        fault("the board's vehicles are %r, not %r" % (vehicles, want))

    pyatspi.Registry.registerEventListener(
        on_event, "focus:", "object:state-changed:focused", "object:property-change:accessible-name",
        "object:property-change:accessible-description", "object:children-changed", "object:announcement")
    pump(0.5)
    del events[:]

    # Tab from C1 over LB1 to the board: the target has the keyboard.
    key("Tab")
    key("Tab")
    expect("object:state-changed:focused", lambda n, r, d: d == 1 and n and n.startswith("rotes Auto"),
           "the focus never came to the red car")
    key("Right")
    expect("object:state-changed:focused", lambda n, r, d: d == 1 and n and n.startswith("blaues Auto"),
           "the keyboard's move to the blue car was not heard")
    key("space")
    expect("object:property-change:accessible-description", lambda n, r, d: n and n.startswith("blaues Auto"),
           "taking the blue car was not heard")
    if "gehalten" not in board.getChildAtIndex(1).description:
        fault("the held car's description does not say so: %r" % board.getChildAtIndex(1).description)
    key("Right")
    expect_step(board.getChildAtIndex(1), "blaues Auto, Spalten 4 und 5, Zeile 3", "Spalten 4 und 5, Zeile 3",
                "the step to columns 4 and 5 was not heard")
    key("Right")
    expect_step(board.getChildAtIndex(1), "blaues Auto, Spalten 5 und 6, Zeile 3", "Spalten 5 und 6, Zeile 3",
                "the step to columns 5 and 6 was not heard")
    key("Return")
    expect("object:property-change:accessible-name", lambda n, r, d: n and "Autos: 1" in n,
           "the counters line's change was not heard")
    expect("object:children-changed:remove", lambda n, r, d: n == "Spielfeld",
           "the blue car leaving the board was not heard")
    if board.childCount != 2:
        fault("after the blue car left the board still lists %d vehicles" % board.childCount)
    expect("object:state-changed:focused", lambda n, r, d: d == 1 and n and n.startswith("rotes Auto"),
           "the keyboard did not come back to the red car")

    # The red car driven out: the message is heard.
    key("space")
    for _ in range(4):
        key("Right")
    if not wait_for(lambda: find(app, pyatspi.ROLE_LABEL, "Die Aufgabe wurde gelöst!")
                    or find(app, pyatspi.ROLE_STATIC, "Die Aufgabe wurde gelöst!"), 10):
        fault("the message 'Die Aufgabe wurde gelöst!' never reached the bus")
    expect("object:state-changed:focused", lambda n, r, d: d == 1 and n == "OK",
           "the message box's button never took the focus")
    key("Return")
    pump(0.5)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
