#!/usr/bin/env python3
"""Uses the installed quorbel as an ordinary user would, under Xvfb.

Run by check_package.sh as a fresh user, with run_e2e.py beside this file and
the demonstration advertisement files in --ads. Starts `quorbel` from the PATH
against an advertisement server on 127.0.0.1 and checks that:
- the main window opens, with the window class and icon of the launcher;
- the formulas were found: nine balls clicked, the bets generated and saved
  under a bare name match "选9中7保6" of the installed "GS.spt" (the count line
  comes from the same formula lookup; its pixels are not read);
- the save dialog opened in the user's home (a new user has no documents folder),
  not in the folder the program was started from;
- the advertisement list and its picture went to ~/.cache/Quorbel/Sup.
"""

import argparse
import os
import subprocess
import sys

# run_e2e.py lies beside this file where check_package.sh copies both, in ../e2e in the source tree.
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "e2e")]
from run_e2e import (Display, LocalServer, Program, ball_centre, expected_bets, fail, log,  # noqa: E402
                     read_formula, wait_for)

PROGRAM_FOLDER = "/usr/lib/quorbel"
DEMO_PORT = "8765"  # the port written into the demonstration list


def demo_server(root):
    """Serves the demonstration list and pictures, the list rewritten to this server's port."""
    def answer(server, request):
        path = os.path.normpath(os.path.join(root, request.lstrip("/")))
        if not path.startswith(root + os.sep) or not os.path.isfile(path):
            return None
        data = open(path, "rb").read()
        if request == "/AD/AD002.txt":
            data = data.replace(b"127.0.0.1:" + DEMO_PORT.encode(), f"127.0.0.1:{server.port}".encode())
        return data
    return LocalServer(answer)


class InstalledProgram(Program):
    """`quorbel` from the PATH, started in `cwd`, with the session's own folders."""

    def __init__(self, display, cwd, ad_server):
        self.display = display
        env = display.env()
        env["QUORBEL_AD_SERVER"] = f"http://127.0.0.1:{ad_server.port}"
        self.log_path = os.path.join(cwd, "quorbel.log")
        with open(self.log_path, "wb") as log_file:
            self.proc = subprocess.Popen(["quorbel"], cwd=cwd, env=env, stdout=log_file, stderr=subprocess.STDOUT)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ads", required=True, help="the demonstration server's files")
    parser.add_argument("--work", required=True, help="the folder the program is started from")
    args = parser.parse_args()

    home = os.path.expanduser("~")
    sup = os.path.join(home, ".cache", "Quorbel", "Sup")
    display = Display()
    server = demo_server(os.path.abspath(args.ads))
    program = InstalledProgram(display, args.work, server)
    try:
        try:
            form = wait_for("the main window", lambda: program.message_box() or program.form(), timeout=30)
        except AssertionError as error:
            fail(f"{error}\n{program.diagnostics()}")
        if form != program.form():
            fail(f"an error was reported at start-up\n{program.diagnostics()}")
        log("window", form)
        wm_class = display.run("xprop", "-id", form[0], "WM_CLASS")
        if '"quorbel", "Quorbel"' not in wm_class:
            fail(f"window class {wm_class!r}: the launcher's StartupWMClass is Quorbel")
        icon = display.run("xprop", "-id", form[0], "-notype", "_NET_WM_ICON")
        if "_NET_WM_ICON =" not in icon:
            fail(f"the window carries no icon: {icon[:200]!r}")

        selection = [5, 12, 3, 25, 31, 40, 17, 8, 22]
        for n in selection:
            display.click(*ball_centre(form, n))
        display.click(form[2] + 342 + 45, form[3] + 380 + 33)          # 生成投注组合
        display.click(form[2] + 548 + 32, form[3] + 128 + 10)          # 保存
        dialog = wait_for("the save dialog", lambda: next(
            (w for w in display.top_windows() if w[1] == "保存"), None))
        display.type(dialog[0], "bets.txt")
        display.key(dialog[0], "Return")
        saved_path = os.path.join(home, "bets.txt")
        wait_for("the bets saved in the home folder",
                 lambda: os.path.exists(saved_path) and os.path.getsize(saved_path) > 0)
        if os.path.exists(os.path.join(args.work, "bets.txt")):
            fail("the bets went to the folder the program was started from")
        rows = read_formula(os.path.join(PROGRAM_FOLDER, "GS.spt"), "选9中7保6")
        expected = "".join(line + "\r\n" for line in expected_bets(rows, selection)).encode("gbk")
        saved = open(saved_path, "rb").read()
        if not rows or saved != expected:
            fail(f"saved bets differ:\n{saved!r}\nexpected\n{expected!r}")
        log(f"saved the {len(rows)} bets of 选9中7保6 in {saved_path}")

        for name in ("Ad.his", "banner.bmp"):
            path = os.path.join(sup, name)
            wait_for(path, lambda: os.path.isfile(path) and os.path.getsize(path) > 0, timeout=30)
        log("advertisement cache:", sorted(os.listdir(sup)))

        program.close_by_button()
        if program.proc.returncode != 0:
            fail(f"the program ended with {program.proc.returncode}")
    finally:
        program.kill()
        server.close()
        display.close()


if __name__ == "__main__":
    main()
