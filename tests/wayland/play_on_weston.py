"""Plays the game on weston as a player would, with keys and the mouse sent
through the X server weston runs in, and checks what a Wayland desktop sees:
the window's application id and size, a maximise refused, the client area
as on X11, places a screen reader can use, a page opened without a stale
launch token, a one-player game played to its end, a pasted word that
goes through the word box's rules, and clipboard owners (stopped, or
offering 12 MB) that hold no input. The game's accessibility tree tells what
happened, as it tells a screen reader. Usage:
    play_on_weston.py GAME WORK_FOLDER    (WORK_FOLDER holds x11.png)"""

import os
import re
import signal
import subprocess
import sys
import time
from pathlib import Path

import pyatspi

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
from accessible import descendants, enabled, keys, showing, shown_named  # noqa: E402
from checks import ALPHABET, APP_ID, fail, last, run, wait_for  # noqa: E402

WON, LOST = "موفق شديد", "متاسفيم"
START = "شروع بازي"
WORD_BOX = "واژه ي مورد نظر خود را وارد کنيد"
# Weston's output lies at the X screen's top left. Keys go to the X window
# under the pointer, so the pointer waits in the output's corner; weston
# draws it itself, so it is painted over with the background when the
# window is looked for.
OUTPUT = (800, 600)
AWAY = (0, 0)
POINTER = 40

game_path, work = sys.argv[1], sys.argv[2]
settings = os.path.join(os.environ["XDG_CONFIG_HOME"], "Quorindale", "Quorindale.ini")


class Game:
    """One run of the game, its Wayland conversation logged."""

    def __init__(self, name, players):
        with open(settings, "w") as file:
            file.write(f"[setting]\nlanf=1\nplayer={players}\nitem=8\n")
        # libwayland writes an object as interface@id up to 1.22 (Debian
        # 12), interface#id from 1.23 (Debian 13); the patterns take both.
        self.log_path = os.path.join(work, f"{name}.log")
        self.log = open(self.log_path, "w")
        self.process = subprocess.Popen([game_path], stdout=self.log, stderr=subprocess.STDOUT,
                                        env=dict(os.environ, WAYLAND_DEBUG="1"))
        self.application = wait_for("the game on the accessibility bus", self.find_application)

    def find_application(self):
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == "Quorindale":
                if application.get_process_id() == self.process.pid:
                    return application
        return None

    def wayland(self):
        with open(self.log_path, errors="replace") as file:
            return file.read()

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()
        self.log.close()


def window_box(path):
    """The box of what is drawn on the output's plain background: the game's
    whole window."""
    width, height, x, y = run("convert", path, "-fill", "#204060", "-draw", f"rectangle 0,0 {POINTER},{POINTER}",
                              "-trim", "-format", "%w %h %X %Y", "info:").split()
    return int(x), int(y), int(width), int(height)


def screen(name):
    """The nested compositor's output as the X server shows it."""
    run("xdotool", "mousemove", str(AWAY[0]), str(AWAY[1]))
    time.sleep(0.5)
    path = os.path.join(work, name)
    run("import", "-window", "root", "-crop", f"{OUTPUT[0]}x{OUTPUT[1]}+0+0", "+repage", path)
    return path, window_box(path)


def client_differs_from_x11(path, box, whole, name):
    """Pixels of the window's client area in a screenshot that differ from
    the X11 one. Qt's own frame: the title bar on top, the same border on
    the other three sides."""
    reference = os.path.join(work, "x11.png")
    client = tuple(map(int, run("identify", "-format", "%w %h", reference).split()))
    border = (whole[0] - client[0]) // 2
    title = whole[1] - client[1] - border
    crop = os.path.join(work, name)
    run("convert", path, "-crop", f"{client[0]}x{client[1]}+{box[0] + border}+{box[1] + title}", "+repage", crop)
    return client, differing_pixels(reference, crop)


def differing_pixels(first, second):
    result = subprocess.run(["compare", "-metric", "AE", first, second, "null:"], capture_output=True, text=True)
    try:
        return int(float(result.stderr.split()[0]))
    except (ValueError, IndexError):
        fail(f"could not compare {first} with {second}: {result.stderr.strip()}")


def check_window(game):
    log = game.wayland()
    app_id = last(r'xdg_toplevel[@#]\d+\.set_app_id\("([^"]*)"\)', log, "application id")
    if app_id != APP_ID:
        fail(f"the application id is {app_id!r}, not the desktop entry's {APP_ID!r}")
    whole = tuple(map(int, last(r"set_window_geometry\(0, 0, (\d+), (\d+)\)", log, "window size")))
    smallest = tuple(map(int, last(r"set_min_size\((\d+), (\d+)\)", log, "smallest size")))
    largest = tuple(map(int, last(r"set_max_size\((\d+), (\d+)\)", log, "largest size")))
    if not smallest == largest == whole:
        fail(f"the window is {whole} but hints a size from {smallest} to {largest}")

    path, box = screen("wayland.png")
    if box[2:] != whole:
        fail(f"the window on screen is {box[2:]}, but told the compositor {whole}")
    client, differing = client_differs_from_x11(path, box, whole, "wayland-client.png")
    if differing:
        fail(f"the client area differs from X11's in {differing} pixels")
    print(f"window {APP_ID}, {whole[0]}x{whole[1]} with its title bar, hinted at that size; "
          f"client area {client[0]}x{client[1]} as on X11")
    return box, whole


def check_maximise_refused(game, box):
    before, _ = screen("before-maximise.png")
    # Qt's title bar: close, maximise and minimise buttons of 18 pixels,
    # 5 apart, 8 from the right edge, centred in the 30-pixel bar.
    x = box[0] + box[2] - 8 - 18 - 5 - 9
    y = box[1] + 15
    run("xdotool", "mousemove", str(x), str(y), "click", "1")
    asked = re.compile(r"\.set_maximized\(\)")
    wait_for("the maximise request", lambda: asked.search(game.wayland()))

    def since_asked():
        log = game.wayland()
        return log[list(asked.finditer(log))[-1].end():]

    tab = re.compile(r"wl_keyboard[@#]\d+\.key\(\d+, \d+, 15, 1\)")
    # The window's surface, whichever number the connection gave it.
    surface = last(r"get_xdg_surface\(new id xdg_surface[@#]\d+, wl_surface[@#](\d+)\)", game.wayland(), "window surface")
    shown = re.compile(rf"wl_surface[@#]{surface}\.frame\(new id wl_callback[@#](\d+)\).*?wl_callback[@#]\1\.done", re.S)

    # A frame drawn for the focus mark moved away and back: the compositor
    # checks it against the state it last told the window, and once it has
    # shown it, whatever it had to say about the request has been said.
    run("xdotool", "key", "Tab", "shift+Tab")

    def shown_after_keys():
        after = since_asked()
        presses = [found.end() for found in tab.finditer(after)]
        return len(presses) >= 2 and shown.search(after, presses[-1])
    wait_for("a frame after the keys", lambda: shown_after_keys() or game.process.poll() is not None)
    after = since_asked()
    if game.process.poll() is not None or ".error(" in after:
        fail("the compositor cut the game off after a maximise: " + after[-300:])
    if "unset_maximized()" not in after:
        fail("the maximise request was not withdrawn")
    # Each state takes 4 bytes: "activated" alone is all a normal window has.
    configured = re.findall(r"xdg_toplevel[@#]\d+\.configure\(\d+, \d+, array\[(\d+)\]\)", after)
    if configured and int(configured[-1]) > 4:
        fail("the window stayed maximised")

    path, now = screen("after-maximise.png")
    if now != box:
        fail(f"the window is at {now} after the maximise, not {box} as before")
    window = f"{box[2]}x{box[3]}+{box[0]}+{box[1]}"
    crops = [os.path.join(work, f"{name}-window.png") for name in ("before", "after")]
    for shot, crop in zip((before, path), crops):
        run("convert", shot, "-crop", window, "+repage", crop)
    if differing := differing_pixels(*crops):
        fail(f"the window, title bar and all, differs in {differing} pixels after the maximise")
    print("a maximise from the title bar is taken back before the compositor answers: "
          f"{len(configured)} configure(s) in between, the window unchanged at its size and place")


def check_places(game):
    # On Wayland no window knows where it is on the screen, so a screen
    # reader gets places within the window. The start button lies at
    # (3370, 1100) twips, its face 1200 by 375, 15 twips a pixel; its middle
    # in the client area's pixels:
    middle = ((3370 + 600) / 15, (1100 + 187) / 15)
    start = shown_named(game.application, START, pyatspi.ROLE_PUSH_BUTTON)
    extents = start.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    if not (extents.x <= middle[0] < extents.x + extents.width and extents.y <= middle[1] < extents.y + extents.height):
        fail(f"the start button's place in the window, {extents.x},{extents.y} {extents.width}x{extents.height}, "
             f"misses its middle at {middle}")
    screen_place = start.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print(f"the start button's place in the window is right: {extents.x},{extents.y} {extents.width}x{extents.height}"
          f" (on the screen, which Wayland keeps to itself: {screen_place.x},{screen_place.y})")


def check_opened_page(game):
    opened = os.path.join(work, "opened")
    address = None
    for node in descendants(game.application):
        if node.getRole() == pyatspi.ROLE_LINK and "." in node.name and showing(node):
            address = node
    if address is None:
        fail("no web address on the setup screen")
    action = address.queryAction()
    action.doAction([action.getName(i) for i in range(action.nActions)].index("Press"))
    line = wait_for("the page to be opened", lambda: os.path.exists(opened) and open(opened).read().strip())
    if "token=from-the-launcher" in line:
        fail(f"the opener got the launcher's token again: {line}")
    print(f"opened with no stale launch token: {line}")


def key_named(application, letter):
    for node in descendants(application):
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name == letter and showing(node):
            return node
    return None


def play_one_player(game):
    run("xdotool", "key", "Return")
    wait_for("the 34 keys, dealt in", lambda: keys(game.application))
    ended = lambda: shown_named(game.application, WON) or shown_named(game.application, LOST)
    typed = ""
    for letter in ALPHABET:
        key = key_named(game.application, letter)
        run("xdotool", "type", letter)
        typed += letter
        wait_for(f"the key {letter} to be used", lambda: ended() or not enabled(key), timeout=10)
        end = ended()
        if end:
            print(f"one player: the game ended after {len(typed)} keys ({typed}): {end.name}")
            return
    fail("every letter typed and the game has not ended")


def paste_two_player_word():
    """The word box hides its word from the other player, from the bus too:
    the word shows in the game it starts."""
    game = Game("two-players", 2)
    try:
        box = wait_for("the word box", lambda: shown_named(game.application, WORD_BOX))
        wait_for("the word box to have the focus", lambda: box.getState().contains(pyatspi.STATE_FOCUSED))
        run("xdotool", "type", "ب")
        time.sleep(0.5)
        # Latin letters, a tab, an emoji and a direction mark are no keys of
        # the game: only the alef comes through, after the typed beh.
        entered = re.compile(r"wl_keyboard[@#]\d+\.enter\(")
        before = len(entered.findall(game.wayland()))
        # Its server stays behind until weston ends; what it says goes to a file.
        with open(os.path.join(work, "wl-copy.log"), "w") as said:
            subprocess.run(["wl-copy", "--", "ا\nx\t\U0001F600\u200Fz"], check=True, timeout=10, stderr=said)
        # weston has no clipboard protocol for managers: wl-copy takes the
        # keyboard for a moment with a surface of its own. The keys wait
        # until the game has it back, with the clipboard on offer.
        wait_for("the keyboard back with the clipboard's offer",
                 lambda: len(entered.findall(log := game.wayland())) > before and
                 "selection(wl_data_offer" in log[list(entered.finditer(log))[-1].start():])
        run("xdotool", "key", "shift+Insert")
        time.sleep(0.5)
        run("xdotool", "key", "Return")
        wait_for("the 34 keys, dealt in", lambda: keys(game.application))
        run("xdotool", "type", "ا")
        alef = key_named(game.application, "ا")
        wait_for("the alef to be used", lambda: not enabled(alef))
        if alef.description != "در واژه هست" or shown_named(game.application, WON):
            fail(f"the pasted alef is not the second letter of the word: {alef.description!r}")
        run("xdotool", "type", "ب")
        wait_for("the word to be found", lambda: shown_named(game.application, WON))
        print("two players: a wl-copy paste after a typed beh made the word 'با', found with two keys")
    finally:
        game.stop()


# Longer than this, an input waited on the clipboard's owner: a paste waits
# 50 ms at most, and the toolkit's own read waits a second or more; the
# rest is room for a busy machine.
MOST_AN_INPUT_MAY_WAIT_MS = 600
# libwayland 1.23 writes the queue's name between the time and the object.
KEY_EVENT = re.compile(r"\[\s*(\d+)\.(\d+)\]\s+(?:\{[^}]*\}\s+)?wl_keyboard[@#]\d+\.key\(\d+, (\d+), (\d+), (\d+)\)")
INSERT = 110  # the evdev code of Insert


def held_by_paste(game):
    """How long the key after Shift+Insert waited, beyond the moment weston
    sent it: each key event carries weston's time, and the game's Wayland
    log the moment the window's thread took it."""
    run("xdotool", "key", "shift+Insert")
    run("xdotool", "key", "Right")
    time.sleep(3)
    # The log's time is in milliseconds, with microseconds after the point.
    events = [(int(ms) + int(us) / 1000, int(sent), key, state)
              for ms, us, sent, key, state in KEY_EVENT.findall(game.wayland())]
    pressed = [i for i, event in enumerate(events) if event[2] == str(INSERT) and event[3] == "1"]
    if not pressed or pressed[-1] + 1 >= len(events):
        fail("Shift+Insert and the key after it did not reach the game")
    paste, after = events[pressed[-1]], events[pressed[-1] + 1]
    return (after[0] - paste[0]) - (after[1] - paste[1])


def offer_and_wait(game, command, text=subprocess.DEVNULL):
    """Another program takes the clipboard (weston lets wl-copy do so only
    with a surface of its own, which takes the keyboard for a moment); the
    game has the keyboard back with its offer."""
    entered = re.compile(r"wl_keyboard[@#]\d+\.enter\(")
    before = len(entered.findall(game.wayland()))
    owner = subprocess.Popen(command, stdin=text, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for("the keyboard back with the clipboard's offer",
             lambda: len(entered.findall(log := game.wayland())) > before and
             "selection(wl_data_offer" in log[list(entered.finditer(log))[-1].start():])
    return owner


def check_clipboard_owners_hold_nothing():
    """A clipboard owner that is stopped, or offers a huge text, holds no
    input: the clipboard is read off the window's thread, as on X11."""
    game = Game("clipboard-owners", 2)
    owners = []
    try:
        box = wait_for("the word box", lambda: shown_named(game.application, WORD_BOX))
        wait_for("the word box to have the focus", lambda: box.getState().contains(pyatspi.STATE_FOCUSED))
        run("xdotool", "type", "ب")
        stopped = offer_and_wait(game, ["wl-copy", "--foreground", "--", "سلام"])
        owners.append(stopped)
        os.kill(stopped.pid, signal.SIGSTOP)
        # The game reads an offer as it comes; a new one comes with the
        # keyboard, which wl-paste takes for a moment (it never gets the
        # text of the stopped owner and is ended).
        entered = re.compile(r"wl_keyboard[@#]\d+\.enter\(")
        before = len(entered.findall(game.wayland()))
        subprocess.run(["timeout", "-s", "KILL", "2", "wl-paste", "--no-newline"], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        wait_for("the keyboard back with the stopped owner's offer",
                 lambda: len(entered.findall(log := game.wayland())) > before and
                 "selection(wl_data_offer" in log[list(entered.finditer(log))[-1].start():])
        held = {"a stopped clipboard owner": held_by_paste(game)}
        print(f"a stopped wl-copy owning the clipboard: Shift+Insert held the next key "
              f"{held['a stopped clipboard owner']:.0f} ms")
        huge = os.path.join(work, "huge.txt")
        with open(huge, "w") as file:
            file.write("ا" * (6 * 1024 * 1024))  # 12 MB
        with open(huge) as text:
            owners.append(offer_and_wait(game, ["wl-copy", "--foreground"], text))
        time.sleep(1)
        held["a 12 MB offer"] = held_by_paste(game)
        print(f"a 12 MB offer on the clipboard: Shift+Insert held the next key {held['a 12 MB offer']:.0f} ms")
        for owner, ms in held.items():
            if ms > MOST_AN_INPUT_MAY_WAIT_MS:
                fail(f"Shift+Insert with {owner} held the window {ms:.0f} ms")
    finally:
        for owner in owners:
            owner.send_signal(signal.SIGCONT)
            owner.kill()
            owner.wait()
        game.stop()


def check_headless_screenshot(whole):
    """The same client area in weston's own screenshot, taken on its
    headless backend; weston 10 lets a client take one only with --debug."""
    socket = "quorindale-headless"
    runtime = os.environ["XDG_RUNTIME_DIR"]
    shots = os.path.join(work, "headless")
    os.makedirs(shots)
    with open(settings, "w") as file:
        file.write("[setting]\nlanf=1\nplayer=1\nitem=8\n")
    with open(os.path.join(work, "headless-weston.log"), "w") as log:
        weston = subprocess.Popen(["weston", "--backend=headless-backend.so", "--use-pixman", "--debug",
                                   f"--width={OUTPUT[0]}", f"--height={OUTPUT[1]}", f"--socket={socket}",
                                   f"--config={os.path.join(work, 'weston.ini')}"], stdout=log, stderr=log)
    game = None
    try:
        wait_for("weston on its headless backend", lambda: os.path.exists(os.path.join(runtime, socket)))
        environment = dict(os.environ, WAYLAND_DISPLAY=socket)
        game = subprocess.Popen([game_path], env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def shot():
            for old in os.listdir(shots):
                os.remove(os.path.join(shots, old))
            subprocess.run(["weston-screenshooter"], cwd=shots, env=environment, check=True, capture_output=True)
            path = os.path.join(shots, os.listdir(shots)[0])
            return path, window_box(path)

        wait_for("the window in weston's screenshot", lambda: shot()[1][2:] == whole)
        time.sleep(2)  # as long as on X11
        path, box = shot()
        client, differing = client_differs_from_x11(path, box, whole, "headless-client.png")
        if differing:
            # With no seat, weston's headless backend never gives the window
            # the keyboard, so the start button's focus mark is not drawn
            # there: compare the rest, with the button covered in both.
            covered = [os.path.join(work, name) for name in ("x11-covered.png", "headless-covered.png")]
            run("convert", os.path.join(work, "x11.png"), "-draw", "rectangle 224,73 303,97", covered[0])
            run("convert", os.path.join(work, "headless-client.png"), "-draw", "rectangle 224,73 303,97", covered[1])
            differing = differing_pixels(*covered)
        if differing:
            fail(f"the client area in weston's own screenshot differs from X11's in {differing} pixels")
        print(f"weston's own screenshot (headless, pixman): client area {client[0]}x{client[1]} as on X11")
    finally:
        if game is not None:
            game.terminate()
            game.wait(timeout=5)
        weston.terminate()
        weston.wait(timeout=5)


def main():
    run("xdotool", "mousemove", str(AWAY[0]), str(AWAY[1]))
    game = Game("one-player", 1)
    try:
        wait_for("the setup screen", lambda: shown_named(game.application, START, pyatspi.ROLE_PUSH_BUTTON))
        time.sleep(2)  # the first frame and Qt's translation
        box, whole = check_window(game)
        check_places(game)
        check_maximise_refused(game, box)
        check_opened_page(game)
        play_one_player(game)
    finally:
        game.stop()
    paste_two_player_word()
    check_clipboard_owners_hold_nothing()
    check_headless_screenshot(whole)


if __name__ == "__main__":
    main()
