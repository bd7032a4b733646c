"""What every end-to-end script shares: its arguments, an X server of its own
(Xvfb, with a window manager when asked), the program under test, waiting on
states, and the evidence a failure leaves behind.

Each script runs the real quorbel under Xvfb and drives it with xdotool. On any
failure the script saves a screenshot of the whole screen, the list of
top-level windows (title, class, geometry, map state, focus) and the program's
output into its work folder, and prints their paths.

tests/package/use_installed.py copies this file alone beside itself, so it uses
nothing but the standard library.
"""

import argparse
import glob
import http.server
import os
import re
import shutil
import struct
import subprocess
import tempfile
import threading
import time
import zlib

FORM_W, FORM_H = 630, 460
SHADOW_W, SHADOW_H = FORM_W + 32, FORM_H + 32


def log(*args):
    print("[e2e]", *args, flush=True)


def fail(message):
    raise AssertionError(message)


def wait_for(what, predicate, timeout=15.0, interval=0.05):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(interval)
    fail(f"timed out waiting for {what}")


# --- arguments ------------------------------------------------------------------

def main(description, scenario, add_options=None):
    """Parses the arguments every script takes (and its own, through `add_options`),
    runs `scenario(args, root)` with a fresh scratch folder `root` inside --work,
    and removes that folder afterwards."""
    parser = argparse.ArgumentParser(description=description, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--quorbel", required=True, help="the built program")
    parser.add_argument("--gs", required=True, help="the formula file to put beside it")
    parser.add_argument("--work", required=True, help="scratch folder; a failure leaves its evidence here")
    parser.add_argument("--shots", help="folder for screenshots of the scenario's moments")
    if add_options:
        add_options(parser)
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    for old in glob.glob(os.path.join(args.work, "failure-*")):   # from an earlier run
        os.remove(old)
    root = tempfile.mkdtemp(dir=args.work)
    try:
        scenario(args, root)
    finally:
        shutil.rmtree(root, ignore_errors=True)


# --- screen pixels ------------------------------------------------------------------

class Screen:
    """The root window's pixels, read with xwd (24-bit TrueColor)."""

    def __init__(self, display):
        raw = subprocess.run(["xwd", "-root", "-silent"], env=display.env(), capture_output=True,
                             timeout=30, check=True).stdout
        header = struct.unpack(">25I", raw[:100])
        header_size, bits_per_pixel, bytes_per_line = header[0], header[11], header[12]
        self.width, self.height = header[4], header[5]
        ncolors = header[19]
        if bits_per_pixel not in (24, 32) or header[7] != 0:
            fail(f"unexpected xwd pixels: {bits_per_pixel} bits, byte order {header[7]}")
        self.size = bits_per_pixel // 8   # blue, green, red (and padding) per pixel
        self.stride = bytes_per_line
        self.data = raw[header_size + 12 * ncolors:]

    def pixel(self, x, y):
        i = y * self.stride + x * self.size
        b, g, r = self.data[i], self.data[i + 1], self.data[i + 2]
        return r, g, b

    def rows(self, box=None):
        """Rows of (r, g, b) bytes, of the whole screen or of box = (x, y, w, h)."""
        x0, y0, w, h = box or (0, 0, self.width, self.height)
        x0, y0 = max(x0, 0), max(y0, 0)
        w, h = min(w, self.width - x0), min(h, self.height - y0)
        for y in range(y0, y0 + h):
            line = self.data[y * self.stride + x0 * self.size:y * self.stride + (x0 + w) * self.size]
            row = bytearray(3 * w)
            row[0::3], row[1::3], row[2::3] = line[2::self.size], line[1::self.size], line[0::self.size]
            yield bytes(row)

    def save_png(self, path, box=None):
        rows = list(self.rows(box))
        write_png(path, len(rows[0]) // 3 if rows else 0, rows)


def write_png(path, width, rows):
    """An 8-bit RGB PNG of `rows` (bytes of r, g, b per pixel)."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + row for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, len(rows), 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


# --- a server on 127.0.0.1 -------------------------------------------------------------

class LocalServer:
    """An HTTP server on 127.0.0.1, on threads of its own. `answer(server, path)` gives the
    body of a GET, or None for 404; every path asked for is kept in `requests`."""

    def __init__(self, answer):
        self.requests = []
        outer = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                outer.requests.append(self.path)
                data = answer(outer, self.path)
                if data is None:
                    self.send_response(404)
                    self.end_headers()
                    return
                self.send_response(200)
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


# --- the X server -------------------------------------------------------------------

# A line of `xwininfo -children`: id, "title" or (has no name), (instance and class), WxH+X+Y.
WINDOW_LINE = re.compile(r'^(0x[0-9a-f]+) (?:"(.*)"|\(has no name\)): \((.*)\)\s+(\d+)x(\d+)\+(-?\d+)\+(-?\d+)')


class Display:
    """An Xvfb of its own. Used in a `with` block, a failure inside it leaves the
    screen and the window list in `evidence` (a folder) before the server goes."""

    def __init__(self, extra_args=(), evidence=None, label="display"):
        self.evidence = evidence
        self.label = label
        read_fd, write_fd = os.pipe()
        # -r: no key repeat. A loaded machine can hold a synthetic key down past the
        # repeat delay, and the program would see a letter twice.
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
             "-r", *extra_args],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        if not number:
            fail("Xvfb did not start")
        self.name = ":" + number

    def __enter__(self):
        return self

    def __exit__(self, kind, error, trace):
        if error is not None:
            save_evidence(self, error)
        self.close()

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.name
        env["QT_QPA_PLATFORM"] = "xcb"
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def run(self, *args):
        return subprocess.run(list(args), env=self.env(), capture_output=True, text=True, timeout=30).stdout

    def children(self):
        """The root's children, topmost first: (id, title, class, x, y, w, h)."""
        windows = []
        for line in self.run("xwininfo", "-root", "-children").splitlines():
            match = WINDOW_LINE.match(line.strip())
            if match:
                wid, title, wm_class, w, h, x, y = match.groups()
                windows.append((wid, title or "", wm_class, int(x), int(y), int(w), int(h)))
        return windows

    def top_windows(self):
        """Mapped top-level windows, topmost first: (id, name, x, y, w, h)."""
        return [(wid, title, x, y, w, h) for wid, title, _, x, y, w, h in self.children() if self.is_viewable(wid)]

    def is_viewable(self, wid):
        return "IsViewable" in self.run("xwininfo", "-id", wid)

    def is_dialog(self, wid):
        return "_NET_WM_WINDOW_TYPE_DIALOG" in self.run("xprop", "-id", wid, "_NET_WM_WINDOW_TYPE")

    def focused_window(self):
        """The window holding the keyboard focus, as 0x..., or None."""
        out = self.run("xdotool", "getwindowfocus").strip()
        return hex(int(out)) if out.isdigit() else None

    def click(self, x, y, button=1):
        self.run("xdotool", "mousemove", str(x), str(y), "click", str(button))

    def click_in(self, wid, x, y, button=1):
        """A click at (x, y) inside the window, wherever the window stands at that moment."""
        self.run("xdotool", "mousemove", "--window", wid, str(x), str(y), "click", str(button))

    # Keys go through XTEST to the focused window, as a keyboard's would.
    def key(self, wid, *keys):
        self.run("xdotool", "windowfocus", "--sync", wid)
        self.run("xdotool", "key", "--clearmodifiers", *keys)

    def type(self, wid, text):
        self.run("xdotool", "windowfocus", "--sync", wid)
        self.run("xdotool", "type", "--clearmodifiers", "--delay", "5", text)

    def close(self):
        self.proc.terminate()
        self.proc.wait(10)


class WindowManager:
    """openbox (with xcompmgr as its compositor when asked), or xfwm4 with its own compositor."""

    def __init__(self, display, name="openbox", compositor=False):
        self.display = display
        self.name = name
        self.compositor = None
        if name == "openbox":
            command = ["openbox", "--sm-disable"]
        else:  # xfwm4 keeps its settings behind a session bus
            command = ["dbus-run-session", "--", "xfwm4", "--compositor=on"]
        self.proc = subprocess.Popen(command, env=display.env(), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL, start_new_session=True)
        wait_for(f"{name} to manage the screen", self.running, timeout=30)
        self.wait_until_managing()
        if compositor:
            if name == "openbox":
                self.start_compositor()
            wait_for("a compositing manager", self.compositor_running, timeout=30)

    def __enter__(self):
        return self

    def __exit__(self, kind, error, trace):
        if error is not None:
            save_evidence(self.display, error)
        self.close()

    def running(self):
        if self.proc.poll() is not None:
            fail(f"{self.name} ended")
        return "window id" in self.display.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK")

    def managed_windows(self):
        return re.findall(r"0x[0-9a-f]+", self.display.run("xprop", "-root", "_NET_CLIENT_LIST"))

    def wait_until_managing(self):
        """openbox claims the screen before it has set itself up, and a window mapped in
        between is never managed, never shown: a probe window must be managed first.
        Until it is, the probe asks again to be mapped."""
        probe = subprocess.Popen(["xmessage", "-name", "e2e-probe", "probe"], env=self.display.env(),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def probe_managed():
            if self.managed_windows():
                return True
            for wid in self.display.run("xdotool", "search", "--classname", "^e2e-probe$").split():
                self.display.run("xdotool", "windowmap", wid)
            return False
        try:
            wait_for(f"{self.name} to manage a probe window", probe_managed, timeout=30, interval=0.2)
        finally:
            probe.kill()
            probe.wait()
        wait_for(f"{self.name} to let the probe window go", lambda: not self.managed_windows(), timeout=30)

    def compositor_running(self):
        """xcompmgr and xfwm4 name the window that owns the compositing selection."""
        out = self.display.run("xwininfo", "-root", "-tree")
        return any(name in out for name in ('"xcompmgr"', '"xfwm4"'))

    def start_compositor(self):
        self.compositor = subprocess.Popen(["xcompmgr"], env=self.display.env(), stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL)

    def stop_compositor(self):
        self.compositor.terminate()
        self.compositor.wait(10)
        self.compositor = None

    def close(self):
        if self.compositor:
            self.stop_compositor()
        os.killpg(self.proc.pid, 15)
        self.proc.wait(10)


# --- the evidence of a failure -------------------------------------------------------------

def window_table(display):
    """The top-level windows, topmost first, one a line: id, map state, geometry, class and
    title (a window manager's frame shows the title of the window inside it)."""
    focus = display.focused_window()
    lines = [f"focus: {focus}"]
    for wid, title, wm_class, x, y, w, h in display.children():
        if not title:   # a frame: name it by the first named window inside
            inner = re.search(r'^\s*(0x[0-9a-f]+) "(.*)": \((.*)\)', display.run("xwininfo", "-tree", "-id", wid),
                              re.MULTILINE)
            if inner:
                title, wm_class = f"{inner.group(2)} (frame of {inner.group(1)})", inner.group(3)
        state = "viewable" if display.is_viewable(wid) else "unmapped"
        mark = "  <- focus" if focus == wid else ""
        geometry = f"{w}x{h}+{x}+{y}"
        lines.append(f"{wid:>10} {state:8} {geometry:20} ({wm_class}) {title!r}{mark}")
    return "\n".join(lines) + "\n"


def save_evidence(display, error, program=None):
    """Saves the screen, the window list and the program's output for a failure, once per
    failure, into the display's evidence folder, and prints where they are."""
    if display.evidence is None or getattr(error, "e2e_evidence", False):
        return
    try:
        error.e2e_evidence = True
    except AttributeError:
        pass
    stem = os.path.join(display.evidence, f"failure-{display.label}")
    saved = []
    try:
        if shutil.which("import"):   # what is on the screen, a compositor's blending included
            subprocess.run(["import", "-window", "root", stem + "-screen.png"], env=display.env(),
                           capture_output=True, timeout=60)
        if not os.path.exists(stem + "-screen.png"):
            Screen(display).save_png(stem + "-screen.png")
        saved.append(stem + "-screen.png")
        with open(stem + "-windows.txt", "w") as f:
            f.write(window_table(display))
        saved.append(stem + "-windows.txt")
        if program is not None:
            shutil.copyfile(program.log_path, stem + "-program.log")
            saved.append(stem + "-program.log")
    except Exception as problem:   # the evidence must never hide the failure itself
        log(f"could not save all evidence: {problem!r}")
    log("failure evidence:", *saved)


# --- the program --------------------------------------------------------------

class Program:
    """The program started from `folder`. Used in a `with` block, a failure inside it
    leaves its evidence (the program still running), then the program is killed."""

    def __init__(self, display, folder, ad_server):
        self.display = display
        env = display.env()
        env["QUORBEL_AD_SERVER"] = f"http://127.0.0.1:{ad_server.port}" if ad_server else "http://127.0.0.1:9"
        env["XDG_CONFIG_HOME"] = os.path.join(folder, "config")
        self.log_path = os.path.join(folder, "quorbel.log")
        with open(self.log_path, "wb") as log_file:
            self.proc = subprocess.Popen([os.path.join(folder, "quorbel")], cwd=folder, env=env,
                                         stdout=log_file, stderr=subprocess.STDOUT)

    def __enter__(self):
        return self

    def __exit__(self, kind, error, trace):
        if error is not None:
            save_evidence(self.display, error, self)
        self.kill()

    def diagnostics(self):
        state = "running" if self.alive() else f"ended with {self.proc.returncode}"
        output = open(self.log_path, "rb").read().decode(errors="replace")
        return f"program {state}; windows {self.display.top_windows()}; output:\n{output}"

    def form(self):
        for w in self.display.top_windows():
            if w[1] == "Quorbel" and (w[4], w[5]) == (FORM_W, FORM_H):
                return w
        return None

    def message_box(self):
        # By its window type, not its size alone: under load the form or its
        # shadow can be listed at a passing size while they are being set up.
        for w in self.display.top_windows():
            if w[1] == "Quorbel" and (w[4], w[5]) not in ((FORM_W, FORM_H), (SHADOW_W, SHADOW_H)) and w[4] > 50 \
                    and self.display.is_dialog(w[0]):
                return w
        return None

    def alive(self):
        return self.proc.poll() is None

    def close_by_button(self):
        form = self.form()
        x, y = form[2], form[3]
        started = time.monotonic()
        self.display.click(x + 571 + 28, y + 1 + 13)
        try:
            self.proc.wait(15)
        except subprocess.TimeoutExpired:
            fail("the program did not end after its close button was clicked")
        return time.monotonic() - started

    def kill(self):
        if self.alive():
            self.proc.kill()
            self.proc.wait()


def ball_centre(form, n):
    x, y = form[2], form[3]
    return (x + 16 + (n - 1) % 10 * 40 + 12 + 16, y + 150 + (n - 1) // 10 * 38 + 8 + 16)


def read_formula(gs_path, name):
    lines = open(gs_path, "rb").read().decode("gbk").replace("\r\n", "\n").split("\n")
    rows, inside = [], False
    for line in lines:
        if line.startswith("["):
            inside = line[1:-1].split("/")[0] == name
            continue
        if inside and line:
            rows.append([int(v) for v in line.split(" ")])
    return rows


def expected_bets(rows, selection):
    out = []
    for row in rows:
        bet = sorted(selection[p - 1] for p in row)
        out.append(" " + "  ".join(f"{n:02d}" for n in bet) + " ")
    return out


def prepare_folder(root, name, quorbel, gs_bytes):
    folder = os.path.join(root, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    shutil.copy2(quorbel, os.path.join(folder, "quorbel"))
    if gs_bytes is not None:
        with open(os.path.join(folder, "GS.spt"), "wb") as f:
            f.write(gs_bytes)
    return folder
