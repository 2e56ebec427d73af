#!/usr/bin/python3
"""Attacks on what a player types and saves, each run against several builds
of the game side by side, printed as a Markdown table: typed letters and
another program's selection, a root run with a player's HOME, an unusable
TMPDIR, no display, settings files the game never wrote, and --version to
an output that fails. Run as root (the player's files are given to another
user id) on the X server of DISPLAY:

    tests/qt/run_on_x11.sh /usr/bin/python3 tools/attack_table.py GAME [GAME...]

Each GAME is a built `qt/quorindale`; with WESTON=1 the Wayland clipboard
attacks run too, through tests/wayland/run.sh, with each game in turn."""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xatom, display

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf"
PLAYER = 4242  # a user id no file of the machine has
# Text2, the word box, in the window's logical pixels (its twips on the
# setup panel, which stands at -15, 0; 15 twips a pixel).
BOX = ((-15 + 3370) // 15, 1610 // 15, 2470 // 15, 300 // 15)


def home_for(work, settings=None, font=True, owner=None):
    """A player's home in `work`: the font installed, the settings given."""
    home = os.path.join(work, "home")
    shutil.rmtree(home, ignore_errors=True)
    os.makedirs(home)
    if font:
        os.makedirs(f"{home}/.local/share/fonts")
        shutil.copy(FONT, f"{home}/.local/share/fonts/quorindale-NotoSansArabic-Regular.ttf")
    if settings is not None:
        os.makedirs(f"{home}/.config/Quorindale")
        with open(f"{home}/.config/Quorindale/Quorindale.ini", "wb") as file:
            file.write(settings)
        os.chmod(f"{home}/.config/Quorindale/Quorindale.ini", 0o600)
    if owner is not None:
        for folder, folders, files in os.walk(home):
            os.chown(folder, owner, owner)
            for name in files:
                os.chown(os.path.join(folder, name), owner, owner)
    return home


def environment(home, **more):
    env = {name: value for name, value in os.environ.items() if not name.startswith("XDG_")}
    env.update(HOME=home, QT_QPA_PLATFORM="xcb")
    env.pop("WAYLAND_DISPLAY", None)
    env.update(more)
    return env


def game_window(dpy, pid, timeout=30):
    root = dpy.screen().root
    pid_atom = dpy.intern_atom("_NET_WM_PID")
    deadline = time.time() + timeout
    while time.time() < deadline:
        for child in root.query_tree().children:
            try:
                if child.get_attributes().map_state != X.IsViewable:
                    continue
                found = child.get_full_property(pid_atom, Xatom.CARDINAL)
                if found and found.value[0] == pid:
                    return child
            except Exception:
                pass
        time.sleep(0.05)
    return None


def close_window(dpy, window):
    """The window's close box, as a window manager asks for it."""
    protocols = dpy.intern_atom("WM_PROTOCOLS")
    delete = dpy.intern_atom("WM_DELETE_WINDOW")
    from Xlib.protocol import event
    window.send_event(event.ClientMessage(window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0])))
    dpy.flush()


def run_and_close(dpy, game, env, before_close=None, user=None, window_wait=30):
    """Starts the game, lets it show, closes it; what it said on stderr,
    its exit status, and seconds from start to window and from close to exit."""
    command = [game] if user is None else ["setpriv", f"--reuid={user}", f"--regid={user}", "--clear-groups", game]
    started = time.monotonic()
    # A file, not a pipe: an instance the game starts keeps its stderr.
    said = tempfile.TemporaryFile()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=said)
    window = game_window(dpy, process.pid, window_wait)
    shown = time.monotonic() - started
    closing = time.monotonic()
    if window is not None:
        time.sleep(0.5)
        if before_close:
            before_close(window)
        close_window(dpy, window)
    try:
        process.wait(timeout=30)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    closed = time.monotonic() - closing
    said.seek(0)
    return said.read().decode(errors="replace"), process.returncode, shown, closed


def settings_of(home):
    path = f"{home}/.config/Quorindale/Quorindale.ini"
    return open(path, "rb").read() if os.path.exists(path) else None


# The attacks. Each returns one short text for the table.

def typed_with_selection(dpy, game, work):
    """«سلام» typed into the word box with «س» selected in another program
    (X11's PRIMARY): how many letters the box holds (bullets shown)."""
    home = home_for(work, b"[setting]\nlanf=1\nplayer=2\nitem=0\n")
    owner = display.Display()
    owner_window = owner.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent, X.InputOnly)
    primary, utf8, targets = (owner.intern_atom(n) for n in ("PRIMARY", "UTF8_STRING", "TARGETS"))
    owner_window.set_selection_owner(primary, X.CurrentTime)
    owner.flush()
    serving = [True]

    def serve():
        from Xlib.protocol import event
        while serving[0]:
            while owner.pending_events():
                request = owner.next_event()
                if request.type != X.SelectionRequest:
                    continue
                if request.target == targets:
                    request.requestor.change_property(request.property, Xatom.ATOM, 32, [utf8])
                else:
                    request.requestor.change_property(request.property, utf8, 8, "س".encode())
                request.requestor.send_event(event.SelectionNotify(
                    time=request.time, requestor=request.requestor, selection=request.selection,
                    target=request.target, property=request.property))
                owner.flush()
            time.sleep(0.01)

    import threading
    thread = threading.Thread(target=serve)
    thread.start()
    process = subprocess.Popen([game], env=environment(home), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = game_window(dpy, process.pid)
        time.sleep(1.5)
        subprocess.run(["xdotool", "type", "--delay", "150", "سلام"], env=dict(os.environ), check=True)
        time.sleep(1.0)
        origin = window.translate_coords(dpy.screen().root, 0, 0)
        x, y, width, height = BOX
        picture = dpy.screen().root.get_image(-origin.x + x, -origin.y + y + 2, width, height - 4,
                                              X.ZPixmap, 0xFFFFFFFF).data
        dark = [False] * width
        for row in range(height - 4):
            for column in range(width):
                b, g, r = picture[(row * width + column) * 4:(row * width + column) * 4 + 3]
                if r + g + b < 200:
                    dark[column] = True
        # The box's frame is dark too: only bullets well inside count.
        inside = dark[4:-4]
        bullets = sum(1 for i, d in enumerate(inside) if d and (i == 0 or not inside[i - 1]))
        return f"{bullets} of 4 letters kept"
    finally:
        serving[0] = False
        thread.join()
        owner.close()
        process.kill()
        process.wait()


def root_with_players_settings(dpy, game, work):
    home = home_for(work, b"[setting]\nlanf=1\nplayer=2\nitem=3\n", owner=PLAYER)
    said, _, _, _ = run_and_close(dpy, game, environment(home))
    owner = os.stat(f"{home}/.config/Quorindale/Quorindale.ini").st_uid
    lock = os.path.exists(f"{home}/.config/Quorindale/Quorindale.ini.lock")
    told = "told on stderr" if "not saved" in said else "nothing said"
    return f"file owned by uid {owner}{', lock left' if lock else ''}; {told}"


def root_with_bare_home(dpy, game, work):
    home = home_for(work, None, font=False, owner=PLAYER)
    fonts = os.path.join(work, "fonts.conf")
    with open(fonts, "w") as file:
        file.write('<?xml version="1.0"?><fontconfig><cachedir>%s/cache</cachedir></fontconfig>' % work)
    said, _, _, _ = run_and_close(dpy, game, environment(home, FONTCONFIG_FILE=fonts), window_wait=5)
    time.sleep(3)  # a relaunched instance, if any
    for pid in relaunched(game, home):
        os.kill(pid, signal.SIGKILL)
    made = []
    for folder, folders, files in os.walk(home):
        for name in folders + files:
            path = os.path.join(folder, name)
            made.append(f"{os.path.relpath(path, home)} ({'root' if os.stat(path).st_uid == 0 else os.stat(path).st_uid})")
    return ", ".join(made) if made else "nothing made"


def relaunched(game, home):
    """The instances of this game started with this home, by process id."""
    found = []
    for entry in os.listdir("/proc"):
        try:
            if entry.isdigit() and os.readlink(f"/proc/{entry}/exe") == game and \
                    f"HOME={home}".encode() in open(f"/proc/{entry}/environ", "rb").read().split(b"\0"):
                found.append(int(entry))
        except OSError:
            pass
    return found


def tmpdir_attack(kind):
    def attack(dpy, game, work):
        home = home_for(work, b"[setting]\nlanf=1\nplayer=1\nitem=3\n", owner=PLAYER)
        tmp = os.path.join(work, "tmp")
        subprocess.run(["umount", "-l", tmp], stderr=subprocess.DEVNULL, check=False)
        shutil.rmtree(tmp, ignore_errors=True)
        if os.path.isfile(tmp):
            os.remove(tmp)
        if kind == "a file":
            open(tmp, "w").write("x")
        elif kind == "read-only":
            os.makedirs(tmp)
            os.chmod(tmp, 0o555)
        elif kind == "full":
            os.makedirs(tmp)
            subprocess.run(["mount", "-t", "tmpfs", "-o", "size=8k,mode=1777", "tmpfs", tmp], check=True)
            subprocess.run(["setpriv", f"--reuid={PLAYER}", f"--regid={PLAYER}", "--clear-groups",
                            "sh", "-c", f"cat /dev/zero > {tmp}/filler"], stderr=subprocess.DEVNULL, check=False)
        try:
            def two_players(window):
                # The two-player picture, Image13, on the setup screen.
                origin = window.translate_coords(dpy.screen().root, 0, 0)
                subprocess.run(["xdotool", "mousemove", str(-origin.x + (1725 + 375 - 15) // 15),
                                str(-origin.y + (265 + 435) // 15), "click", "1"], check=True)
                time.sleep(0.5)
            run_and_close(dpy, game, environment(home, TMPDIR=tmp), two_players, user=PLAYER)
            saved = settings_of(home) or b""
            return "saved" if b"player=2" in saved else "not saved"
        finally:
            if kind == "full":
                subprocess.run(["umount", "-l", tmp], check=False)
    return attack


def old_copies(dpy, game, work):
    home = home_for(work, b"[setting]\nlanf=1\nplayer=1\nitem=3\n")
    tmp = os.path.join(work, "tmp")
    shutil.rmtree(tmp, ignore_errors=True)
    for name in ("Quorindale-a1B2c3", "Quorindale-d4E5f6"):
        os.makedirs(f"{tmp}/{name}")
        open(f"{tmp}/{name}/copy.ini", "w").write("[setting]\n")
        os.utime(f"{tmp}/{name}", (time.time() - 3600, time.time() - 3600))
    run_and_close(dpy, game, environment(home, TMPDIR=tmp))
    left = [name for name in os.listdir(tmp) if name.startswith("Quorindale-")]
    return f"{len(left)} of 2 left"


def no_display(case):
    def attack(dpy, game, work):
        env = environment(work, XDG_RUNTIME_DIR=work)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"):
            env.pop(name, None)
        env.update(case)
        result = subprocess.run(["sh", "-c", 'ulimit -c 0; exec "$0"', game], env=env, capture_output=True,
                                timeout=60)
        status = result.returncode
        lines = len(result.stderr.decode(errors="replace").strip().splitlines())
        shown = f"signal {-status}" if status < 0 else f"status {status}"
        if status > 128:
            shown = f"signal {status - 128}"
        return f"{shown}, {lines} line{'s' if lines != 1 else ''} on stderr"
    return attack


def settings_attack(contents, what):
    def attack(dpy, game, work):
        home = home_for(work, contents)
        folder = f"{home}/.config/Quorindale"
        said, status, shown, closed = run_and_close(dpy, game, environment(home))
        aside = any(name.startswith("Quorindale.ini.unreadable") for name in os.listdir(folder))
        if what == "aside":
            return "set aside" if aside else "rewritten: " + repr(settings_of(home)[:24])[2:-1]
        if what == "junk":
            lines = (settings_of(home) or b"").decode(errors="replace").splitlines()
            junk = [line for line in lines if line.startswith(("=", "/", "\\"))]
            return ", ".join(f"`{line}`" for line in junk) if junk else "gone"
        if what == "next start":
            run_and_close(dpy, game, environment(home))
            aside = any(name.startswith("Quorindale.ini.unreadable") for name in os.listdir(folder))
            return "the next start sets it aside" if aside else "read back by the next start"
        return f"start {shown:.1f} s, close {closed:.1f} s"
    return attack


def lanf_answers(dpy, game, work):
    """`[Setting] lanf=0` beside `[setting] LANF=1`: the display check shown
    or not, over five starts (its panel covers the window's top left)."""
    answers = []
    for _ in range(8):
        home = home_for(work, b"[Setting]\nlanf=0\nplayer=1\n[setting]\nLANF=1\nitem=3\n")
        process = subprocess.Popen([game], env=environment(home), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            window = game_window(dpy, process.pid)
            time.sleep(1.5)
            # The setup screen's Enter starts a game; the display check's
            # answers yes and saves lanf=1 in the game's own spelling.
            subprocess.run(["xdotool", "key", "Return"], check=True)
            time.sleep(1)
        finally:
            process.kill()
            process.wait()
        answers.append("check" if b"\nlanf=1" in (settings_of(home) or b"") else "setup")
    return ", ".join(f"{answers.count(a)}x {a}" for a in sorted(set(answers)))


def version_to(shell):
    def attack(dpy, game, work):
        result = subprocess.run(["sh", "-c", shell, game], capture_output=True, timeout=30)
        return f"status {result.returncode}"
    return attack


def variant_file():
    """About 53 KB: a picture kept as a QSettings variant (a QImage, PNG
    inside) in a key the game does not know, written as QSettings writes
    it. The picture is 5600x5600 one-bit pixels, all black: small on
    disk, large once decoded, and again to encode."""
    import struct
    import zlib
    side = 5600
    packer = zlib.compressobj(9)
    row = b"\0" + bytes(side // 8)
    pixels = b"".join(packer.compress(row) for _ in range(side)) + packer.flush()

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 1, 0, 0, 0, 0))
           + chunk(b"IDAT", pixels) + chunk(b"IEND", b""))
    # The variant's stream: the type (QImage, 70), an image that is not null, the PNG.
    stream = struct.pack(">II", 70, 1) + png
    text, after_hex = [], False
    for byte in stream:
        char = chr(byte)
        if 0x20 <= byte < 0x7f and char not in '\\"' and not (after_hex and char in "0123456789abcdefABCDEF"):
            text.append(char)
            after_hex = False
        else:
            text.append(f"\\x{byte:x}")
            after_hex = True
    return ('[setting]\nlanf=1\nplayer=1\nitem=3\n[images]\npicture="@Variant(' + "".join(text) + ')"\n').encode()


ATTACKS = [
    ("Typed «سلام» into the word box with «س» selected in another program", typed_with_selection),
    ("Root with a player's HOME: the player's 600 settings after a close", root_with_players_settings),
    ("Root with a player's bare HOME, the system without the face: what was made", root_with_bare_home),
    ("TMPDIR missing, as an ordinary user: a close's save", tmpdir_attack("missing")),
    ("TMPDIR a file, as an ordinary user: a close's save", tmpdir_attack("a file")),
    ("TMPDIR read-only, as an ordinary user: a close's save", tmpdir_attack("read-only")),
    ("TMPDIR full, as an ordinary user: a close's save", tmpdir_attack("full")),
    ("Two `Quorindale-XXXXXX/copy.ini` left an hour ago, after a start", old_copies),
    ("No DISPLAY, no WAYLAND_DISPLAY", no_display({})),
    ("DISPLAY=:97, no server there", no_display({"DISPLAY": ":97"})),
    ("QT_QPA_PLATFORM=wayland, no compositor", no_display({"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "wayland-97"})),
    (f"{len(variant_file()) // 1000} KB settings file with a `@Variant` picture in an unknown key",
     settings_attack(variant_file(), "time")),
    ("UTF-16 settings file", settings_attack("[setting]\nlanf=1\nplayer=2\n".encode("utf-16"), "aside")),
    ("Settings file holding a byte-order mark alone", settings_attack(b"\xef\xbb\xbf", "aside")),
    ("Junk keys (`=1`, `/=2`) beside the game's: those lines after a close", settings_attack(b"[setting]\nlanf=1\n=1\n/=2\n", "junk")),
    ("`[Setting] lanf=0` beside `[setting] LANF=1`, eight starts", lanf_answers),
    ("`--version` to /dev/full", version_to('exec "$0" --version >/dev/full')),
    ("`--help` with stdout closed", version_to('exec "$0" --help >&-')),
]


def weston_figures(game):
    """The Wayland clipboard attacks, as the weston test measures them."""
    result = subprocess.run(["bash", os.path.join(HERE, "..", "tests", "wayland", "run.sh"), game],
                            capture_output=True, text=True, timeout=600)
    stopped = re.search(r"stopped wl-copy.*held the next key (\d+) ms", result.stdout)
    large = re.search(r"12 MB offer.*held the next key (\d+) ms", result.stdout)
    return [f"{stopped.group(1)} ms" if stopped else "not measured",
            f"{large.group(1)} ms" if large else "not measured"]


def main():
    games = [os.path.abspath(game) for game in sys.argv[1:]]
    dpy = display.Display()
    subprocess.run(["setxkbmap", "-layout", "ir"], check=True)
    rows = []
    with tempfile.TemporaryDirectory() as work:
        os.chmod(work, 0o755)
        for name, attack in ATTACKS:
            if os.environ.get("ONLY", "") not in name:
                continue
            results = []
            for game in games:
                try:
                    results.append(attack(dpy, game, work))
                except Exception as error:  # the attack itself went wrong: say so in the table
                    results.append(f"error: {error}")
            rows.append((name, results))
            print(f"{name}: " + " | ".join(results), file=sys.stderr)
    if os.environ.get("WESTON") == "1" and not os.environ.get("ONLY"):
        figures = [weston_figures(game) for game in games]
        rows.append(("Weston: Shift+Insert with a stopped `wl-copy` owner, the next key held",
                     [f[0] for f in figures]))
        rows.append(("Weston: Shift+Insert of a 12 MB offer, the next key held", [f[1] for f in figures]))
    print("| Attack | " + " | ".join(os.environ.get("NAMES", " ".join(games)).split()) + " |")
    print("|---|" + "---|" * len(games))
    for name, results in rows:
        print(f"| {name} | " + " | ".join(results) + " |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
