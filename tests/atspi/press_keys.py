"""Plays the start of a game over the accessibility bus, as a screen reader
would: answers the display check, starts a game, finds the 34 keys of the
on-screen keyboard by their Persian names and presses one by its action."""

import subprocess
import sys
import time

import pyatspi

ALPHABET = "چجحخهعغفقثصضگکمنتآالبيسشپوئدذرژزطظ"
PRESSED = "ا"
TIMEOUT = 30.0


def wait_for(what, find):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        try:
            found = find()
        except Exception:  # the bus or the game still starting; a node gone stale
            found = None
        if found:
            return found
        time.sleep(0.1)
    raise SystemExit(f"FAIL: gave up waiting for {what}")


def game_application():
    desktop = pyatspi.Registry.getDesktop(0)
    for application in desktop:
        if application is not None and application.name == "Quorindale":
            return application
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def states(node):
    return node.getState()


def showing(node):
    return states(node).contains(pyatspi.STATE_SHOWING)


def enabled(node):
    return states(node).contains(pyatspi.STATE_SENSITIVE)


def shown_named(application, role, name):
    for node in descendants(application):
        if node.getRole() == role and node.name == name and showing(node):
            return node
    return None


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        raise SystemExit(f"FAIL: {node.name} has no press action, only {names}")
    action.doAction(names.index("Press"))


def keys(application):
    """The keyboard's buttons named by their letter, once all can be pressed."""
    found = {}
    for node in descendants(application):
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name in ALPHABET and len(node.name) == 1:
            if showing(node) and enabled(node):
                found[node.name] = node
    return found if len(found) == len(ALPHABET) else None


def main():
    game = subprocess.Popen([sys.argv[1]])
    try:
        application = wait_for("the game on the bus", game_application)
        press(wait_for("the display check's yes", lambda: shown_named(application, pyatspi.ROLE_PUSH_BUTTON, "بله")))
        press(wait_for("the start button", lambda: shown_named(application, pyatspi.ROLE_PUSH_BUTTON, "شروع بازي")))
        found = wait_for("the 34 keys, dealt in", lambda: keys(application))
        key = found[PRESSED]
        parent = key.parent
        if parent is None or parent.name != "صفحه کليد":
            raise SystemExit(f"FAIL: the keys lie on {parent.name if parent else None!r}, not the keyboard")
        press(key)
        wait_for("the pressed key to be used", lambda: not enabled(key))
        description = key.description
        if description not in ("در واژه هست", "در واژه نيست"):
            raise SystemExit(f"FAIL: the used key says {description!r}")
        print(f"found {len(found)} keys by name; pressed {PRESSED}: {description}")
    finally:
        game.terminate()
        try:
            game.wait(timeout=5)
        except subprocess.TimeoutExpired:
            game.kill()


if __name__ == "__main__":
    main()
