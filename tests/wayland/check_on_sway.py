"""The game on sway, which draws window frames itself, as a player meets it:
the frame is sway's alone and the window keeps its size; full screen, asked
for by the compositor, is refused; the web address, clicked, opens its page
with a fresh activation token tied to that click. sway's own view of the
window comes from its IPC, the game's from its Wayland conversation. Usage:
    check_on_sway.py GAME WORK_FOLDER"""

import json
import os
import re
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
from checks import APP_ID, fail, last, run, wait_for  # noqa: E402

CLIENT = (435, 263)
# The web address on the setup screen starts at (1380, 3570) twips, 15 a
# pixel: a point on its first word, in the window's pixels.
ADDRESS = ((1380 + 600) // 15, (3570 + 97) // 15)

game_path, work = sys.argv[1], sys.argv[2]
log_path = os.path.join(work, "game.log")


# The game's side as libwayland writes it (WAYLAND_DEBUG): an object is
# interface@id up to libwayland 1.22 (Debian 12), interface#id from 1.23
# (Debian 13); the patterns take both.
def conversation():
    with open(log_path, errors="replace") as log:
        return log.read()


def window_in_tree():
    def walk(node):
        if node.get("app_id") == APP_ID:
            return node
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            if found := walk(child):
                return found
        return None
    return walk(json.loads(run("swaymsg", "-t", "get_tree")))


def frame_shown_after(game, mark):
    """Tab and back: a frame for the focus mark moved away and back, which
    sway has shown; the game still connected."""
    start = len(conversation())
    run("xdotool", "key", "Tab", "shift+Tab")
    shown = re.compile(r"wl_surface[@#]\d+\.frame\(new id wl_callback[@#](\d+)\).*?wl_callback[@#]\1\.done", re.S)
    wait_for(f"a frame after {mark}", lambda: shown.search(conversation(), start) or game.poll() is not None)
    if game.poll() is not None or ".error(" in conversation():
        fail(f"sway cut the game off after {mark}: {conversation()[-300:]}")


def check_frame_and_size(window):
    log = conversation()
    if last(r"zxdg_toplevel_decoration_v1[@#]\d+\.configure\((\d+)\)", log, "decoration mode") != "2":
        fail("sway did not take the window's frame on itself")
    geometry = tuple(map(int, last(r"set_window_geometry\(0, 0, (\d+), (\d+)\)", log, "window size")))
    smallest = tuple(map(int, last(r"set_min_size\((\d+), (\d+)\)", log, "smallest size")))
    largest = tuple(map(int, last(r"set_max_size\((\d+), (\d+)\)", log, "largest size")))
    if not geometry == smallest == largest == CLIENT:
        fail(f"the window is {geometry}, hinted from {smallest} to {largest}, not {CLIENT} with no frame of Qt's")
    shown = (window["window_rect"]["width"], window["window_rect"]["height"])
    if window["type"] != "floating_con" or shown != CLIENT:
        fail(f"sway shows the window as a {window['type']} of {shown}")
    print(f"sway draws the frame; the window floats at {shown[0]}x{shown[1]}, hinted at that size alone")


def check_full_screen_refused(game):
    start = len(conversation())
    run("swaymsg", f"[app_id={APP_ID}]", "fullscreen", "enable")
    wait_for("full screen taken back", lambda: "unset_fullscreen()" in conversation()[start:])
    frame_shown_after(game, "full screen")
    window = window_in_tree()
    shown = (window["window_rect"]["width"], window["window_rect"]["height"])
    if window["fullscreen_mode"] != 0 or shown != CLIENT:
        fail(f"after full screen the window is {shown}, full screen mode {window['fullscreen_mode']}")
    print("full screen from sway is refused: the window is back at its size")


def check_page_opened(window):
    opened = os.path.join(work, "opened")
    x = window["rect"]["x"] + window["window_rect"]["x"] + ADDRESS[0]
    y = window["rect"]["y"] + window["window_rect"]["y"] + ADDRESS[1]
    run("xdotool", "mousemove", str(x), str(y), "click", "1")
    line = wait_for("the page to be opened", lambda: os.path.exists(opened) and open(opened).read().strip())
    token = line.rsplit("token=", 1)[1]
    if token in ("none", "from-the-launcher"):
        fail(f"the page opened with no fresh token: {line}")
    log = conversation()
    serial = last(r"xdg_activation_token_v1[@#]\d+\.set_serial\((\d+), wl_seat[@#]\d+\)", log, "serial for the token")
    asked = log.rindex("xdg_activation_token_v1")
    click = last(r"wl_pointer[@#]\d+\.button\((\d+), \d+, 272, [01]\)", log[:asked], "click")
    if serial != click:
        fail(f"the token names input {serial}, not the click {click}")
    print(f"the address, clicked, opened with a fresh token for that click: {line}")


def main():
    with open(log_path, "w") as log:
        game = subprocess.Popen([game_path], stdout=log, stderr=subprocess.STDOUT,
                                env=dict(os.environ, WAYLAND_DEBUG="1"))
    try:
        window = wait_for("the game's window in sway's tree", lambda: (found := window_in_tree()) and found["visible"] and found)
        wait_for("the first frame shown", lambda: "wl_callback" in conversation() and ".done(" in conversation())
        check_frame_and_size(window)
        check_full_screen_refused(game)
        check_page_opened(window_in_tree())
    finally:
        game.terminate()
        game.wait(timeout=5)


if __name__ == "__main__":
    main()
