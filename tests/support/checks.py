"""What the scripts that play the real game share: failing with a message,
waiting for a condition, running a tool, and reading the game's Wayland
conversation. They find it with:
    sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))"""

import re
import subprocess
import time

APP_ID = "io.github.quorindale.Quorindale"  # the desktop entry's name
# The on-screen keyboard's letters.
ALPHABET = "چجحخهعغفقثصضگکمنتآالبيسشپوئدذرژزطظ"
TIMEOUT = 30.0


def fail(message):
    raise SystemExit(f"FAIL: {message}")


def wait_for(what, find, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            found = find()
        except Exception:  # the bus or the game still starting; a node gone stale
            found = None
        if found:
            return found
        time.sleep(0.1)
    fail(f"gave up waiting for {what}")


def run(*command, **options):
    return subprocess.run(command, check=True, capture_output=True, text=True, **options).stdout


def last(pattern, text, what):
    found = re.findall(pattern, text)
    if not found:
        fail(f"no {what} in the Wayland conversation")
    return found[-1]
