"""Plays the game by ear: Orca speaks, speech-dispatcher writes each utterance
as a line, and this script listens to the lines, presses keys with xdotool
and checks that a player who cannot see the screen hears what a sighted one
sees. Flat review shows each screen as it is, whatever was reviewed
before. First Orca's own keypad keys, pressed again and again on the setup
screen while both cores are kept busy, must never start a game. Then three
games: a one-player game won by reasoning from what is heard alone (a letter
tried twice is told so), a one-player game lost after the hint (a hint asked
for after the end is told why not), and a two-player game whose word the
first player types on a US layout, hearing each refused start say why, and
which the second player must not hear.

Usage: play_by_ear.py GAME HOME WORD_LIST_FOLDER"""

import os
import re
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
from checks import ALPHABET, fail  # noqa: E402
from orca_ear import Session, key, letter_key  # noqa: E402

HIDDEN = "پنهان"
SPACE = "فاصله"


class Load:
    """Both cores kept busy, as on a loaded machine."""

    def __enter__(self):
        self.loops = [subprocess.Popen(["sh", "-c", "while :; do :; done"]) for _ in range(os.cpu_count() or 2)]
        return self

    def __exit__(self, *_):
        for loop in self.loops:
            loop.kill()
            loop.wait()


def word_parts(state):
    """'واژه: آ، پنهان، ...' as its parts in reading order."""
    if not state.startswith("واژه: "):
        fail(f"a word's state reads {state!r}")
    return state[len("واژه: "):].split("، ")


def parts_of(word):
    return [SPACE if c == " " else c for c in word]


def fits(word, parts, tried):
    mine = parts_of(word)
    if len(mine) != len(parts):
        return False
    for have, heard in zip(mine, parts):
        if heard == HIDDEN:
            if have == SPACE or have in tried:
                return False
        elif have != heard:
            return False
    return True


def guess(ear, letter):
    key(letter_key(letter))
    said = ear.wait_for(
        rf"^(?:{letter} در واژه (هست|نيست)؛ (.*)؛ (\d+) جان|(موفق شديد|متاسفيم)؛ واژه: (.*))$",
        f"what became of {letter}")
    if said.group(4):
        return ("end", said.group(4), said.group(5))
    return ("guess", said.group(1) == "هست", word_parts(said.group(2)), int(said.group(3)))


def dealt_in(ear):
    said = ear.wait_for(r"^(.+)؛ (\d+) حرف؛ 8 جان$", "the heading, letter count and lives when the deal-in ends")
    return said.group(1), int(said.group(2))


def play_to_win(ear, words):
    heading, count = dealt_in(ear)
    print(f"deal-in ended: {heading!r}, {count} letters")
    # After a review of the setup screen, the board's review has this word,
    # all hidden, and the lives, all held.
    flat_review(ear, "the board", f"؛ {count} حرف پنهان", "8 جان از 8 جان")
    if not heading.endswith(" زير را حدس بزنيد"):
        fail(f"the heading heard is {heading!r}")
    candidates = [w for w in words if len(w.replace(" ", "")) == count]
    parts, tried, lives = None, [], 8
    checked_wrong = checked_right = asked_status = tried_again = False
    while True:
        if parts is not None:
            candidates = [w for w in candidates if fits(w, parts, tried)]
        counts = {c: sum(c in w for w in candidates) for c in ALPHABET if c not in tried}
        letter = max(counts, key=lambda c: (counts[c], -ALPHABET.index(c)))
        if not checked_wrong:  # one sure miss first, to hear a life go
            letter = min(counts, key=lambda c: (counts[c], ALPHABET.index(c)))
        tried.append(letter)
        result = guess(ear, letter)
        if result[0] == "end":
            if result[1] != "موفق شديد":
                fail(f"the reasoned game ended {result}")
            if result[2] not in candidates:
                fail(f"the word heard at the end, {result[2]!r}, is none of {candidates}")
            print(f"won: heard the word {result[2]!r}")
            break
        _, in_word, parts, now = result
        if not in_word:
            if now != lives - 1:
                fail(f"after a miss {now} lives were heard, not {lives - 1}")
            checked_wrong = True
        else:
            if now != lives or letter not in parts:
                fail(f"after a hit the word reads {parts} with {now} lives")
            checked_right = True
        lives = now
        if checked_wrong and not tried_again:
            # The same letter again changes nothing, and is told so.
            key(letter_key(letter))
            ear.wait_for(rf"^{letter} را پيش تر امتحان کرده ايد$", "a letter tried again told so")
            tried_again = True
        if checked_wrong and checked_right and not asked_status:
            key("F2")
            said = ear.wait_for(r"^(.+)؛ (واژه: .*)؛ (\d+) جان؛ حروف امتحان شده: ([^؛]*)؛ (\d+) حرف امتحان نشده؛ "
                                r"راهنمايي به بهاي (\d) جان، (در دسترس|در دسترس نيست)", "the status on F2")
            if said.group(1) != heading or word_parts(said.group(2)) != parts or said.group(4) != "، ".join(tried) \
                    or int(said.group(5)) != len(ALPHABET) - len(tried):
                fail(f"F2 told {said.group(0)!r}")
            asked_status = True
    if not (checked_wrong and checked_right and asked_status and tried_again):
        fail("the game ended before a miss, a letter tried again, a hit and the status were heard")


def play_to_lose_with_hint(ear, words):
    heading, count = dealt_in(ear)
    key("0")
    said = ear.wait_for(r"^راهنمايي: (.)، به بهاي (\d+) جان؛ (.*)؛ (\d+) جان$", "the hint's letter and price")
    letter, price, parts, lives = said.group(1), int(said.group(2)), word_parts(said.group(3)), int(said.group(4))
    if letter not in parts or lives != 8 - price:
        fail(f"the hint told {said.group(0)!r}")
    print(f"hint: {letter}, {price} lives")
    tried = [letter]
    candidates = [w for w in words if len(w.replace(" ", "")) == count]
    while True:
        candidates = [w for w in candidates if fits(w, parts, tried)] or candidates
        counts = {c: sum(c in w for w in candidates) for c in ALPHABET if c not in tried}
        choice = min(counts, key=lambda c: (counts[c], ALPHABET.index(c)))
        tried.append(choice)
        result = guess(ear, choice)
        if result[0] == "end":
            if result[1] != "متاسفيم":
                fail(f"the game meant to be lost ended {result}")
            if not fits(result[2], [p for p in parts], []) and result[2] not in words:
                fail(f"the word told at the loss, {result[2]!r}, does not fit {parts}")
            print(f"lost: heard the word {result[2]!r}")
            key("0")
            ear.wait_for(r"^راهنمايي نيست: بازي تمام شده$", "the hint refused after the end, and why")
            return
        parts = result[2]


# The category list's choices, in its order.
CATEGORIES = re.findall(r'u"([^"]+)"', (Path(__file__).resolve().parents[2] / "data" / "categories.h").read_text(encoding="utf-8"))

LIST_LABEL = "دسته واژه ها"

# The keys of the standard Persian layout's letters, by their place on a US
# keyboard.
US_PLACE = {"س": "s", "ل": "g", "ا": "h", "م": "l"}


def category_list(ear):
    """The category list as the focus comes to it: its choice, and its label
    in the same words or, where the reader cannot have both there, after
    them as the list's description."""
    said = ear.wait_for(rf"^(?:{LIST_LABEL} )?(.+?) combo box(?: (.+?))?\.?$", "the category list with its choice")
    if said.group(2) is not None and said.group(2) != said.group(1):
        fail(f"the category list reads two choices: {said.string!r}")
    if LIST_LABEL not in said.string:
        ear.wait_for(rf"^{LIST_LABEL}\.?$", "the category list's label")
    return said.group(1)


# A mask as Orca 43 words it, and as Orca 48 hands it to the synthesizer.
MASK = r"(?:bullet|•)"


def choice_heard(ear, choice, what):
    """A new choice of the category list, as the game tells it or as the
    reader reads the list again (Orca 48 does on the list's new name, and
    may cut the game's telling short)."""
    ear.wait_for(rf"^(?:{choice}|(?:{LIST_LABEL} )?{choice} combo box.*)$", what)


def masks_heard(line):
    """How many masks a line reads: Orca says a few one by one, more as their number."""
    many = re.search(rf"(\d+) {MASK} characters", line)
    return int(many.group(1)) if many else len(re.findall(MASK, line))


def play_two_players(ear, secret):
    # From the start button round to the category list, told by its label and
    # choice; on to the one-player mode, an arrow to the two-player one, then
    # on to the word box.
    key("Tab", "Tab")
    at = CATEGORIES.index(category_list(ear))
    # Closed, the list tells each new choice as an arrow makes it.
    for arrow, step in (("Up", -1), ("Up", -1), ("Down", +1)):
        at = max(at + step, 0)
        key(arrow)
        choice_heard(ear, CATEGORIES[at], f"the category {CATEGORIES[at]} as {arrow} chose it")
    # Open, each choice is read as the arrows go over it; Enter takes one,
    # Escape leaves the list as it was.
    key("alt+Down")
    for arrow, step in (("Down", +1), ("Up", -1), ("Up", -1)):
        at = min(max(at + step, 0), len(CATEGORIES) - 1)
        key(arrow)
        ear.wait_for(rf"^{CATEGORIES[at]}\.?$", f"the category {CATEGORIES[at]} as {arrow} went over it in the open list")
    key("Return")
    choice_heard(ear, CATEGORIES[at], f"the category {CATEGORIES[at]} taken by Enter")
    key("alt+Down")
    key("Down")
    ear.wait_for(rf"^{CATEGORIES[at + 1]}\.?$", f"the category {CATEGORIES[at + 1]} in the open list")
    key("Escape")
    kept = category_list(ear)
    if kept != CATEGORIES[at]:
        fail(f"after Escape the list reads {kept!r}, not the choice {CATEGORIES[at]!r} taken before")
    key("Tab", "Tab")
    ear.wait_for(r"يک نفره", "the one-player mode")
    key("Left")
    ear.wait_for(r"دو نفره", "the two-player mode")
    key("Tab", "Tab")
    ear.wait_for(r"واژه ي مورد نظر خود را وارد کنيد", "the word box by its label")
    # The first player's keyboard is a US one: each letter is typed by its
    # place. Each refused start is told why, and nothing else changes.
    key("Return")
    ear.wait_for(r"^شروع نشد: واژه اي ننوشته ايد", "an empty word refused, and why")
    mark = len(ear.lines())
    key(US_PLACE[secret[0]])
    key("Return")
    ear.wait_for(r"^شروع نشد: واژه دست کم دو حرف مي خواهد", "a one-letter word refused, and why")
    key(US_PLACE[secret[0]], US_PLACE[secret[0]])
    key("Return")
    ear.wait_for(r"^شروع نشد: واژه تنها يک حرف تکراري است", "one letter repeated refused, and why")
    key("F2")
    ear.wait_for(r"^3 حرف نوشته شده", "the word box's count on F2")
    key("BackSpace", "BackSpace", "BackSpace")
    for letter in secret:
        key(US_PLACE[letter])
    # Orca's where am I (keypad Enter) tells the box with as many masks as
    # letters; Home, the mask at the caret; End goes back.
    key("KP_Enter")
    said = ear.wait_for(r"واژه ي مورد نظر خود را وارد کنيد password text", "where am I in the word box")
    if masks_heard(said.string) != len(secret):
        fail(f"where am I in the word box told {said.string!r}, not {len(secret)} masks")
    key("Home")
    ear.wait_for(rf"^{MASK}$", "the mask at the start of the word box")
    key("End")
    time.sleep(2)
    heard = ear.since(mark)
    # Neither a letter nor the key that types it may be heard, nor the word.
    told = set(secret) | {US_PLACE[c] for c in secret}
    leaked = [line for line in heard if line.strip() in told or secret in line]
    if leaked:
        fail(f"while the word was typed, its letters were heard: {leaked}")
    print(f"setting the word was heard as {heard}")
    key("Return")
    heading, count = dealt_in(ear)
    if heading != "بازيکن 2 ، واژه ي زير را حدس بزنيد" or count != len(secret):
        fail(f"the second player heard {heading!r}, {count} letters")
    # Not the last game's word and lives, lost, as the reader last saw them.
    flat_review(ear, "the two-player board", "واژه: " + "، ".join([HIDDEN] * count) + f"؛ {count} حرف پنهان",
                "8 جان از 8 جان")
    for letter in ["ژ"] + list(dict.fromkeys(secret)):
        result = guess(ear, letter)
    if result[:3] != ("end", "موفق شديد", secret):
        fail(f"the two-player game ended {result}")
    print(f"two players: won, heard the word {secret!r}")


def flat_review(ear, what, *expected):
    """Orca's flat review of the window (keypad minus, which reads the line
    of the focus), up to its top line (keypad 7) and down line by line
    (keypad 9), then off: each expected piece must be on some line."""
    mark = len(ear.lines())
    key("KP_Subtract")
    time.sleep(1)
    key(*["KP_Home"] * 8)
    time.sleep(1)
    for _ in range(8):
        key("KP_Prior")
        time.sleep(0.3)
    key("KP_Subtract")
    # Orca walks the whole window for its review: slow on a loaded machine.
    ear.wait_for(r"^Leaving flat review", "flat review left", timeout=120)
    heard = ear.lines()[mark:ear.heard]
    missing = [piece for piece in expected if not any(piece in line for line in heard)]
    if missing:
        fail(f"flat review of {what} left out {missing}: {heard}")
    print(f"flat review of {what}: {heard}")


def orca_keys_under_load(ear):
    """Orca's keypad keys (keypad Enter twice: detailed where am I) pressed
    again and again on the setup screen with both cores busy: Orca answers
    them, and the game must never take one for its Enter."""
    mark = len(ear.lines())
    with Load():
        for _ in range(8):
            key("KP_Enter", "KP_Enter")
            time.sleep(0.4)
        ear.wait_for(r"شروع بازي", "Orca telling where the focus is")
        time.sleep(3)
    time.sleep(2)
    heard = ear.since(mark)
    started = [line for line in heard if "در حال چيدن حروف" in line or "صفحه بازي" in line]
    if started:
        fail(f"Orca's keypad keys started a game: {started}")
    key("Tab")
    time.sleep(1)
    key("shift+Tab")
    ear.wait_for(r"^شروع بازي", "the setup screen still there, its start button")
    print(f"Orca's keys under load were heard as {len(heard)} lines, and started nothing")


def main():
    game, home, word_folder = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3])
    words = sorted({w.strip() for f in word_folder.glob("*.txt") for w in f.read_text(encoding="utf-8").splitlines() if w.strip()})
    with Session(game, home) as ear:
        orca_keys_under_load(ear)
        flat_review(ear, "the setup screen", "شروع بازي")

        key("Return")
        play_to_win(ear, words)
        key("Right")  # the next word
        play_to_lose_with_hint(ear, words)
        key("Escape")
        ear.wait_for(r"تنظيمات بازي", "the setup screen after Esc")
        ear.wait_for(r"^شروع بازي", "the focus on the start button")
        secret = "سلام"
        play_two_players(ear, secret)
        key("Escape")
        # Back in the word box, which keeps the word: as many masks as letters.
        said = ear.wait_for(r"واژه ي مورد نظر خود را وارد کنيد password text", "the setup screen's word box after Esc")
        if masks_heard(said.string) != len(secret):
            fail(f"the word box came back as {said.string!r}, not with {len(secret)} masks")
        print("PASS: Orca told every step")


if __name__ == "__main__":
    main()
