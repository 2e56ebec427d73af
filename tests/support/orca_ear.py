"""Orca heard through speech-dispatcher, which tests/orca/run.sh has write
each utterance as a line of a file: the lines read as they come, keys
pressed with xdotool, and the session of speech-dispatcher, Orca and the
game. Shared by the Orca test (tests/orca/play_by_ear.py) and the key to
speech measurement (tools/speech_latency.py)."""

import os
import re
import subprocess
import time
from pathlib import Path

from checks import fail

WAIT = 30.0


class Ear:
    """What was spoken, line by line, with a place up to which it was heard."""

    def __init__(self, path):
        self.path = Path(path)
        self.heard = 0

    def lines(self):
        """Orca 43 names the role after a status's text; the text is what is checked."""
        text = self.path.read_text(encoding="utf-8", errors="replace")
        return [line.removesuffix(" statusbar.") for line in text.splitlines()]

    def since(self, mark):
        return self.lines()[mark:]

    def wait_for(self, pattern, what, timeout=WAIT, poll=0.05):
        """The first line after the last one heard that matches; it is heard."""
        regex = re.compile(pattern)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            lines = self.lines()
            for index in range(self.heard, len(lines)):
                found = regex.search(lines[index])
                if found:
                    self.heard = index + 1
                    return found
            time.sleep(poll)
        fail(f"never heard {what} (/{pattern}/)")

    def answer_to(self, keys, pattern, what):
        """The milliseconds from pressing the keys until a line matching the
        pattern is written, and the match."""
        start = time.monotonic()
        key(*keys)
        found = self.wait_for(pattern, what, poll=0.003)
        return (time.monotonic() - start) * 1000, found


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "120", *names], check=True)


def letter_key(letter):
    return "U%04X" % ord(letter)


class Session:
    """speech-dispatcher, Orca and the game, started in turn and ended in
    reverse; the game comes up on its display check, answered yes, and
    stops on the setup screen with the focus on its start button."""

    def __init__(self, game, home):
        self.game, self.home, self.processes = game, home, []

    def __enter__(self):
        runtime = Path(os.environ["XDG_RUNTIME_DIR"])
        socket = runtime / "speech-dispatcher" / "speechd.sock"
        self.processes.append(subprocess.Popen(
            ["speech-dispatcher", "-s", "-t", "0", "-C", str(Path(os.environ["XDG_CONFIG_HOME"]) / "speech-dispatcher"),
             "-S", str(socket), "-c", "unix_socket"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        deadline = time.monotonic() + WAIT
        while not socket.exists() and time.monotonic() < deadline:
            time.sleep(0.1)
        ear = Ear(self.home / "spoken.txt")
        # Alone in its process namespace (run.sh): no other Orca to replace.
        self.processes.append(subprocess.Popen(["orca"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        ear.wait_for(r"^Screen reader on", "Orca start", timeout=90)
        self.processes.append(subprocess.Popen([self.game]))
        ear.wait_for(r"^بله", "the display check, focused on its yes")
        key("space")
        ear.wait_for(r"^شروع بازي", "the setup screen, focused on its start button")
        return ear

    def __exit__(self, *_):
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
