#!/usr/bin/env python3
"""Bankers, a guarantee of the whole menu and conditions in the real program under
Xvfb with openbox.

It picks 中6保5 in the rule box, marks 12 numbers and makes two of them bankers with a
right click, opens the conditions dialog from the board's context menu and sets 和值
100-180 and 奇数个数 2-5 (the proven way, the default), generates (the wheel is built on
the spot and proven by the program), and saves the bets. The saved file is then checked
here by brute force over every draw of the promise, with the conditions worked out from
their definitions, and by `quorbel-wheels verify-bets`. The conditions must have been
kept in the settings store for the next run.

With --shots DIR it leaves screenshots of the board with bankers under the conditions
dialog, and of the window with the bets and their promise.
"""

import itertools
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_e2e import (Display, Program, Screen, WindowManager, ball_centre, fail, log, main,  # noqa: E402
                     prepare_folder, wait_for)
from e2e_form_desktop import find_window, main_window  # noqa: E402

SELECTION = [1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 34]
BANKERS = [7, 22]
MATCH, KEEP = 6, 5                  # 中6保5: the rule box's fifth item
RULE_INDEX = 4
SUM_RANGE, ODD_RANGE = (100, 180), (2, 5)
ROW_TOP, ROW_HEIGHT = 32, 28        # the conditions dialog's rows: 和值 first, 奇数个数 second
DIALOG_W, DIALOG_H = 540, 544
MEMO = (440, 150, 173, 298)


def memo_has_text(display, form):
    """Whether the bet list shows dark text in its upper part (it is empty at start)."""
    screen = Screen(display)
    x0, y0 = form[2] + MEMO[0] + 4, form[3] + MEMO[1] + 3
    dark = sum(1 for x in range(x0, x0 + 140) for y in range(y0, y0 + 14)
               if sum(screen.pixel(x, y)) < 200)
    return dark > 20


def passes(draw):
    return SUM_RANGE[0] <= sum(draw) <= SUM_RANGE[1] and ODD_RANGE[0] <= sum(n % 2 for n in draw) <= ODD_RANGE[1]


def brute_force(bets):
    """Every draw of the promise: both bankers drawn, at least MATCH of the seven among
    the selection; of those passing the conditions, each must meet a bet in KEEP."""
    for bet in bets:
        if len(bet) != 7 or len(set(bet)) != 7 or not set(bet) <= set(SELECTION) or not set(BANKERS) <= set(bet):
            fail(f"the bet {bet} is not 7 selected numbers holding the bankers")
        if not passes(bet):
            fail(f"the bet {bet} fails the conditions")
    bet_sets = [set(bet) for bet in bets]
    selected = set(SELECTION)
    others = [n for n in range(1, 41) if n not in BANKERS]
    draws = passing = 0
    for rest in itertools.combinations(others, 7 - len(BANKERS)):
        draw = set(BANKERS) | set(rest)
        if len(draw & selected) < MATCH:
            continue
        draws += 1
        if not passes(draw):
            continue
        passing += 1
        if not any(len(draw & bet) >= KEEP for bet in bet_sets):
            fail(f"the draw {sorted(draw)} passes the conditions and has no bet with {KEEP} of its numbers")
    return draws, passing


def scenario(display, args, root):
    shots = args.shots or args.work
    folder = prepare_folder(root, "guarantee", args.quorbel, open(args.gs, "rb").read())
    with Program(display, folder, None) as program:
        form = wait_for("the main window", lambda: main_window(display), timeout=60)
        # To the left of the screen: the conditions dialog goes beside it later.
        display.run("xdotool", "windowmove", "--sync", form[0], "20", str(form[3]))
        form = wait_for("the main window on the left", lambda: (
            lambda f: f if f and f[2] < 100 else None)(main_window(display)))

        # The rule: open the box and walk down to 中6保5.
        before = {w[0] for w in display.top_windows()}
        display.click(form[2] + 265 + 30, form[3] + 424 + 10)
        wait_for("the rule box's list", lambda: any(w[0] not in before for w in display.top_windows()))
        display.run("xdotool", "key", *(["Down"] * RULE_INDEX), "Return")
        wait_for("the rule box's list to close", lambda: all(w[0] in before for w in display.top_windows()))

        for n in SELECTION:
            display.click(*ball_centre(form, n))
        for n in BANKERS:
            display.click(*ball_centre(form, n), button=3)

        # The conditions dialog from the board's context menu (a corner without a ball).
        before = {w[0] for w in display.top_windows()}
        display.click(form[2] + 16 + 5, form[3] + 150 + 4, button=3)
        wait_for("the board's context menu", lambda: any(w[0] not in before for w in display.top_windows()))
        display.run("xdotool", "key", "Down", "Return")
        dialog = wait_for("the conditions dialog", lambda: find_window(display, "条件"))
        if (dialog[4], dialog[5]) != (DIALOG_W, DIALOG_H):
            fail(f"the conditions dialog is {dialog[4]} x {dialog[5]}, not {DIALOG_W} x {DIALOG_H}")
        for row, (low, high) in enumerate((SUM_RANGE, ODD_RANGE)):
            y = ROW_TOP + row * ROW_HEIGHT + 12
            display.click_in(dialog[0], 12 + 10, y)              # its check box
            for x, value in ((12 + 104 + 30, low), (12 + 192 + 30, high)):
                display.click_in(dialog[0], x, y)
                display.key(dialog[0], "ctrl+a")
                display.type(dialog[0], str(value))
        # Beside the form, so that the picture shows the bankers on the board too.
        display.run("xdotool", "windowmove", "--sync", dialog[0], str(form[2] + form[4] + 12), str(form[3]))
        dialog = wait_for("the conditions dialog beside the form", lambda: (
            lambda d: d if d and d[2] >= form[2] + form[4] else None)(find_window(display, "条件")))
        if args.shots:
            time.sleep(3.0)  # the counts settle (a screenshot only; nothing waits on it otherwise)
        left, top = min(form[2], dialog[2]), min(form[3], dialog[3])
        right = max(form[2] + form[4], dialog[2] + dialog[4])
        bottom = max(form[3] + form[5], dialog[3] + dialog[5])
        Screen(display).save_png(os.path.join(shots, "guarantee-bankers-conditions.png"),
                                 (left, top, right - left, bottom - top))
        display.click_in(dialog[0], DIALOG_W - 168 + 37, DIALOG_H - 35 + 11)   # 确定
        wait_for("the conditions dialog to close", lambda: find_window(display, "条件") is None)

        store = os.path.join(folder, "config", "Quorbel", "registry.ini")
        kept = wait_for("the conditions in the settings store", lambda: os.path.exists(store) and open(store).read())
        if "sum=100-180" not in kept or "odd=2-5" not in kept:
            fail(f"the settings store does not keep the conditions:\n{kept}")

        display.click(form[2] + 342 + 45, form[3] + 380 + 33)               # 生成投注组合
        wait_for("the bets built on the spot", lambda: memo_has_text(display, form), timeout=90)
        if args.shots:
            time.sleep(1.0)
        Screen(display).save_png(os.path.join(shots, "guarantee-promise.png"), form[2:6])

        saved = os.path.join(folder, "bets.txt")
        display.click(form[2] + 548 + 32, form[3] + 128 + 10)               # 保存
        save = wait_for("the save dialog", lambda: find_window(display, "保存"))
        display.type(save[0], saved)
        display.key(save[0], "Return")
        wait_for("the saved bets", lambda: os.path.exists(saved) and os.path.getsize(saved) > 0)
        lines = open(saved, "rb").read().decode("ascii").split("\r\n")
        if lines[-1] != "":
            fail("the saved file does not end in CR LF")
        bets = [[int(v) for v in line.split()] for line in lines[:-1]]
        draws, passing = brute_force(bets)
        log(f"{len(bets)} bets keep 中{MATCH}保{KEEP} for all {passing} passing draws of the {draws} of the promise")

        numbers = " ".join(str(n) for n in SELECTION)
        verified = subprocess.run(
            [args.wheels, "verify-bets", saved, "--numbers", numbers, "--bankers", " ".join(map(str, BANKERS)),
             "--guarantee", f"中{MATCH}保{KEEP}", "--where", "sum=100-180 odd=2-5"],
            capture_output=True, text=True, timeout=60)
        if verified.returncode != 0:
            fail(f"verify-bets refused the saved bets ({verified.returncode}):\n{verified.stdout}{verified.stderr}")
        log(verified.stdout.strip())

        # The close button; the program ends.
        form = main_window(display)
        display.click(form[2] + 571 + 28, form[3] + 1 + 13)
        try:
            program.proc.wait(15)
        except subprocess.TimeoutExpired:
            fail("the program did not end after its close button was clicked")
        if program.proc.returncode != 0:
            fail(f"the program ended with {program.proc.returncode}")


def run(args, root):
    with Display(evidence=args.work, label="guarantee") as display, WindowManager(display, "openbox"):
        scenario(display, args, root)


if __name__ == "__main__":
    main(__doc__, run, lambda parser: parser.add_argument("--wheels", required=True, help="the built quorbel-wheels"))
