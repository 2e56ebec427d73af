"""Plays the start of a game over the accessibility bus, as a screen reader
would: answers the display check, starts a game, finds the 34 keys of the
on-screen keyboard by their Persian names and presses one by its action."""

import subprocess
import sys
from pathlib import Path

import pyatspi

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
from accessible import enabled, keys, shown_named  # noqa: E402
from checks import fail, wait_for  # noqa: E402

PRESSED = "ا"


def game_application():
    desktop = pyatspi.Registry.getDesktop(0)
    for application in desktop:
        if application is not None and application.name == "Quorindale":
            return application
    return None


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail(f"{node.name} has no press action, only {names}")
    action.doAction(names.index("Press"))


def main():
    game = subprocess.Popen([sys.argv[1]])
    try:
        application = wait_for("the game on the bus", game_application)
        press(wait_for("the display check's yes", lambda: shown_named(application, "بله", pyatspi.ROLE_PUSH_BUTTON)))
        press(wait_for("the start button", lambda: shown_named(application, "شروع بازي", pyatspi.ROLE_PUSH_BUTTON)))
        found = wait_for("the 34 keys, dealt in", lambda: keys(application))
        key = found[PRESSED]
        parent = key.parent
        if parent is None or parent.name != "صفحه کليد":
            fail(f"the keys lie on {parent.name if parent else None!r}, not the keyboard")
        press(key)
        wait_for("the pressed key to be used", lambda: not enabled(key))
        description = key.description
        if description not in ("در واژه هست", "در واژه نيست"):
            fail(f"the used key says {description!r}")
        print(f"found {len(found)} keys by name; pressed {PRESSED}: {description}")
    finally:
        game.terminate()
        try:
            game.wait(timeout=5)
        except subprocess.TimeoutExpired:
            game.kill()


if __name__ == "__main__":
    main()
