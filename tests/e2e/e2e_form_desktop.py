#!/usr/bin/env python3
"""The main window and its dialogs on a desktop: openbox, the fonts and Qt's
translations that setup.sh installs, the real program under Xvfb.

- 16 balls clicked: all 16 numbers are drawn inside the selection line, not
  cut at its right edge (the line's font has Arial's widths);
- the random pick with "45" typed as the highest number and "17" as the count
  replaces the 16 hand-picked numbers with 16 others, some above 20;
- the save dialog opens, and saving over an existing file asks over the still
  open dialog; "no" (the default) keeps the dialog.

With --shots DIR it leaves screenshots of these moments in DIR.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_e2e import (Display, Program, Screen, WindowManager, ball_centre, fail, log, main,  # noqa: E402
                     prepare_folder, wait_for)

LABEL_SEL = (16 + 8, 315 + 32, 401, 20)     # the selection line in the form
NAVY = (0, 0, 128)
HAND_PICKED = list(range(25, 41))


def close_to(colour, target, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, target))


# --- windows under a window manager -------------------------------------------

def find_windows(display, title):
    """The viewable windows called `title`: [(id, title, x, y, w, h)]."""
    out = display.run("xdotool", "search", "--onlyvisible", "--name", f"^{title}$")
    windows = []
    for wid in out.split():
        shell = display.run("xdotool", "getwindowgeometry", "--shell", wid)
        values = dict(line.split("=", 1) for line in shell.splitlines() if "=" in line)
        try:
            windows.append((wid, title, int(values["X"]), int(values["Y"]), int(values["WIDTH"]),
                            int(values["HEIGHT"])))
        except (KeyError, ValueError):
            continue
    return windows


def find_window(display, title):
    return next(iter(find_windows(display, title)), None)


def main_window(display):
    """The main form (the shadow window bears the same title, 32 pixels larger)."""
    return next((w for w in find_windows(display, "Quorbel") if (w[4], w[5]) == (630, 460)), None)


# --- the scenario -------------------------------------------------------------

def selection_line_extent(display, form):
    """Leftmost and rightmost columns of navy text inside the selection line."""
    screen = Screen(display)
    left, top, width, height = LABEL_SEL
    columns = [x for x in range(width)
               if any(close_to(screen.pixel(form[2] + left + x, form[3] + top + y), NAVY) for y in range(height))]
    return (columns[0], columns[-1]) if columns else None


def red_numbered_balls(display, form):
    """The numbers whose balls show a red number."""
    screen = Screen(display)
    found = []
    for n in range(1, 41):
        cx, cy = ball_centre(form, n)
        reds = sum(1 for dx in range(-8, 9) for dy in range(-5, 6)
                   if (lambda c: c[0] > 170 and c[1] < 90 and c[2] < 90)(screen.pixel(cx + dx, cy + dy)))
        if reds > 10:
            found.append(n)
    return found


def shoot(display, shots, name):
    if shots:
        time.sleep(1.0)  # a settled picture; only when screenshots are asked for, nothing waits on it
        path = os.path.join(shots, name)
        Screen(display).save_png(path)
        log("screenshot", path)


def desktop_scenario(display, args, root):
    folder = prepare_folder(root, "desktop", args.quorbel, open(args.gs, "rb").read())
    with Program(display, folder, None) as program:
        form = wait_for("the main window", lambda: main_window(display), timeout=60)
        log("window", form)

        # 16 numbers on the selection line, the last one inside the line.
        for n in HAND_PICKED:
            display.click(*ball_centre(form, n))
        extent = wait_for("16 numbers on the selection line",
                          lambda: (lambda e: e if e and e[1] > 360 else None)(selection_line_extent(display, form)))
        shoot(display, args.shots, "form-board-16.png")
        if extent[1] >= LABEL_SEL[2] - 2:
            fail(f"the selection line's text runs into its right edge (columns {extent}): numbers are cut")
        log(f"selection line text spans columns {extent[0]}..{extent[1]} of {LABEL_SEL[2]}")
        wait_for("the 16 hand-picked balls marked", lambda: red_numbered_balls(display, form) == HAND_PICKED)

        # The random pick: "45" and "17" typed, then Enter. It replaces the hand-picked
        # numbers: until the board differs from them, the pick has not happened.
        display.click(form[2] + 16 + 45, form[3] + 380 + 33)
        dialog = wait_for("the count dialog", lambda: find_window(display, "号码数量"))
        display.key(dialog[0], "ctrl+a")
        display.type(dialog[0], "45")
        display.key(dialog[0], "Tab")
        display.type(dialog[0], "17")
        shoot(display, args.shots, "form-random-pick-45-17.png")
        display.key(dialog[0], "Return")
        wait_for("the count dialog to close", lambda: find_window(display, "号码数量") is None)
        picked = wait_for("16 picked balls other than the hand-picked ones", lambda: (
            lambda r: r if len(r) == 16 and r != HAND_PICKED else None)(red_numbered_balls(display, form)), timeout=30)
        if max(picked) <= 20:
            fail(f"the pick with 45 and 17 typed marked {picked}: expected 16 numbers up to 40")
        log("picked", picked)

        # The save dialog, then the question over it for an existing file.
        existing = os.path.join(folder, "old.txt")
        with open(existing, "w") as f:
            f.write("kept\n")
        display.click(form[2] + 548 + 32, form[3] + 128 + 10)
        save = wait_for("the save dialog", lambda: find_window(display, "保存"))
        shoot(display, args.shots, "form-save-dialog.png")
        display.type(save[0], existing)
        display.key(save[0], "Return")
        question = wait_for("the overwrite question", lambda: find_window(display, "确认另存为"))
        if not find_window(display, "保存"):
            fail("the save dialog closed before the overwrite question was asked")
        shoot(display, args.shots, "form-overwrite-question.png")
        display.key(question[0], "Return")   # "否", the default
        wait_for("the question to close", lambda: find_window(display, "确认另存为") is None)
        if not find_window(display, "保存"):
            fail("\"no\" closed the save dialog")
        if open(existing).read() != "kept\n":
            fail("\"no\" replaced the file")
        display.key(save[0], "Escape")
        wait_for("the save dialog to close", lambda: find_window(display, "保存") is None)
        log("save dialog: the question was asked over it and \"no\" kept it open")


def run(args, root):
    with Display(evidence=args.work, label="openbox") as display, WindowManager(display, "openbox"):
        desktop_scenario(display, args, root)


if __name__ == "__main__":
    main(__doc__, run)
