#!/usr/bin/env python3
"""Drives the real quorbel executable under Xvfb.

It starts the program from a folder holding "GS.spt", against an advertisement
server on 127.0.0.1 whose picture downloads never answer; clicks balls,
generates bets and saves them through the dialog; checks the saved file
against the formula; moves the window and checks the shadow's place and
stacking; and closes the program while the download hangs. Then it starts
the program with damaged formula files and checks that each run reports or
skips as it should, stays responsive and quits cleanly.
"""

import os
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_e2e import (FORM_H, FORM_W, SHADOW_H, SHADOW_W, Display, LocalServer, Program, ball_centre,  # noqa: E402
                     expected_bets, fail, log, main, prepare_folder, read_formula, wait_for)


# --- the advertisement server --------------------------------------------

class AdServer(LocalServer):
    """Serves a list with a text entry and a picture entry; the picture never arrives."""

    def __init__(self):
        self.stop = threading.Event()
        self.hanging = threading.Event()
        body = "\r\n".join([
            "e2e-1|7|",
            "*", "1", "端到端文字广告", "提示", "http://127.0.0.1/",
            "*", "2", "hang.jpg|http://127.0.0.1:{port}/hang/hang.jpg", "", "http://127.0.0.1/",
            "$",
        ]) + "\r\n"

        def answer(server, path):
            if path == "/AD/AD002.txt":
                return body.replace("{port}", str(server.port)).encode("gbk")
            if path.startswith("/hang/"):
                self.hanging.set()
                # Answer nothing for as long as the test runs (bounded).
                self.stop.wait(120)
            return None
        super().__init__(answer)

    def close(self):
        self.stop.set()
        super().close()


# --- the scenarios -----------------------------------------------------------

def wheel_and_save(display, args, root):
    server = AdServer()
    folder = prepare_folder(root, "main", args.quorbel, open(args.gs, "rb").read())
    try:
        with Program(display, folder, server) as program:
            form = wait_for("the main window", program.form)
            if program.message_box():
                fail("an error was reported at start-up with a sound GS.spt")
            log("window", form)

            selection = [5, 12, 3, 25, 31, 40, 17, 8, 22]
            for n in selection:
                display.click(*ball_centre(form, n))
            display.click(form[2] + 342 + 45, form[3] + 380 + 33)          # 生成投注组合

            out_path = os.path.join(folder, "bets.txt")
            display.click(form[2] + 548 + 32, form[3] + 128 + 10)          # 保存
            dialog = wait_for("the save dialog", lambda: next(
                (w for w in display.top_windows() if w[1] == "保存"), None))
            display.type(dialog[0], out_path)
            display.key(dialog[0], "Return")
            wait_for("the saved file", lambda: os.path.exists(out_path) and os.path.getsize(out_path) > 0)

            rows = read_formula(args.gs, "选9中7保6")
            if not rows:
                fail("the shipped GS.spt has no 选9中7保6")
            expected = "".join(line + "\r\n" for line in expected_bets(rows, selection)).encode("gbk")
            saved = open(out_path, "rb").read()
            if saved != expected:
                fail(f"saved bets differ:\n{saved!r}\nexpected\n{expected!r}")
            log(f"saved {len(rows)} bets as expected")

            # Move the window and check the shadow: 16 pixels up and left, 32 larger, directly behind.
            display.run("xdotool", "windowmove", "--sync", form[0], "240", "219")

            def shadow_in_place():
                windows = display.top_windows()
                ids = [w[0] for w in windows]
                main = next((w for w in windows if (w[1], w[4], w[5]) == ("Quorbel", FORM_W, FORM_H)), None)
                if not main or (main[2], main[3]) != (240, 219):
                    return None
                below = windows[ids.index(main[0]) + 1] if ids.index(main[0]) + 1 < len(windows) else None
                if below and (below[2], below[3], below[4], below[5]) == (224, 203, SHADOW_W, SHADOW_H):
                    return below
                return None
            shadow = wait_for("the shadow at (224, 203) directly behind the window", shadow_in_place, timeout=10)
            log("shadow", shadow)

            # Quit while the picture download hangs.
            wait_for("the hanging picture request", server.hanging.is_set, timeout=20)
            seconds = program.close_by_button()
            # A program that waited for the worker would hang for the transfer's
            # 30-second stall limit at least; the bound leaves room for a loaded machine.
            if seconds > 10.0:
                fail(f"the program took {seconds:.2f} s to end during a hanging download")
            if program.proc.returncode != 0:
                fail(f"the program ended with {program.proc.returncode}")
            log(f"ended {seconds:.2f} s after the close click, during a hanging download")
    finally:
        server.close()


# Bytes that are neither NUL nor a line's end nor "[": all of it is one row line.
GARBAGE = bytes(b for b in ((i * 97 + 13) % 256 for i in range(4096)) if b not in b"[\r\n\0")

DAMAGED = {
    # name: (file bytes, whether an error report is expected)
    "huge row count": ("[选9中7保6/0/7/0/2147483647/36]\r\n1 2 3 4 5 6 7\r\n".encode("gbk"), True),
    "negative bet size": ("[选9中7保6/0/-7/0/2/36]\r\n1 2 3 4 5 6 7\r\n".encode("gbk"), True),
    # The garbage stands before the first header and is skipped; the closing header,
    # not even valid GBK, names no rows: nothing to report.
    "binary garbage": (GARBAGE + b"\r\n[\xff/", False),
    # The text ends at the first NUL: the header behind it, which would be
    # reported, is never read.
    "NUL before a bad header": ("[选9中7保6/0/7/0/1/36]\r\n1 2 3 4 5 6 7\r\n".encode("gbk") + b"\0\r\n"
                                + "[选9中7保6/0/-7/0/2/36]\r\n".encode("gbk"), False),
    "empty file": (b"", False),
}


def damaged_files(display, args, root):
    for index, (name, (data, expects_error)) in enumerate(DAMAGED.items()):
        folder = prepare_folder(root, f"damaged{index}", args.quorbel, data)
        with Program(display, folder, None) as program:
            shown = wait_for(f"a window ({name})", lambda: program.message_box() or program.form())
            reported = shown[4:6] != (FORM_W, FORM_H)
            if reported != expects_error:
                fail(f"{name}: error report {'shown' if reported else 'missing'}")
            if reported:
                display.key(shown[0], "Return")
            form = wait_for(f"the main window after the report ({name})", program.form)
            # Still responsive: a ball click and the close button are handled at once.
            display.click(*ball_centre(form, 1))
            if not program.alive():
                fail(f"{name}: the program ended on its own")
            seconds = program.close_by_button()
            if program.proc.returncode != 0:
                fail(f"{name}: ended with {program.proc.returncode}")
            log(f"{name}: {'reported' if reported else 'no report'}, closed in {seconds:.2f} s")


def run(args, root):
    with Display(evidence=args.work, label=args.scenario) as display:
        if args.scenario in ("all", "wheel"):
            wheel_and_save(display, args, root)
        if args.scenario in ("all", "damaged"):
            damaged_files(display, args, root)


if __name__ == "__main__":
    main(__doc__, run, lambda parser: parser.add_argument("--scenario", choices=["all", "wheel", "damaged"],
                                                          default="all"))
