#!/usr/bin/env python3
"""Checks the generated bets against a draw in the real program under Xvfb.

It generates the bets of 12 numbers, opens the bet list's context menu with a
right click, chooses "对奖…", types a draw, checks the list and copies the
result, which must match the matches counted here from the formula file; it
then opens "中奖分析…" and checks its guarantee. Both dialogs are captured as
PNG files (--shots, by default --work) for a look.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_e2e import (Display, Program, Screen, ball_centre, expected_bets, fail, log, main,  # noqa: E402
                     prepare_folder, read_formula, wait_for)

SELECTION = [5, 12, 3, 25, 31, 40, 17, 8, 22, 14, 36, 29]


def new_window(display, before):
    """A viewable top-level window that was not there before (the popup menu)."""
    return next((w for w in display.top_windows() if w[0] not in before), None)


def window_named(display, name):
    return next((w for w in display.top_windows() if w[1] == name), None)


def choose_from_bet_menu(display, form, ups, shot=None):
    """Right-clicks the bet list and picks the item `ups` places up from the bottom."""
    before = {w[0] for w in display.top_windows()}
    display.click(form[2] + 440 + 80, form[3] + 150 + 120, button=3)
    wait_for("the bet list's context menu", lambda: new_window(display, before))
    display.run("xdotool", "key", *(["Up"] * ups))
    if shot:  # the bet list with the menu beside it
        shoot(display, (None, "", form[2] + 330, form[3] + 110, 360, 350), shot)
    display.run("xdotool", "key", "Return")


def clipboard(display):
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=display.env(), capture_output=True,
                          timeout=10).stdout.decode("utf-8", errors="replace")


def copy_result(display, dialog, button_x, marker):
    """Clicks the dialog's 复制结果 until the clipboard holds `marker`, and returns it.

    A click that comes before a slow (sanitizer) build has drawn the dialog is lost, so the
    click is repeated; copying again is harmless."""
    def copied():
        display.click(dialog[2] + button_x, dialog[3] + 427 + 11)
        text = clipboard(display)
        return marker in text and text
    return wait_for("the copied result", copied, timeout=60, interval=0.5)


def shoot(display, window, path):
    Screen(display).save_png(path, window[2:6])
    log("screenshot", path)


def summary_lines(bets, basic, special):
    counts = {}
    for line in bets:
        numbers = {int(v) for v in line.split()}
        key = (len(numbers & basic), special in numbers)
        counts[key] = counts.get(key, 0) + 1
    lines = []
    for m in (7, 6, 5, 4):
        with_special, without = counts.get((m, True), 0), counts.get((m, False), 0)
        lines.append(f"中 {m} 个 {with_special:>10} {without:>11} {with_special + without:>9}")
    return lines


def draw_check(display, args, root):
    shots = args.shots or args.work
    folder = prepare_folder(root, "draw", args.quorbel, open(args.gs, "rb").read())
    with Program(display, folder, None) as program:
        form = wait_for("the main window", program.form)
        for n in SELECTION:
            display.click(*ball_centre(form, n))
        display.click(form[2] + 342 + 45, form[3] + 380 + 33)          # 生成投注组合
        bets = expected_bets(read_formula(args.gs, "选12中7保6"), SELECTION)

        # The draw: six numbers of the first bet, one selected number outside it, and the
        # first bet's seventh number as the special number.
        first = [int(v) for v in bets[0].split()]
        outside = next(n for n in SELECTION if n not in first)
        basic = set(first[:6]) | {outside}
        special = first[6]
        draw = " ".join(f"{n:02d}" for n in sorted(basic)) + f" + {special:02d}"

        choose_from_bet_menu(display, form, 2, os.path.join(shots, "bet-menu.png"))  # 对奖…
        dialog = wait_for("the check dialog", lambda: window_named(display, "对奖"))
        display.type(dialog[0], draw)
        display.key(dialog[0], "Return")                                # 对奖 is the default button
        result = copy_result(display, dialog, 392 + 37, "中奖统计")
        for line in summary_lines(bets, basic, special):
            if line not in result:
                fail(f"the result lacks {line!r}:\n{result}")
        if f"开奖号码：{draw}" not in result or f"中奖统计（共 {len(bets)} 注）" not in result:
            fail(f"the result does not name the draw and the {len(bets)} bets:\n{result}")
        log(f"checked {len(bets)} bets against {draw}")
        shoot(display, dialog, os.path.join(shots, "draw-check.png"))
        display.key(dialog[0], "Escape")
        wait_for("the check dialog to close", lambda: not window_named(display, "对奖"))

        choose_from_bet_menu(display, form, 1)                          # 中奖分析…
        analysis = wait_for("the analysis dialog", lambda: window_named(display, "中奖分析"))
        text = copy_result(display, analysis, 452 + 37, "保证")
        if "保证：中7保6，已对全部 792 种开奖逐一验证：每种开奖至少一注中 6 个" not in text:
            fail(f"the analysis does not show the proven guarantee:\n{text}")
        log("analysis shows the proven guarantee")
        shoot(display, analysis, os.path.join(shots, "win-analysis.png"))
        display.key(analysis[0], "Escape")

        program.close_by_button()
        if program.proc.returncode != 0:
            fail(f"the program ended with {program.proc.returncode}")


def run(args, root):
    with Display(evidence=args.work, label="draw-check") as display:
        draw_check(display, args, root)


if __name__ == "__main__":
    main(__doc__, run)
