#!/usr/bin/python3
"""How long each input in the two-player word box holds the game's window
while another program owns the clipboard and the primary selection and never
answers for them. Each game given is started in turn on the X server of
DISPLAY, in two-player mode; the inputs come through the server (XTEST), and
the window counts as free again when it answers a _NET_WM_PING.

    tests/qt/run_on_x11.sh tools/stuck_clipboard_probe.py GAME [GAME...]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from Xlib import X, XK, display
from Xlib.ext import xtest

# Text2, the word box, in the window's logical pixels: its place in twips on
# the setup panel (which stands at -15, 0), 15 twips a pixel.
BOX_CENTRE = ((-15 + 3370 + 2470 / 2) / 15, (1610 + 300 / 2) / 15)
GIVE_UP_S = 60
ARABIC_SEEN = 0x5d3  # the keysym of س
SEEN_KEYCODE = 0  # the key given that keysym


def game_window(dpy, pid_name, deadline):
    root = dpy.screen().root
    while time.time() < deadline:
        for child in root.query_tree().children:
            try:
                wm_class = child.get_wm_class()
                if wm_class and "quorindale" in (wm_class[0] + wm_class[1]).lower() and \
                        child.get_attributes().map_state == X.IsViewable:
                    return child
            except Exception:
                pass
        time.sleep(0.05)
    raise SystemExit(f"{pid_name}: no window")


def box_picture(dpy, window):
    origin = window.translate_coords(dpy.screen().root, 0, 0)
    x, y = int(-origin.x + BOX_CENTRE[0] - 80), int(-origin.y + BOX_CENTRE[1] - 8)
    return dpy.screen().root.get_image(x, y, 160, 16, X.ZPixmap, 0xFFFFFFFF).data


def shown_windows(dpy):
    shown = 0
    for child in dpy.screen().root.query_tree().children:
        try:
            shown += child.get_attributes().map_state == X.IsViewable
        except Exception:  # gone meanwhile
            pass
    return shown


def wait_until(condition, started):
    """Seconds from `started` until `condition` holds."""
    while time.monotonic() - started < GIVE_UP_S:
        if condition():
            return time.monotonic() - started
        time.sleep(0.002)
    return float("inf")


def key(dpy, keysym, shift=False):
    code = SEEN_KEYCODE if keysym == ARABIC_SEEN else dpy.keysym_to_keycode(keysym)
    shift_code = dpy.keysym_to_keycode(XK.XK_Shift_L)
    if shift:
        xtest.fake_input(dpy, X.KeyPress, shift_code)
    xtest.fake_input(dpy, X.KeyPress, code)
    xtest.fake_input(dpy, X.KeyRelease, code)
    if shift:
        xtest.fake_input(dpy, X.KeyRelease, shift_code)
    dpy.flush()


def click(dpy, window, button):
    origin = window.translate_coords(dpy.screen().root, 0, 0)
    x, y = int(-origin.x + BOX_CENTRE[0]), int(-origin.y + BOX_CENTRE[1])
    xtest.fake_input(dpy, X.MotionNotify, x=x, y=y)
    xtest.fake_input(dpy, X.ButtonPress, button)
    xtest.fake_input(dpy, X.ButtonRelease, button)
    dpy.flush()


def run(game, dpy, home):
    shutil.rmtree(home, ignore_errors=True)
    os.makedirs(f"{home}/config/Quorindale")
    os.makedirs(f"{home}/data/fonts")
    shutil.copy("/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
                f"{home}/data/fonts/quorindale-NotoSansArabic-Regular.ttf")
    with open(f"{home}/config/Quorindale/Quorindale.ini", "w") as settings:
        settings.write("[setting]\nlanf=1\nplayer=2\nitem=0\n")
    environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=f"{home}/config", XDG_DATA_HOME=f"{home}/data",
                       QT_QPA_PLATFORM="xcb")
    game_process = subprocess.Popen([game], env=environment, stderr=subprocess.DEVNULL)
    try:
        window = game_window(dpy, game, time.time() + 30)
        time.sleep(1.0)  # the first frame and what follows it

        # The program that owns both selections and never answers.
        owner = display.Display()
        owner_window = owner.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent, X.InputOnly)
        for selection in ("CLIPBOARD", "PRIMARY"):
            owner_window.set_selection_owner(owner.intern_atom(selection), X.CurrentTime)
        owner.sync()
        time.sleep(0.2)

        def letter_shows(before_input):
            # Another letter right after the input: its bullet shows once
            # the window has taken both.
            before = box_picture(dpy, window)
            started = time.monotonic()
            before_input()
            key(dpy, ARABIC_SEEN)
            return wait_until(lambda: box_picture(dpy, window) != before, started)

        def menu_shows():
            before = shown_windows(dpy)
            started = time.monotonic()
            click(dpy, window, 3)
            seconds = wait_until(lambda: shown_windows(dpy) > before, started)
            key(dpy, XK.XK_Escape)
            wait_until(lambda: shown_windows(dpy) == before, time.monotonic())
            return seconds

        def announce():
            for selection in ("CLIPBOARD", "PRIMARY"):
                owner_window.set_selection_owner(owner.intern_atom(selection), X.CurrentTime)
            owner.sync()
            time.sleep(0.2)

        figures = [
            ("first letter typed", letter_shows(lambda: None)),
            ("another letter", letter_shows(lambda: None)),
            ("Shift+Insert, then a letter", letter_shows(lambda: key(dpy, XK.XK_Insert, shift=True))),
            ("middle button, then a letter", letter_shows(lambda: click(dpy, window, 2))),
            ("context menu, until it shows", menu_shows()),
        ]
        announce()
        figures.append(("a letter after the owner announced itself anew", letter_shows(lambda: None)))
        owner.close()
        return figures
    finally:
        game_process.kill()
        game_process.wait()


def main():
    games = sys.argv[1:]
    dpy = display.Display()
    dpy.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    # A key that types س: a keycode without symbols takes it, as a Persian
    # layout would have it.
    first = dpy.display.info.min_keycode
    count = dpy.display.info.max_keycode - first + 1
    mapping = dpy.get_keyboard_mapping(first, count)
    spare = next(first + i for i in range(count - 1, -1, -1) if not any(mapping[i]))
    dpy.change_keyboard_mapping(spare, [(ARABIC_SEEN,) * len(mapping[0])])
    dpy.sync()
    global SEEN_KEYCODE
    SEEN_KEYCODE = spare
    results = {}
    with tempfile.TemporaryDirectory() as work:
        for game in games:
            results[game] = run(game, dpy, f"{work}/home")
    names = [name for name, _ in results[games[0]]]
    print("input".ljust(48) + "".join(os.path.basename(os.path.dirname(os.path.dirname(os.path.dirname(g)))).rjust(14)
                                      for g in games))
    for i, name in enumerate(names):
        print(name.ljust(48) + "".join(f"{results[g][i][1] * 1000:11.1f} ms" for g in games))
    worst = max(seconds for _, seconds in results[games[-1]])
    print(f"longest wait of {games[-1]}: {worst * 1000:.1f} ms")
    return 0 if worst < 0.2 else 1


if __name__ == "__main__":
    sys.exit(main())
