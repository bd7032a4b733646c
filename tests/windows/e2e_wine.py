#!/usr/bin/env python3
"""Drives the real quorbel.exe under Wine in Xvfb, with xcompmgr -n blending the
layered shadow window.

The program runs as a portable copy (the deployed folder copied into a scratch
folder) in a fresh 64-bit Wine prefix, against an advertisement server on
127.0.0.1 that serves a list with a home-page entry and a JPEG picture. The
script checks that:
- the main window opens at 630 x 460, with the shadow, a window 32 pixels larger,
  16 pixels up and left, directly below it;
- the strip fetches the list and the picture (kept in "Sup" beside the exe) and
  shows the picture;
- nine clicked balls give the bets of the formula, saved through the Chinese
  save dialog byte for byte;
- the check dialog reads a draw and reports it;
- a drag with the mouse moves the window and the shadow follows, still directly
  below it;
- a click on the home-page label opens the start-page dialog, whose "确定"
  writes the value "Start Page" and nothing else in the user's registry;
- the close button ends the program with exit code 0.

With --installed WINDOWS_PATH UNIX_PATH (an installed quorbel.exe) it runs that
program instead, in the Wine prefix of the environment (WINEPREFIX), and checks
that it keeps its cache under %LOCALAPPDATA%\\Quorbel and writes nothing in its
own folder.

Screenshots of the moments go to --shots (by default the work folder).
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from run_e2e import (FORM_H, FORM_W, SHADOW_H, SHADOW_W, Display, LocalServer, ball_centre,  # noqa: E402
                     expected_bets, fail, log, read_formula, save_evidence, wait_for)

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
SELECTION = [5, 12, 3, 25, 31, 40, 17, 8, 22]
HOME_PAGE = "http://127.0.0.1/quorbel-home"
PICTURE_COLOUR = (40, 200, 60)
REGISTRY_KEY = r"HKCU\Software\Microsoft\Internet Explorer\Main"


# --- the advertisement server --------------------------------------------------------

def ad_server(picture):
    """Serves the list (a home-page text entry and a picture entry) and the JPEG picture."""
    body = "\r\n".join([
        "wine-e2e-1|7|",
        "*", "3", "设为主页", "赞助作者", HOME_PAGE,
        "*", "2", "strip.jpg|http://127.0.0.1:{port}/pics/strip.jpg", "图片广告", "http://127.0.0.1/target",
        "$",
    ]) + "\r\n"

    def answer(server, path):
        if path == "/AD/AD002.txt":
            return body.replace("{port}", str(server.port)).encode("gbk")
        return picture if path == "/pics/strip.jpg" else None
    return LocalServer(answer)


def make_picture(folder):
    """A 160 x 40 JPEG of one colour, made with ImageMagick."""
    path = os.path.join(folder, "strip.jpg")
    colour = "rgb({},{},{})".format(*PICTURE_COLOUR)
    subprocess.run(["convert", "-size", "160x40", f"xc:{colour}", "-quality", "95", path], check=True, timeout=60)
    return open(path, "rb").read()


# --- Wine -------------------------------------------------------------------------------

class Wine:
    """A Wine prefix: made fresh in `prefix` unless `existing` is true."""

    def __init__(self, display, prefix, home, existing=False):
        self.display = display
        self.env = display.env()
        self.env.pop("QT_QPA_PLATFORM")   # Qt's own Windows platform
        self.env.update(WINEPREFIX=prefix, WINEARCH="win64", WINEDEBUG="-all", WINELOADER=WINE, HOME=home,
                        WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d")
        os.makedirs(home, exist_ok=True)
        if not existing:
            started = time.monotonic()
            self.run("wineboot", "-i")
            self.wait()
            log(f"fresh Wine prefix in {time.monotonic() - started:.1f} s")

    def run(self, *args, check=True):
        out = subprocess.run([WINE, *args], env=self.env, capture_output=True, timeout=300)
        if check and out.returncode != 0:
            fail(f"wine {' '.join(args)} exited with {out.returncode}: {out.stderr.decode(errors='replace')}")
        return out.stdout.decode("utf-8", errors="replace").replace("\r", "")

    def wait(self):
        subprocess.run([WINESERVER, "-w"], env=self.env, timeout=120, check=True)

    def unix_path(self, windows_path):
        return os.path.realpath(self.run("winepath", "-u", windows_path).strip())

    def windows_variable(self, name):
        return self.run("cmd", "/c", "echo", f"%{name}%").strip()

    def export_user_registry(self, path):
        """The whole of HKEY_CURRENT_USER, as text lines."""
        self.run("reg", "export", "HKCU", self.run("winepath", "-w", path).strip(), "/y")
        return open(path, encoding="utf-16").read().splitlines()

    def kill(self):
        subprocess.run([WINESERVER, "-k"], env=self.env, timeout=60)


class WineProgram:
    """quorbel.exe under Wine. Used in a `with` block, a failure leaves its evidence."""

    def __init__(self, wine, exe, server, log_path):
        self.display = wine.display
        env = dict(wine.env)
        env["QUORBEL_AD_SERVER"] = f"http://127.0.0.1:{server.port}"
        self.log_path = log_path
        with open(log_path, "wb") as out:
            self.proc = subprocess.Popen([WINE, exe], cwd=os.path.dirname(exe), env=env, stdout=out,
                                         stderr=subprocess.STDOUT)

    def __enter__(self):
        return self

    def __exit__(self, kind, error, trace):
        if error is not None:
            save_evidence(self.display, error, self)
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()

    def form(self):
        return next((w for w in self.display.top_windows() if w[1] == "Quorbel" and w[4:6] == (FORM_W, FORM_H)),
                    None)

    def window(self, title):
        return next((w for w in self.display.top_windows() if w[1] == title), None)

    def close_by_button(self):
        form = self.form()
        self.display.click(form[2] + 571 + 28, form[3] + 1 + 13)
        try:
            return self.proc.wait(60)
        except subprocess.TimeoutExpired:
            fail("the program did not end after its close button was clicked")


# --- checks -----------------------------------------------------------------------------

def shadow_below(display, form):
    """The shadow window when it stands directly below `form`, 16 pixels up and left."""
    windows = display.top_windows()
    ids = [w[0] for w in windows]
    if form[0] not in ids:
        return None
    index = ids.index(form[0])
    below = windows[index + 1] if index + 1 < len(windows) else None
    if below and below[2:6] == (form[2] - 16, form[3] - 16, SHADOW_W, SHADOW_H):
        return below
    return None


def close_to(colour, target, tolerance=24):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, target))


def picture_shown(display, form):
    """The strip's picture: its panel's inside (from 451, 60 at most 168 x 46) holds the
    picture's colour."""
    pixel = composited_pixels(display)
    hits = sum(1 for x in range(470, 600, 10) for y in (72, 80, 88)
               if close_to(pixel(form[2] + x, form[3] + y), PICTURE_COLOUR))
    return hits >= 30


def composited_pixels(display):
    """What a compositor shows: xwd reads the windows' own pixels (the layered window's
    unblended ones), ImageMagick's import the screen. Returns (width, pixel(x, y))."""
    raw = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=display.env(),
                         capture_output=True, timeout=60, check=True).stdout
    fields, pos = [], 0
    while len(fields) < 4:   # P6, width, height, maximum, each followed by one blank
        end = pos
        while raw[end:end + 1] not in (b" ", b"\n"):
            end += 1
        fields.append(raw[pos:end])
        pos = end + 1
    width = int(fields[1])
    data = raw[pos:]
    return lambda x, y: tuple(data[3 * (y * width + x):3 * (y * width + x) + 3])


def shadow_edge(display, form):
    """The screen along a line from the form's right edge outwards, halfway down: the
    shadow's soft edge when a compositor blends the layered window."""
    pixel = composited_pixels(display)
    y = form[3] + FORM_H // 2
    return [pixel(form[2] + FORM_W + k, y) for k in range(0, 24)]


def shadow_blends(edge):
    """Darkest next to the form, fading outwards to the bare desktop in several steps."""
    brightness = [sum(p) for p in edge]
    fading = all(a <= b for a, b in zip(brightness, brightness[1:]))
    return fading and brightness[-1] - brightness[0] >= 60 and len(set(brightness)) >= 5


def shoot(display, shots, name, box):
    """A screenshot of `box` (x, y, w, h) as the compositor shows it."""
    path = os.path.join(shots, name)
    x, y, w, h = box
    subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", path], env=display.env(),
                   capture_output=True, timeout=60, check=True)
    log("screenshot", path)


def wheel_and_save(display, program, form, folder, exe_folder, shots):
    for n in SELECTION:
        display.click(*ball_centre(form, n))
    display.click(form[2] + 342 + 45, form[3] + 380 + 33)                 # 生成投注组合
    rows = read_formula(os.path.join(exe_folder, "GS.spt"), "选9中7保6")
    if not rows:
        fail("the deployed GS.spt has no 选9中7保6")
    expected = "".join(line + "\r\n" for line in expected_bets(rows, SELECTION)).encode("gbk")
    shoot(display, shots, "wine-selection.png", (form[2] - 16, form[3] - 16, SHADOW_W, SHADOW_H))

    out_path = os.path.join(folder, "bets.txt")
    display.click(form[2] + 548 + 32, form[3] + 128 + 10)                 # 保存
    dialog = wait_for("the save dialog", lambda: program.window("保存"), timeout=30)
    # Qt maps a dialog first and centres it over its parent a moment later.
    dialog = wait_for("the save dialog over the form", lambda: (lambda d: d if d and d[2] > form[2] - 200 else None)(
        program.window("保存")), timeout=30)
    shoot(display, shots, "wine-save-dialog.png", dialog[2:6])
    # The drive Z: is the Unix root under Wine.
    display.type(dialog[0], "Z:" + out_path.replace("/", "\\"))
    display.key(dialog[0], "Return")
    wait_for("the saved file", lambda: os.path.exists(out_path) and os.path.getsize(out_path) >= len(expected),
             timeout=30)
    saved = open(out_path, "rb").read()
    if saved != expected:
        fail(f"saved bets differ:\n{saved!r}\nexpected\n{expected!r}")
    log(f"saved the {len(rows)} bets of 选9中7保6 byte for byte")
    return rows


def draw_check(display, program, form, shots, rows):
    """Opens 对奖… from the bet list's context menu, checks a draw that one bet holds in
    full, and leaves a screenshot of the answer."""
    bet = sorted(SELECTION[p - 1] for p in rows[0])
    draw = " ".join(f"{n:02d}" for n in bet)
    before = {w[0] for w in display.top_windows()}
    display.click(form[2] + 440 + 80, form[3] + 150 + 120, button=3)
    wait_for("the bet list's context menu", lambda: next(
        (w for w in display.top_windows() if w[0] not in before), None), timeout=30)
    # From the bottom: 奖金设置…, 开奖记录与统计…, 奖金分析…, 中奖分析…, 对奖….
    display.run("xdotool", "key", *["Up"] * 5, "Return")
    dialog = wait_for("the check dialog over the form", lambda: (lambda d: d if d and d[2] > form[2] - 200 else None)(
        program.window("对奖")), timeout=30)
    display.type(dialog[0], draw)
    display.key(dialog[0], "Return")                                      # 对奖, the default button
    # 复制结果 puts the result on the clipboard, which Wine shares with X.
    display.click_in(dialog[0], 392 + 37, 427 + 11)
    result = wait_for("the copied result", lambda: (lambda text: text if "中奖统计" in text else None)(
        clipboard(display)), timeout=30)
    if f"开奖号码：{draw}" not in result or not any(
            line.split() == ["中", "7", "个", "0", "1", "1"] for line in result.splitlines()):
        fail(f"the result does not show one bet holding all of {draw}:\n{result}")
    shoot(display, shots, "wine-check-dialog.png", dialog[2:6])
    display.key(dialog[0], "Escape")
    wait_for("the check dialog to close", lambda: program.window("对奖") is None, timeout=30)
    log(f"checked the bets against {draw}: one bet holds all seven")


def clipboard(display):
    out = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=display.env(), capture_output=True,
                         timeout=10)
    return out.stdout.decode("utf-8", errors="replace").replace("\r", "") if out.returncode == 0 else ""


def move_by_drag(display, program, form):
    """Drags the form by its strip with the left button, 100 right and 60 down, and
    returns the form where it stands after the release."""
    x, y = form[2] + 300, form[3] + 15
    display.run("xdotool", "mousemove", str(x), str(y), "mousedown", "1")
    x, y = x + 100, y + 60

    def moved():
        current = program.form()
        if current and current[2:4] == (form[2] + 100, form[3] + 60):
            return current
        # The move loop starts some time after the press and follows motion from
        # then on: a hand never holds still.
        display.run("xdotool", "mousemove", str(x + 1), str(y), "mousemove", str(x), str(y))
        return None
    try:
        return wait_for("the form moved by the drag", moved, timeout=30)
    finally:
        display.run("xdotool", "mouseup", "1")


def start_page(display, wine, program, form, shots, work):
    before = wine.export_user_registry(os.path.join(work, "hkcu-before.reg"))
    wait_for("the home-page label", lambda: label_shown(display, form), timeout=30)
    display.click(form[2] + 610, form[3] + 47)                            # LabelAD, right-aligned at 619
    dialog = wait_for("the start-page dialog", lambda: program.window("赞助软件作者"), timeout=30)
    dialog = wait_for("the start-page dialog over its place", lambda: (lambda d: d if d and d[2] > 0 else None)(
        program.window("赞助软件作者")), timeout=30)
    shoot(display, shots, "wine-start-page.png", dialog[2:6])
    display.key(dialog[0], "Return")                                      # 确定(&O), the default
    wait_for("the start-page dialog to close", lambda: program.window("赞助软件作者") is None, timeout=30)
    value = wine.run("reg", "query", REGISTRY_KEY, "/v", "Start Page", check=False)
    if HOME_PAGE not in value:
        fail(f"the registry's Start Page is not {HOME_PAGE}:\n{value}")
    after = wine.export_user_registry(os.path.join(work, "hkcu-after.reg"))
    added = sorted(set(after) - set(before))
    removed = sorted(set(before) - set(after))
    if added != [f'"Start Page"="{HOME_PAGE}"'] or any("Start Page" not in line for line in removed):
        fail(f"the registry changed beyond the start page:\n+ {added}\n- {removed}")
    log(f"the start page is now {HOME_PAGE}; nothing else in HKEY_CURRENT_USER changed")


def label_shown(display, form):
    """White underlined text of LabelAD in the strip (x 560 to 619, y 41 to 53)."""
    pixel = composited_pixels(display)
    white = sum(1 for x in range(560, 620) for y in range(38, 58)
                if min(pixel(form[2] + x, form[3] + y)) > 220)
    return white > 20


# --- the scenarios ---------------------------------------------------------------------

def portable(args, root):
    shots = args.shots or args.work
    with Display(evidence=args.work, label="wine") as display:
        compositor = subprocess.Popen(["xcompmgr", "-n"], env=display.env(), stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
        wine = None
        server = ad_server(make_picture(root))
        try:
            wine = Wine(display, os.path.join(root, "prefix"), os.path.join(root, "home"))
            folder = os.path.join(root, "Quorbel")
            shutil.copytree(args.deploy, folder)
            exe = os.path.join(folder, "quorbel.exe")
            with WineProgram(wine, exe, server, os.path.join(args.work, "wine-quorbel.log")) as program:
                form = wait_for("the main window at 630 x 460", program.form, timeout=60)
                log("window", form)
                shadow = wait_for("the shadow directly below the form", lambda: shadow_below(display, form),
                                  timeout=30)
                log("shadow", shadow)

                wait_for("the list and the picture fetched from 127.0.0.1",
                         lambda: {"/AD/AD002.txt", "/pics/strip.jpg"} <= set(server.requests), timeout=30)
                picture = os.path.join(folder, "Sup", "strip.jpg")
                wait_for("the picture in Sup beside the exe", lambda: os.path.exists(picture), timeout=30)
                wait_for("the picture in the strip", lambda: picture_shown(display, form), timeout=30)
                log("the strip shows the picture fetched from the test server")

                rows = wheel_and_save(display, program, form, root, folder, shots)
                draw_check(display, program, form, shots, rows)

                moved = move_by_drag(display, program, form)
                shadow = wait_for("the shadow following the form", lambda: shadow_below(display, moved),
                                  timeout=30)
                log("moved to", moved[2:4], "shadow at", shadow[2:4])
                edge = []

                def blended():
                    edge[:] = shadow_edge(display, moved)
                    return shadow_blends(edge)
                try:
                    wait_for("the shadow blended over the desktop", blended, timeout=30)
                finally:
                    log("the screen from the form's right edge outwards:", edge)
                shoot(display, shots, "wine-shadow.png", (moved[2] - 40, moved[3] - 40, SHADOW_W + 48,
                                                          SHADOW_H + 48))
                form = moved

                start_page(display, wine, program, form, shots, args.work)

                code = program.close_by_button()
                if code != 0:
                    fail(f"the program ended with {code}")
                log("closed by its button, exit code 0")
        finally:
            server.close()
            if wine:
                wine.kill()
            compositor.terminate()
            compositor.wait(10)


def installed(args, root):
    """The installed program in the environment's prefix: its cache goes to %LOCALAPPDATA%."""
    exe = os.path.realpath(args.installed[1])
    program_folder = os.path.dirname(exe)
    before = sorted(os.listdir(program_folder))
    with Display(evidence=args.work, label="installed") as display:
        server = ad_server(make_picture(root))
        wine = Wine(display, os.environ["WINEPREFIX"], os.environ.get("HOME", root), existing=True)
        try:
            cache = wine.unix_path(wine.windows_variable("LOCALAPPDATA") + "\\Quorbel\\Sup")
            with WineProgram(wine, exe, server, os.path.join(args.work, "wine-installed.log")) as program:
                form = wait_for("the installed program's window", program.form, timeout=60)
                wait_for("the picture in %LOCALAPPDATA%\\Quorbel\\Sup",
                         lambda: os.path.exists(os.path.join(cache, "strip.jpg")), timeout=30)
                wait_for("the picture in the strip", lambda: picture_shown(display, form), timeout=30)
                code = program.close_by_button()
                if code != 0:
                    fail(f"the installed program ended with {code}")
            listed = open(os.path.join(cache, "Ad.his"), "rb").read()
            if not listed.startswith(b"wine-e2e-1|7|"):
                fail(f"{cache}/Ad.his does not hold the served list: {listed[:40]!r}")
            if sorted(os.listdir(program_folder)) != before:
                fail(f"the program wrote in its own folder: {sorted(set(os.listdir(program_folder)) - set(before))}")
            log(f"the installed program keeps its cache in {cache} and wrote nothing beside itself")
        finally:
            server.close()
            wine.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--deploy", help="the deployed program folder (build-windows/deploy/Quorbel)")
    parser.add_argument("--installed", nargs=2, metavar=("WINDOWS_PATH", "UNIX_PATH"),
                        help="an installed quorbel.exe, run in $WINEPREFIX")
    parser.add_argument("--work", required=True, help="scratch folder; a failure leaves its evidence here")
    parser.add_argument("--shots", help="folder for the screenshots")
    args = parser.parse_args()
    if bool(args.deploy) == bool(args.installed):
        parser.error("give --deploy or --installed")
    os.makedirs(args.work, exist_ok=True)
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    root = tempfile.mkdtemp(dir=args.work)
    try:
        (portable if args.deploy else installed)(args, root)
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
