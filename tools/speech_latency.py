"""Key to speech with Orca: how long after a key the screen reader starts
saying what it did, for a guess, the end of a game and a mode chosen by an
arrow. Run through the Orca test's session, once per build:
    PLAY=tools/speech_latency.py tests/orca/run.sh GAME
prints one line "LATENCY {json}" with the milliseconds of each kind;
tools/measure-speech-latency.sh runs several builds in turns and sums up."""

import json
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "orca"))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "support"))
from checks import ALPHABET  # noqa: E402
from orca_ear import Session, key, letter_key  # noqa: E402
from play_by_ear import dealt_in  # noqa: E402


def play_game(ear, figures):
    dealt_in(ear)
    for letter in ALPHABET:
        ms, said = ear.answer_to([letter_key(letter)], rf"^(?:{letter} در واژه|(موفق شديد|متاسفيم)؛)", f"the guess {letter}")
        figures["end" if said.group(1) else "guess"].append(round(ms, 1))
        if said.group(1):
            return


def main():
    game, home = sys.argv[1], Path(sys.argv[2])
    figures = {"guess": [], "end": [], "mode": []}
    with Session(game, home) as ear:
        key("Return")
        play_game(ear, figures)
        key("Right")
        play_game(ear, figures)
        key("Escape")
        ear.wait_for(r"^شروع بازي", "the setup screen")
        key("Tab", "Tab")
        ear.wait_for(r"دسته واژه ها", "the category list")
        key("Tab", "Tab")
        ear.wait_for(r"يک نفره", "the one-player mode")
        time.sleep(1)
        for _ in range(4):
            figures["mode"].append(round(ear.answer_to(["Left"], r"^دو نفره", "the two-player mode")[0], 1))
            time.sleep(0.5)
            figures["mode"].append(round(ear.answer_to(["Right"], r"^يک نفره", "the one-player mode")[0], 1))
            time.sleep(0.5)
    print("LATENCY " + json.dumps(figures))


if __name__ == "__main__":
    main()
