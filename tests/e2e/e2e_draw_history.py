#!/usr/bin/env python3
"""Imports a draw record through the real window under openbox and reads the statistics.

It writes a record of 60 draws in code page 936 (a heading and a short line among
them), generates bets, opens "开奖记录与统计…" from the bet list's context menu, types
the record's path and presses Enter. The history must then stand in the user's
configuration folder with every draw, sorted, and the bar chart must mark exactly the
hot and cold ends counted here: the foot of each number's bar is red, blue or grey. Last
it opens "奖金分析…" and copies the exact analysis once it is counted. The dialogs are
captured as PNG files (--shots, by default --work) for a look.

Every step waits on a state, never on time.
"""

import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_draw_check import NO_TEXT, clipboard  # noqa: E402
from e2e_form_desktop import find_window, main_window  # noqa: E402
from run_e2e import (Display, Program, Screen, WindowManager, ball_centre, fail, log, main,  # noqa: E402
                     prepare_folder, read_formula, wait_for)

SELECTION = [5, 12, 3, 25, 31, 40, 17, 8, 22, 14, 36, 29]
DRAWS = 60
CHART = (12, 58, 616, 150)          # the chart in the dialog
CHART_LEFT, CHART_TOP, CHART_BOTTOM, BAR = 28, 18, 16, 10
HOT, COLD, PLAIN = (214, 39, 40), (31, 96, 196), (150, 150, 150)


def close_to(colour, target, tolerance=30):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, target))


def write_record(path):
    """60 draws, newest first as some sites list them, issue numbers 2024001.., and the
    draws themselves (oldest first) for the counts."""
    rng = random.Random(23)
    draws = []
    for i in range(DRAWS):
        balls = rng.sample(range(1, 41), 8)
        draws.append((2024001 + i, sorted(balls[:7]), balls[7]))
    lines = ["期号 日期 开奖号码", "2024999 01 02 03"]
    for issue, basic, special in reversed(draws):
        month, day = 1 + (issue - 2024001) // 28, 1 + (issue - 2024001) % 28
        lines.append(f"第{issue}期 2024年{month}月{day}日 " + " ".join(f"{n:02d}" for n in basic) + f" + {special:02d}")
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("gbk"))
    return draws


def ends(draws, count=5):
    """The hot and cold ends as the program marks them: ties with the fifth taken in."""
    counts = {n: 0 for n in range(1, 41)}
    for _, basic, _ in draws:
        for n in basic:
            counts[n] += 1
    ordered = sorted(counts.values())
    hot_from, cold_to = ordered[-count], ordered[count - 1]
    return ({n for n, c in counts.items() if c >= hot_from}, {n for n, c in counts.items() if c <= cold_to})


def bar_colours(display, dialog):
    """The colour at the foot of each number's bar, as 'hot', 'cold', 'plain' or None."""
    screen = Screen(display)
    slot = (CHART[2] - CHART_LEFT - 4) // 40
    y = dialog[3] + CHART[1] + CHART[3] - CHART_BOTTOM - 2
    found = {}
    for n in range(1, 41):
        x = dialog[2] + CHART[0] + CHART_LEFT + (n - 1) * slot + (slot - BAR) // 2 + BAR // 2
        colour = screen.pixel(x, y)
        found[n] = next((name for name, target in (("hot", HOT), ("cold", COLD), ("plain", PLAIN))
                         if close_to(colour, target)), None)
    return found


def client_area(display, window):
    """The window's client area on the screen, as xwininfo has it (xdotool's position of a
    framed window can be off by the frame)."""
    info = dict(line.strip().split(": ", 1) for line in display.run("xwininfo", "-id", hex(int(window[0]))).splitlines()
                if ": " in line)
    return (window[0], window[1], int(info["Absolute upper-left X"]), int(info["Absolute upper-left Y"]),
            int(info["Width"]), int(info["Height"]))


def open_from_bet_menu(display, form, ups, title):
    before = {w[0] for w in display.top_windows()}
    display.click(form[2] + 440 + 80, form[3] + 150 + 120, button=3)
    wait_for("the bet list's context menu", lambda: next(
        (w for w in display.top_windows() if w[0] not in before), None))
    display.run("xdotool", "key", *(["Up"] * ups))
    display.run("xdotool", "key", "Return")
    window = wait_for(f"the {title} dialog with the keyboard focus", lambda: (
        lambda w: w if w and display.focused_window() == hex(int(w[0])) else None)(find_window(display, title)))
    return client_area(display, window)


def scenario(display, args, root):
    shots = args.shots or args.work
    folder = prepare_folder(root, "history", args.quorbel, open(args.gs, "rb").read())
    record = os.path.join(folder, "record.txt")
    draws = write_record(record)
    hot, cold = ends(draws)
    history = os.path.join(folder, "config", "Quorbel", "history.txt")
    with Program(display, folder, None) as program:
        form = wait_for("the main window", lambda: main_window(display), timeout=60)
        for n in SELECTION:
            display.click(*ball_centre(form, n))
        display.click(form[2] + 342 + 45, form[3] + 380 + 33)          # 生成投注组合

        dialog = open_from_bet_menu(display, form, 2, "开奖记录与统计")   # 开奖记录与统计…
        if (dialog[4], dialog[5]) != (640, 480):
            fail(f"the history dialog is {dialog[4]}x{dialog[5]}, not 640x480")
        display.type(dialog[0], record)
        display.key(dialog[0], "Return")                                # 导入 is the default button
        wanted = "".join(f"{issue} 2024-{1 + (issue - 2024001) // 28:02d}-{1 + (issue - 2024001) % 28:02d} "
                         + " ".join(f"{n:02d}" for n in basic) + f" + {special:02d}\r\n"
                         for issue, basic, special in draws)
        wait_for("the history file with every draw, oldest first", lambda: os.path.exists(history)
                 and open(history, "rb").read().decode("ascii") == wanted)
        log(f"imported {DRAWS} draws into {history}")

        expected = {n: "hot" if n in hot else "cold" if n in cold else "plain" for n in range(1, 41)}
        if hot & cold:
            fail(f"the record makes {sorted(hot & cold)} both hot and cold: choose another seed")
        try:
            shown = wait_for("the chart with the hot and cold ends counted here",
                             lambda: (lambda c: c if c == expected else None)(bar_colours(display, dialog)))
        except AssertionError:
            fail(f"the chart's bars, from the left, are {bar_colours(display, dialog)}; counted here: {expected} "
                 f"(dialog at {dialog[2:]})")
        log(f"chart marks hot {sorted(n for n in shown if shown[n] == 'hot')}, "
            f"cold {sorted(n for n in shown if shown[n] == 'cold')}")
        path = os.path.join(shots, "draw-history.png")
        Screen(display).save_png(path, (dialog[2] - 4, dialog[3] - 24, dialog[4] + 8, dialog[5] + 28))
        log("screenshot", path)
        display.key(dialog[0], "Escape")
        wait_for("the history dialog to close", lambda: find_window(display, "开奖记录与统计") is None)

        analysis = open_from_bet_menu(display, form, 3, "奖金分析")       # 奖金分析…
        before = clipboard(display)

        def copied():
            display.click_in(analysis[0], 452 + 37, 427 + 11)           # 复制结果, enabled once counted
            text = clipboard(display)
            return text if text != before and text != NO_TEXT and "至少中一个奖" in text else None
        text = wait_for("the counted analysis on the clipboard", copied, timeout=120)
        bets = len(read_formula(args.gs, "选12中7保6"))
        if f"{bets} 注，每期投注 {2 * bets} 元" not in text:
            fail(f"the analysis does not speak of the {bets} bets of 选12中7保6:\n{text}")
        path = os.path.join(shots, "prize-analysis.png")
        Screen(display).save_png(path, (analysis[2] - 4, analysis[3] - 24, analysis[4] + 8, analysis[5] + 28))
        log("screenshot", path)
        display.key(analysis[0], "Escape")
        wait_for("the analysis dialog to close", lambda: find_window(display, "奖金分析") is None)

        form = main_window(display)                                     # the close button, as the player
        display.click(form[2] + 571 + 28, form[3] + 1 + 13)
        wait_for("the program to end", lambda: not program.alive())
        if program.proc.returncode != 0:
            fail(f"the program ended with {program.proc.returncode}")


def run(args, root):
    with Display(evidence=args.work, label="draw-history") as display, WindowManager(display, "openbox"):
        scenario(display, args, root)


if __name__ == "__main__":
    main(__doc__, run)
