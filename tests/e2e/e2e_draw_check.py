#!/usr/bin/env python3
"""Checks the generated bets against a draw in the real program under Xvfb.

It generates the bets of 12 numbers, opens the bet list's context menu with a
right click, chooses "对奖…", types a draw, pastes it again as a Chinese input
method writes it (full-width digits), checks the list and copies the
result, which must match the matches counted here from the formula file; it
then opens "中奖分析…" and checks its guarantee. Both dialogs are captured as
PNG files (--shots, by default --work) for a look.

Every step waits on a state, never on time: a dialog is used once it stands
over the form and holds the keyboard focus (without a window manager Qt maps a
dialog at the screen's corner and moves it over its parent a moment later), the
draw is checked once the field holds all of it, and a result is read once the
clipboard has changed.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_e2e import (Display, Program, Screen, ball_centre, expected_bets, fail, log, main,  # noqa: E402
                     prepare_folder, read_formula, wait_for)

SELECTION = [5, 12, 3, 25, 31, 40, 17, 8, 22, 14, 36, 29]
COPY_BUTTON_Y = 427 + 11      # 复制结果 in both dialogs, from the dialog's top
NO_TEXT = "(the clipboard is empty)"


def clipboard(display):
    out = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=display.env(), capture_output=True,
                         timeout=10)
    return out.stdout.decode("utf-8", errors="replace") if out.returncode == 0 else NO_TEXT


def set_clipboard(display, text):
    """Puts `text` on the clipboard, as a copy from another program would (xclip serves it)."""
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], env=display.env(), input=text.encode("utf-8"),
                   timeout=10, check=True)


def over_the_form(window, form):
    """Qt centres a dialog over its parent, give or take a guessed frame."""
    return all(abs((window[i] + window[i + 2] / 2) - (form[i] + form[i + 2] / 2)) <= 50 for i in (2, 3))


def ready_dialog(display, form, title):
    """The dialog called `title` once it stands over the form and has the keyboard focus."""
    dialog = next((w for w in display.top_windows() if w[1] == title), None)
    if dialog and over_the_form(dialog, form) and display.focused_window() == dialog[0]:
        return dialog
    return None


def other_dialogs(display, dialog):
    """Dialogs (message boxes) open besides `dialog`."""
    return [w for w in display.top_windows() if w[0] != dialog[0] and display.is_dialog(w[0])]


def open_from_bet_menu(display, form, ups, title, shot=None):
    """Right-clicks the bet list, picks the item `ups` places up from the bottom, and returns
    the dialog it opens, ready for input."""
    before = {w[0] for w in display.top_windows()}
    display.click(form[2] + 440 + 80, form[3] + 150 + 120, button=3)
    wait_for("the bet list's context menu", lambda: next(
        (w for w in display.top_windows() if w[0] not in before), None))
    display.run("xdotool", "key", *(["Up"] * ups))
    if shot:  # the bet list with the menu beside it
        Screen(display).save_png(shot, (form[2] + 330, form[3] + 110, 360, 350))
        log("screenshot", shot)
    display.run("xdotool", "key", "Return")
    return wait_for(f"the {title} dialog over the form, with the keyboard focus",
                    lambda: ready_dialog(display, form, title))


def copy_result(display, dialog, button_x, before):
    """Clicks the dialog's 复制结果 and returns the clipboard once it no longer holds `before`
    (an empty result pane gives an empty text)."""
    display.click_in(dialog[0], button_x, COPY_BUTTON_Y)
    return wait_for("the clipboard to change after the click on 复制结果",
                    lambda: (lambda text: [text] if text != before else None)(clipboard(display)))[0]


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

        dialog = open_from_bet_menu(display, form, 5, "对奖", os.path.join(shots, "bet-menu.png"))   # 对奖…
        display.type(dialog[0], draw)
        display.key(dialog[0], "ctrl+a", "ctrl+c")                      # the field has the focus
        typed = wait_for("the draw field's text on the clipboard (an empty field copies nothing)",
                         lambda: (lambda text: text != NO_TEXT and text)(clipboard(display)))
        if typed != draw:
            fail(f"the draw field holds {typed!r} after {draw!r} was typed")
        # The same draw as a Chinese input method writes it: full-width digits, "＋" and the
        # ideographic space, pasted over the typed one (xdotool cannot type them reliably).
        wide = draw.translate(str.maketrans("0123456789+ ", "０１２３４５６７８９＋　"))
        set_clipboard(display, wide)
        display.key(dialog[0], "ctrl+a", "ctrl+v")
        set_clipboard(display, NO_TEXT)
        display.key(dialog[0], "ctrl+a", "ctrl+c")
        pasted = wait_for("the pasted draw back on the clipboard",
                          lambda: (lambda text: text != NO_TEXT and text)(clipboard(display)))
        if pasted != wide:
            fail(f"the draw field holds {pasted!r} after {wide!r} was pasted")
        typed = pasted
        display.key(dialog[0], "Return")                                # 对奖 is the default button
        result = copy_result(display, dialog, 392 + 37, typed)
        if other_dialogs(display, dialog):
            fail(f"a message box opened over the check: {other_dialogs(display, dialog)}")
        for line in summary_lines(bets, basic, special):
            if line not in result:
                fail(f"the result lacks {line!r}:\n{result}")
        if f"开奖号码：{draw}" not in result or f"中奖统计（共 {len(bets)} 注）" not in result:
            fail(f"the result does not name the draw and the {len(bets)} bets:\n{result}")
        log(f"checked {len(bets)} bets against {wide}, read as {draw}")
        Screen(display).save_png(os.path.join(shots, "draw-check.png"), dialog[2:6])
        display.key(dialog[0], "Escape")
        wait_for("the check dialog to close", lambda: all(w[1] != "对奖" for w in display.top_windows()))

        analysis = open_from_bet_menu(display, form, 4, "中奖分析")                               # 中奖分析…
        text = copy_result(display, analysis, 452 + 37, result)
        if "保证：中7保6，已对全部 792 种开奖逐一验证：每种开奖至少一注中 6 个" not in text:
            fail(f"the analysis does not show the proven guarantee:\n{text}")
        log("analysis shows the proven guarantee")
        Screen(display).save_png(os.path.join(shots, "win-analysis.png"), analysis[2:6])
        display.key(analysis[0], "Escape")
        wait_for("the analysis dialog to close", lambda: all(w[1] != "中奖分析" for w in display.top_windows()))

        program.close_by_button()
        if program.proc.returncode != 0:
            fail(f"the program ended with {program.proc.returncode}")


def run(args, root):
    with Display(evidence=args.work, label="draw-check") as display:
        draw_check(display, args, root)


if __name__ == "__main__":
    main(__doc__, run)
