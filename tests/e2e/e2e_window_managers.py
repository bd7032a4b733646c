#!/usr/bin/env python3
"""The main window and its shadow under real window managers.

Runs the program under openbox with xcompmgr, and under xfwm4 with its own
compositor, and checks what a user sees:
- a drag of the strip, moved by the window manager, keeps the shadow at the
  form's place minus 16 on both axes (within 2 pixels) while the button is down;
- the strip dragged with the middle or the right button stops following the
  pointer once that button is released (openbox);
- after a desktop switch the shadow is unmapped, after switching back it is
  mapped again, directly below the form;
- starting and stopping the compositor while the window shows never leaves an
  opaque pixel in the shadow's band (openbox with xcompmgr; screenshots taken
  one after another through the second after each change).
Needs Xvfb, xdotool, xwininfo, xprop, ImageMagick's import, openbox, xcompmgr,
xfwm4 and dbus-run-session.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_e2e import (FORM_H, FORM_W, SHADOW_H, SHADOW_W, Display, Program, WindowManager, fail, log,  # noqa: E402
                     main, prepare_folder, wait_for, write_png)

MARGIN = 16
TOLERANCE = 2


# --- what the X server says ----------------------------------------------------

def window_info(display, wid):
    """(x, y, w, h, viewable) of a window, x and y on the root; None when it is gone."""
    out = display.run("xwininfo", "-id", wid)
    values = {}
    for line in out.splitlines():
        if ":" in line:
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
    try:
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]), values.get("Map State") == "IsViewable")
    except (KeyError, ValueError):
        return None


def top_level(display, wid):
    """The child of the root holding the window (a window manager's frame)."""
    current = int(wid, 16)
    for _ in range(16):
        out = display.run("xwininfo", "-tree", "-id", hex(current))
        root = parent = None
        for line in out.splitlines():
            line = line.strip()
            if line.startswith("Root window id:"):
                root = int(line.split()[3], 16)
            elif line.startswith("Parent window id:"):
                parent = int(line.split()[3], 16)
        if parent is None or parent == root:
            return current
        current = parent
    return None


def form_window(display):
    """The main window's own X window (inside the manager's frame)."""
    out = display.run("xdotool", "search", "--onlyvisible", "--name", "^Quorbel$")
    for wid in out.split():
        info = window_info(display, hex(int(wid)))
        if info and (info[2], info[3]) == (FORM_W, FORM_H):
            return hex(int(wid))
    return None


def shadow_window(display):
    for wid, _, _, _, w, h in display.top_windows():
        if (w, h) == (SHADOW_W, SHADOW_H):
            return wid
    return None


def directly_below(display, lower, upper):
    """Among the mapped children of the root (what the user sees)."""
    order = [int(w[0], 16) for w in display.top_windows()]
    lower_top, upper_top = int(lower, 16), top_level(display, upper)
    if lower_top not in order or upper_top not in order:
        return False
    return order.index(lower_top) == order.index(upper_top) + 1  # topmost first


# --- screenshots --------------------------------------------------------------------

class Shot:
    """The screen as the user sees it, compositor included, as r, g, b bytes: all of it,
    or the box (x, y, w, h). ImageMagick's import reads what is on the screen; xwd reads
    the windows' own pixels, which a compositor has not blended yet."""

    def __init__(self, display, box=None):
        if box:
            self.left, self.top, self.width, self.height = box
            crop = ["-crop", f"{self.width}x{self.height}+{self.left}+{self.top}", "+repage"]
        else:
            info = display.run("xwininfo", "-root")
            self.left, self.top = 0, 0
            self.width = int(info.split("Width:")[1].split()[0])
            self.height = int(info.split("Height:")[1].split()[0])
            crop = []
        self.data = subprocess.run(["import", "-window", "root", *crop, "-depth", "8", "rgb:-"], env=display.env(),
                                   capture_output=True, timeout=60).stdout
        if len(self.data) != self.width * self.height * 3:
            fail(f"screenshot of {len(self.data)} bytes for {self.width} x {self.height}")

    def pixel(self, x, y):
        """The pixel at (x, y) on the screen."""
        i = ((y - self.top) * self.width + x - self.left) * 3
        return tuple(self.data[i:i + 3])

    def save_png(self, path):
        stride = self.width * 3
        write_png(path, self.width, [self.data[y * stride:(y + 1) * stride] for y in range(self.height)])


def band_box(form_x, form_y):
    """The shadow's band and the form inside it."""
    return form_x - MARGIN, form_y - MARGIN, FORM_W + 2 * MARGIN, FORM_H + 2 * MARGIN


def band_pixels(shot, form_x, form_y):
    """The pixels of the shadow's band: 16 pixels around the form, the form's own area left out."""
    pixels = []
    for y in range(form_y - MARGIN, form_y + FORM_H + MARGIN):
        for x in range(form_x - MARGIN, form_x + FORM_W + MARGIN):
            if not (form_x <= x < form_x + FORM_W and form_y <= y < form_y + FORM_H):
                pixels.append(shot.pixel(x, y))
    return pixels


# --- the checks ------------------------------------------------------------------------

def shadow_offset_error(display, form, shadow):
    """How far the shadow is from the form's place minus 16, or None while either is not known."""
    f, s = window_info(display, form), window_info(display, shadow)
    if not f or not s:
        return None
    return max(abs(s[0] - (f[0] - MARGIN)), abs(s[1] - (f[1] - MARGIN)))


def shadow_in_place(display, form, shadow):
    error = shadow_offset_error(display, form, shadow)
    return error is not None and error <= TOLERANCE


def drag(display, form, shadow, button, steps, shot_path=None):
    """Drags the strip with `button` through `steps` (dx, dy) moves, checking the
    shadow at every step while the button is down; returns the form's place after
    the last step."""
    start = window_info(display, form)
    display.run("xdotool", "mousemove", str(start[0] + 300), str(start[1] + 15), "mousedown", str(button))
    x, y = start[0] + 300, start[1] + 15
    for index, (dx, dy) in enumerate(steps):
        x, y = x + dx, y + dy
        display.run("xdotool", "mousemove", str(x), str(y))
        expected = (x - 300, y - 15)

        def form_follows():
            if window_info(display, form)[:2] == expected:
                return True
            # The manager takes the pointer some time after the press and
            # hears only of motion from then on: a hand never holds still.
            display.run("xdotool", "mousemove", str(x + 1), str(y), "mousemove", str(x), str(y))
            return False
        wait_for(f"the form at {expected} (button {button})", form_follows, timeout=10)
        wait_for(f"the shadow 16 up and left of the form at {expected}, button {button} still down",
                 lambda: shadow_in_place(display, form, shadow), timeout=3)
        if shot_path and index == len(steps) // 2:
            Shot(display).save_png(shot_path)
            log("screenshot in the middle of the drag:", shot_path)
    display.run("xdotool", "mouseup", str(button))
    return x, y


def drags_with_the_shadow(display, form, shadow, shot_path):
    steps = [(20, 12)] * 8 + [(-15, 25)] * 4
    drag(display, form, shadow, 1, steps, shot_path)
    log("left-button drag: the shadow followed every step")


def other_buttons_stop_on_release(display, form, shadow):
    for button in (2, 3):
        x, y = drag(display, form, shadow, button, [(-30, -20)] * 3)
        held = window_info(display, form)[:2]
        # The pointer moves on with no button down: the window must stay.
        display.run("xdotool", "mousemove", str(x + 120), str(y + 90))
        deadline = time.monotonic() + 1.5
        while time.monotonic() < deadline:
            now = window_info(display, form)[:2]
            if now != held:
                fail(f"after button {button} was released the window still follows the pointer: {held} -> {now}")
            time.sleep(0.1)
        log(f"button {button}: moved while down, stopped at release")


def desktop_switch(display, form, shadow):
    display.run("xdotool", "set_desktop", "1")
    wait_for("the form to leave with its desktop", lambda: not window_info(display, form)[4], timeout=10)
    wait_for("the shadow to be unmapped on the other desktop", lambda: not window_info(display, shadow)[4], timeout=10)
    display.run("xdotool", "set_desktop", "0")
    wait_for("the form back", lambda: window_info(display, form)[4], timeout=10)
    wait_for("the shadow mapped again, directly below the form",
             lambda: window_info(display, shadow)[4] and directly_below(display, shadow, form), timeout=10)
    if not shadow_in_place(display, form, shadow):
        fail("the shadow is not at the form's place after the desktop switch")
    log("desktop switch: the shadow left and came back directly below the form")


def compositor_comes_and_goes(display, manager, form):
    form_x, form_y = window_info(display, form)[:2]   # nothing moves it from here on
    background_at = (form_x + FORM_W // 2, form_y + FORM_H + 200)

    def band():
        return band_pixels(Shot(display, band_box(form_x, form_y)), form_x, form_y)

    def shadow_drawn():
        background = sum(Shot(display, background_at + (1, 1)).pixel(*background_at))
        pixels = band()
        return (0, 0, 0) not in pixels and any(sum(p) < background - 60 for p in pixels)

    def never_opaque(change):
        """Screenshots of the band, one after another from right after `change` for a
        second: a black pixel in any of them is a black band the user saw."""
        started = time.monotonic()
        samples = 0
        while samples < 2 or time.monotonic() - started < 1.0:
            pixels = band()
            samples += 1
            if (0, 0, 0) in pixels:
                fail(f"an opaque pixel in the shadow's band {time.monotonic() - started:.2f} s after {change}")
        log(f"{samples} screenshots of the band in the second after {change}: no opaque pixel")

    wait_for("a soft shadow in the band, no opaque pixel (xcompmgr running)", shadow_drawn, timeout=15)
    manager.stop_compositor()
    never_opaque("the compositor stopped")
    wait_for("the compositor gone", lambda: not manager.compositor_running(), timeout=10)
    background = Shot(display, background_at + (1, 1)).pixel(*background_at)
    if any(p != background for p in band()):
        fail("without a compositor the band should show what lies beneath, untouched")
    manager.start_compositor()
    never_opaque("the compositor started")
    wait_for("the compositor back", manager.compositor_running, timeout=10)
    wait_for("the soft shadow back, no opaque pixel", shadow_drawn, timeout=15)
    log("compositor stopped and started: never an opaque pixel in the band")


def run_under(manager_name, args, root):
    # A white root: the band's pixels must never be black.
    with Display(extra_args=("-wr",), evidence=args.work, label=manager_name) as display, \
            WindowManager(display, manager_name, compositor=True) as manager:
        folder = prepare_folder(root, manager_name, args.quorbel, open(args.gs, "rb").read())
        with Program(display, folder, None) as program:
            form = wait_for("the main window", lambda: form_window(display), timeout=60)
            shadow = wait_for("its shadow", lambda: shadow_window(display), timeout=15)
            wait_for("the shadow shown directly below the form",
                     lambda: window_info(display, shadow)[4] and directly_below(display, shadow, form), timeout=15)
            log(manager_name, "form", form, window_info(display, form), "shadow", shadow,
                window_info(display, shadow))

            shot_path = args.screenshot if manager_name == "openbox" else None
            drags_with_the_shadow(display, form, shadow, shot_path)
            if manager_name == "openbox":
                other_buttons_stop_on_release(display, form, shadow)
            desktop_switch(display, form, shadow)
            if manager_name == "openbox":
                compositor_comes_and_goes(display, manager, form)
            if not program.alive():
                fail(f"the program ended under {manager_name}")


def add_options(parser):
    parser.add_argument("--manager", choices=["all", "openbox", "xfwm4"], default="all")
    parser.add_argument("--screenshot", help="where to save a screenshot taken in the middle of the openbox drag")


def run(args, root):
    for name in ("openbox", "xfwm4"):
        if args.manager in ("all", name):
            run_under(name, args, root)


if __name__ == "__main__":
    main(__doc__, run, add_options)
