#!/usr/bin/env python3
"""Drives the real program on a virtual X server as a person would.

Starts Xvfb (with a window manager, or none) and the program with the demo
region, clicks and types into the real windows with xdotool, and reads what
is on the screen from the program's layout dump (ARMTOUR_LAYOUT_DUMP), never
from pixel positions known in advance. At each stage the screenshot is held
against what each window drew: a window that another hides, that the
desktop shows through, or that the window manager moved, fails the stage. A
second start checks that settings changed in the first run come back. Each
stage leaves a screenshot in the artefacts folder.
"""

import argparse
import ctypes
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

STAGE_TIMEOUT = 60.0  # seconds; generous for a loaded machine
POLL_INTERVAL = 0.1
LEAK_SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan-suppressions.txt")

# The route through the demo region, worked out by hand from its
# description: the only places north of Hobthwaite (1586, 2467) within the
# 90-degree cone and nearer than 177 map pixels north are Ashlack
# (1511, 2307; dx 75, dy 160), so one step north lands there, and the next
# view there is Ashlack's first, "Oak woods".
GO_TO_TEXT = "Hobthw"
START_PLACE = "Hobthwaite"
NORTH_PLACE = "Ashlack"
NORTH_PLACE_VIEW = "Oak woods"
SEARCH_TERM = "lighthouse"

# Window managers the run can take place under: the command that starts one
# on the display, and whether it needs a session bus of its own.
WINDOW_MANAGERS = {
    "none": None,
    "openbox": ["openbox", "--sm-disable"],
    "mutter": ["dbus-run-session", "--", "mutter", "--x11", "--replace", "--sm-disable"],
    "xfwm4": ["dbus-run-session", "--", "xfwm4", "--replace", "--sm-client-disable"],
    "kwin": ["dbus-run-session", "--", "kwin_x11", "--replace"],
}

# How the windows lie over one another, back to front: a window shows
# everywhere no window of a higher rank covers it. Framed windows may cover
# a margin round their client area: the caption bar and bevel the program
# draws round its insets, or a window manager's frame round a top-level window.
WINDOW_RANKS = {
    "TATHomeWin": 0, "TATExplore": 0, "TATShowWin": 0,
    "TMapWin": 1, "TMapKey": 1,
    "TATHelpWin": 2,
    "TATAboutBox": 3, "TUpgradeBox": 3, "TExitInfoDlg": 3,
    "TATAnimWin": 5, "TATStartWin": 6,
}
OTHER_WINDOW_RANK = 4  # the print dialogs, message boxes, menus
FRAME_MARGIN = 40
CELL_TOLERANCE = 24    # per colour channel, of a cell's mean
CELLS_SHOWN = 0.92     # share of a window's uncovered cells that must match


class StageFailed(Exception):
    pass


def end_with_this_script():
    """In a child: take a SIGTERM when the script dies, even by SIGKILL."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def stop_on_signal(number, _frame):
    raise StageFailed(f"stopped by signal {number}")


class Dump:
    """One complete layout dump: the lines of every window and control."""

    def __init__(self, number, lines):
        self.number = number
        self.lines = lines
        self.by_name = {}
        for line in lines:
            self.by_name.setdefault(line["objectName"], []).append(line)
            self.by_name.setdefault(line["window"] + "/" + line["objectName"], []).append(line)

    def get(self, name):
        """The line of a control, named alone or as "WindowClass/name"."""
        lines = self.by_name.get(name, [])
        if len(lines) > 1:
            raise ValueError(f"{name!r} names {len(lines)} controls: say which window's")
        return lines[0] if lines else None

    def visible(self, name):
        line = self.get(name)
        return bool(line and line["visible"])

    def hidden(self, name):
        line = self.get(name)
        return bool(line and not line["visible"])

    def text(self, name):
        line = self.get(name)
        return line.get("text", "") if line else None

    def checked(self, name):
        line = self.get(name)
        return line.get("checked") if line else None

    def centre(self, name):
        x, y, w, h = self.get(name)["geometry"]
        return x + w // 2, y + h // 2

    def tab_centre(self, pages, caption):
        for tab in self.get(pages).get("tabs", []):
            if tab["text"].replace("&", "") == caption:
                x, y, w, h = tab["geometry"]
                return x + w // 2, y + h // 2
        raise StageFailed(f"{pages} has no tab {caption!r}")

    def summary(self):
        rows = [f"layout dump {self.number}:"]
        for line in self.lines:
            if not line["visible"]:
                continue
            is_window = line["class"] == line["window"]
            extra = ""
            if "text" in line:
                extra += " text=" + json.dumps(line["text"][:60])
            if "checked" in line:
                extra += f" checked={line['checked']}"
            if line.get("active"):
                extra += " active"
            if line.get("focus"):
                extra += " focus"
            indent = "" if is_window else "    "
            rows.append(f"{indent}{line['window']}/{line['objectName']} {line['geometry']}"
                        f"{'' if line['enabled'] else ' disabled'}{extra}")
        return "\n".join(rows)


class DumpReader:
    """Follows the dump file as the program appends to it."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.partial = b""
        self.dumps = {}

    def latest(self):
        """The newest dump that the program has finished writing, or None."""
        try:
            with open(self.path, "rb") as f:
                f.seek(self.offset)
                data = f.read()
        except FileNotFoundError:
            return None
        self.offset += len(data)
        data = self.partial + data
        complete, _, self.partial = data.rpartition(b"\n")
        for raw in complete.split(b"\n"):
            if raw:
                line = json.loads(raw)
                self.dumps.setdefault(line["dump"], []).append(line)
        numbers = sorted(self.dumps)
        for old in numbers[:-2]:
            del self.dumps[old]
        numbers = numbers[-2:]
        if not numbers:
            return None
        # A dump is whole once the next one has begun, or when the file
        # ends on a line break and has stopped growing.
        newest = numbers[-1]
        if self.partial or os.path.getsize(self.path) != self.offset:
            if len(numbers) < 2:
                return None
            newest = numbers[-2]
        return Dump(newest, self.dumps[newest])


class Session:
    """A virtual screen with the program on it, cleaned up whatever happens."""

    def __init__(self, program, screen, artefacts, work, wm="none"):
        self.program = program
        self.wm = wm
        self.wm_process = None
        self.width, self.height = (int(v) for v in screen.split("x"))
        self.artefacts = artefacts
        self.work = work
        self.registry = os.path.join(work, "registry")
        self.runtime = os.path.join(work, "runtime")
        self.home = os.path.join(work, "home")
        for folder in (self.registry, self.runtime, self.home):
            os.makedirs(folder, mode=0o700, exist_ok=True)
        self.xvfb = None
        self.display = None
        self.qt_platform = "xcb"
        self.process = None
        self.dumps = None
        self.last_dump = None
        self.stage = 0

    # --- the virtual screen -------------------------------------------------
    def start_display(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.width}x{self.height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=end_with_this_script)
        os.close(write_end)
        with os.fdopen(read_end, "rb") as pipe:
            number = pipe.readline().strip()
        if not number:
            raise StageFailed("Xvfb did not start (is the xvfb package installed?)")
        self.display = ":" + number.decode()
        print(f"Xvfb pid {self.xvfb.pid} on display {self.display}", flush=True)

    def x_env(self):
        return dict(os.environ, DISPLAY=self.display)

    def start_window_manager(self):
        command = WINDOW_MANAGERS[self.wm]
        if not command:
            return
        self.wm_process = subprocess.Popen(command, env=self.x_env(), stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL, preexec_fn=end_with_this_script)
        print(f"{self.wm} pid {self.wm_process.pid}", flush=True)
        # A window manager that follows the desktop's conventions announces
        # itself on the root window once it manages the screen.
        deadline = time.monotonic() + STAGE_TIMEOUT
        while time.monotonic() < deadline:
            if self.wm_process.poll() is not None:
                raise StageFailed(f"{self.wm} ended at start (status {self.wm_process.returncode})")
            probe = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.x_env(),
                                   capture_output=True, text=True)
            if "window id" in probe.stdout:
                return
            time.sleep(POLL_INTERVAL)
        raise StageFailed(f"{self.wm} did not take the screen")

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.x_env(), check=True, timeout=STAGE_TIMEOUT)

    def click(self, x, y):
        self.xdotool("mousemove", "--sync", str(x), str(y), "click", "1")

    def click_on(self, name):
        self.click(*self.current().centre(name))

    def key(self, *keys):
        self.xdotool("key", "--delay", "40", *keys)

    def type_text(self, text):
        self.xdotool("type", "--delay", "40", text)

    def screenshot(self, stage_name):
        self.stage += 1
        path = os.path.join(self.artefacts, f"{self.stage:02d}-{stage_name}.png")
        self.capture(path)
        print(f"  stage {self.stage:02d} {stage_name}: {path}", flush=True)
        return path

    def capture(self, path):
        subprocess.run(["import", "-display", self.display, "-window", "root", path],
                       env=self.x_env(), check=False, timeout=STAGE_TIMEOUT,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def check_screen(self, stage_name, timeout=10.0, only=None):
        """Screenshot of a stage, held against what every window drew, or
        what the windows named in only drew (which must be up).

        Retries for a while: a window manager may place or stack a window a
        moment after the program has shown it."""
        path = self.screenshot(stage_name)
        deadline = time.monotonic() + timeout
        while True:
            dump = self.current()
            problems = windows_not_shown(dump, path, self.width, self.height, only)
            if not problems:
                return dump
            if time.monotonic() > deadline:
                raise StageFailed(f"the screen at stage {stage_name!r} is not what the windows drew: "
                                  + "; ".join(problems))
            time.sleep(0.5)
            self.capture(path)

    # --- the program --------------------------------------------------------
    def start_program(self, run, arguments=()):
        dump_path = os.path.join(self.work, f"layout-run{run}.jsonl")
        self.dumps = DumpReader(dump_path)
        env = self.x_env()
        env.pop("QT_QPA_PLATFORM", None)
        if self.qt_platform:
            env["QT_QPA_PLATFORM"] = self.qt_platform
        env.update({
            "ARMTOUR_AUDIO": "none",
            "ARMTOUR_REGISTRY_DIR": self.registry,
            "ARMTOUR_LAYOUT_DUMP": dump_path,
            "ARMTOUR_SCREEN": f"{self.width}x{self.height}",
            # The single-instance lock and the user's own files stay in
            # this run's folders, away from any other copy running here.
            "XDG_RUNTIME_DIR": self.runtime,
            "XDG_DATA_HOME": os.path.join(self.home, "share"),
            "HOME": self.home,
            # In a sanitizer build, leaks of the system's own libraries are
            # not the program's.
            "LSAN_OPTIONS": ":".join(filter(None, [os.environ.get("LSAN_OPTIONS"),
                                                   f"suppressions={LEAK_SUPPRESSIONS}"])),
        })
        with open(os.path.join(self.work, f"program-run{run}.log"), "wb") as log:
            self.process = subprocess.Popen([self.program, *arguments], env=env, stdout=log, stderr=subprocess.STDOUT,
                                            preexec_fn=end_with_this_script)
        self.last_dump = None
        print(f"program pid {self.process.pid} (run {run})", flush=True)

    def current(self):
        dump = self.dumps.latest()
        if dump:
            self.last_dump = dump
        if not self.last_dump:
            raise StageFailed("no layout dump yet")
        return self.last_dump

    def wait_for(self, what, predicate, timeout=STAGE_TIMEOUT):
        """Polls the layout dump until predicate(dump) holds."""
        deadline = time.monotonic() + timeout
        while True:
            dump = self.dumps.latest()
            if dump:
                self.last_dump = dump
                try:
                    if predicate(dump):
                        return dump
                except (KeyError, TypeError):
                    pass  # a control not in this dump yet
            if self.process.poll() is not None:
                raise StageFailed(f"the program ended (status {self.process.returncode}) "
                                  f"while waiting for {what}")
            if time.monotonic() > deadline:
                raise StageFailed(f"timed out after {timeout:.0f} s waiting for {what}")
            time.sleep(POLL_INTERVAL)

    def wait_for_exit(self, what):
        try:
            return self.process.wait(timeout=STAGE_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise StageFailed(f"the program did not end after {what}") from None

    def stop(self):
        for process in (self.process, self.wm_process, self.xvfb):
            if process and process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


class WaylandSession(Session):
    """Weston's headless compositor with XWayland: a Wayland session without
    input devices. The program must choose X (XWayland) by itself."""

    SOCKET = "wayland-e2e"

    def __init__(self, *args):
        super().__init__(*args)
        self.qt_platform = None
        self.weston_log = os.path.join(self.work, "weston.log")

    def start_display(self):
        with open(self.weston_log, "wb") as log:
            self.xvfb = subprocess.Popen(
                ["weston", "--backend=headless-backend.so", "--use-pixman", "--xwayland", "--idle-time=0",
                 f"--socket={self.SOCKET}", f"--width={self.width}", f"--height={self.height}",
                 # Lets weston-screenshooter read the output.
                 "--debug"],
                env=dict(os.environ, XDG_RUNTIME_DIR=self.runtime), stdout=log, stderr=subprocess.STDOUT,
                preexec_fn=end_with_this_script)
        deadline = time.monotonic() + STAGE_TIMEOUT
        while time.monotonic() < deadline:
            if self.xvfb.poll() is not None:
                raise StageFailed("weston ended at start (is the weston package installed?)")
            with open(self.weston_log, encoding="utf-8", errors="replace") as f:
                for line in f:
                    if "xserver listening on display" in line:
                        self.display = line.split()[-1]
            if self.display and os.path.exists(os.path.join(self.runtime, self.SOCKET)):
                print(f"weston pid {self.xvfb.pid}, XWayland on {self.display}", flush=True)
                return
            time.sleep(POLL_INTERVAL)
        raise StageFailed("weston did not offer XWayland")

    def x_env(self):
        env = dict(os.environ, DISPLAY=self.display, WAYLAND_DISPLAY=self.SOCKET, XDG_RUNTIME_DIR=self.runtime,
                   XDG_SESSION_TYPE="wayland")
        env.pop("QT_QPA_PLATFORM", None)
        return env

    def capture(self, path):
        shots = tempfile.mkdtemp(dir=self.work)
        subprocess.run(["weston-screenshooter"], cwd=shots, env=self.x_env(), check=False, timeout=STAGE_TIMEOUT,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for name in os.listdir(shots):
            shutil.move(os.path.join(shots, name), path)
        shutil.rmtree(shots, ignore_errors=True)


def wayland_run(s):
    """Start-up in a Wayland session, without input: the start window
    centred, then the control screen over the whole output (the compositor's
    panel too) with the help window at its place above it."""
    s.start_program(1)
    dump = s.wait_for("the start window", lambda d: d.visible("ATStartWin"))
    x, y, w, h = dump.get("ATStartWin")["geometry"]
    if abs(x + w // 2 - s.width // 2) > 1:
        raise StageFailed(f"the start window is not centred: {dump.get('ATStartWin')['geometry']}")
    s.check_screen("start-window-wayland")
    s.wait_for("the control screen with the help after the jingle",
               lambda d: d.visible("ATHomeWin") and d.visible("ATHelpWin"))
    dump = s.check_screen("control-screen-with-help-wayland")
    if dump.get("ATHomeWin")["geometry"] != [0, 0, s.width, s.height]:
        raise StageFailed(f"the control screen does not cover the output: {dump.get('ATHomeWin')['geometry']}")
    tree = subprocess.run(["xwininfo", "-root", "-tree"], env=s.x_env(), capture_output=True, text=True,
                          timeout=STAGE_TIMEOUT).stdout
    if "MwLkd12" not in tree:
        raise StageFailed("the program's windows are not on XWayland")
    s.process.send_signal(signal.SIGTERM)
    status = s.wait_for_exit("SIGTERM")
    if status != 0:
        raise StageFailed(f"the program ended with status {status}")


def window_rank(line):
    return WINDOW_RANKS.get(line["class"], OTHER_WINDOW_RANK)


def screen_cells(path, x, y, columns, rows, cell):
    """Mean colour of each cell of a rectangle of the screenshot."""
    raw = subprocess.run(["convert", path, "-crop", f"{columns * cell}x{rows * cell}+{x}+{y}", "+repage",
                          "-scale", f"{columns}x{rows}!", "-depth", "8", "rgb:-"],
                         capture_output=True, check=True, timeout=STAGE_TIMEOUT).stdout
    return [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]


def windows_not_shown(dump, path, width, height, only=None):
    """What is wrong on the screenshot: each window (of those named in only,
    when given) that does not show what it drew wherever no window above it
    covers it."""
    windows = [line for line in dump.lines
               if line["class"] == line["window"] and line["visible"] and "look" in line]
    problems = [f"{name} is not up" for name in only or () if not dump.visible(name)]
    for window in windows:
        if only and window["objectName"] not in only:
            continue
        rank = window_rank(window)
        covers = []
        for other in windows:
            if window_rank(other) > rank:
                ox, oy, ow, oh = other["geometry"]
                margin = FRAME_MARGIN if window_rank(other) >= 2 else 0
                covers.append((ox - margin, oy - margin, ox + ow + margin, oy + oh + margin))
        look = window["look"]
        cell, columns, rows = look["cell"], look["columns"], look["rows"]
        x, y, _, _ = window["geometry"]
        columns = min(columns, (width - x) // cell)
        rows = min(rows, (height - y) // cell)
        if x < 0 or y < 0 or columns <= 0 or rows <= 0:
            problems.append(f"{window['objectName']} lies off the screen at {window['geometry']}")
            continue
        seen = screen_cells(path, x, y, columns, rows, cell)
        drawn = look["colours"]
        shown = checked = 0
        for row in range(rows):
            for column in range(columns):
                left, top = x + column * cell, y + row * cell
                if any(left < r and left + cell > l and top < b and top + cell > t for l, t, r, b in covers):
                    continue
                at = (row * look["columns"] + column) * 6
                expected = tuple(int(drawn[at + i:at + i + 2], 16) for i in (0, 2, 4))
                actual = seen[row * columns + column]
                checked += 1
                if max(abs(a - e) for a, e in zip(actual, expected)) <= CELL_TOLERANCE:
                    shown += 1
        if checked and shown < CELLS_SHOWN * checked:
            problems.append(f"{window['objectName']} shows {shown} of {checked} cells as drawn")
    return problems


def places_matching(region_file, term):
    """Places with a view whose title line or caption holds the term, any case."""
    with open(region_file, encoding="utf-8") as f:
        region = json.load(f)
    separator = region["separator"]
    found = 0
    for place in region["places"]:
        if any(term in (place["name"] + separator + view["title"]).lower() or term in view["caption"].lower()
               for view in place["views"]):
            found += 1
    return found


def check_route(region_file):
    """The hand-worked route still runs through the demo region."""
    with open(region_file, encoding="utf-8") as f:
        places = {place["name"]: place for place in json.load(f)["places"]}
    for name in (START_PLACE, NORTH_PLACE):
        if name not in places:
            raise StageFailed(f"the demo region has no place {name!r}: the route in this test needs updating")
    if places[NORTH_PLACE]["views"][0]["title"] != NORTH_PLACE_VIEW:
        raise StageFailed(f"{NORTH_PLACE}'s first view is no longer {NORTH_PLACE_VIEW!r}")


def click_through_start_window(s, screen="the control screen", shown=lambda d: d.visible("ATHomeWin")):
    """Clicks the start window once its deferred set-up has armed the click,
    and waits for the screen it hands over to."""
    dump = s.wait_for("the start window with the screens set up",
                      lambda d: shown(d) or (d.visible("ATStartWin") and
                                             d.get("ATExplore")["geometry"] == [0, 0, s.width, s.height]))
    s.check_screen("start-window")
    if shown(dump):
        return dump  # so slow a start that the jingle ended and handed over
    s.click(*dump.centre("ATStartWin"))
    # A click that came too early does nothing: click again only when the
    # start window is still up well after the first one.
    try:
        return s.wait_for(screen, shown, timeout=5)
    except StageFailed:
        if s.current().visible("ATStartWin") and not shown(s.current()):
            s.click(*s.current().centre("ATStartWin"))
        return s.wait_for(screen, shown)


def exit_through_dialog(s):
    s.wait_for("the control screen's Exit button", lambda d: d.visible("TATHomeWin/CloseBtn"))
    s.click_on("TATHomeWin/CloseBtn")
    s.wait_for("the exit dialog", lambda d: d.visible("ExitInfoDlg") and d.visible("ExitBtn")
               and d.hidden("ATHomeWin"))
    s.check_screen("exit-dialog")
    s.click_on("ExitBtn")
    status = s.wait_for_exit("Exit in the exit dialog")
    if status != 0:
        raise StageFailed(f"the program ended with status {status}")


def photograph_shown(d, view):
    pictures = ("TATExplore/LanPicture", "TATExplore/PortPicture")
    captions = ("TATExplore/LanCap", "TATExplore/PortCap")
    return (d.hidden("MapWin") and any(d.visible(p) for p in pictures)
            and any(view in d.text(c) for c in captions if d.visible(c)))


def map_over_explore(d, place):
    return (d.visible("ATExplore") and d.visible("MapWin") and d.visible("MapKey")
            and d.text("Placename") == f"Now at: {place}")


def help_shown_and_hidden_with_f1(s, over):
    """F1 shows the help over a screen, F1 in the help hides it again."""
    s.key("F1")
    s.wait_for(f"the help window over the {over}", lambda d: d.visible("ATHelpWin"))
    s.check_screen(f"help-over-{over}")
    s.key("F1")
    s.wait_for("the help window hidden with F1", lambda d: d.hidden("ATHelpWin"))


def print_dialog_with_ctrl_p(s):
    """Ctrl+P with the map up opens the print dialog; after Esc the keys
    reach the explore screen again."""
    s.key("0")
    s.wait_for("the map with 0", lambda d: map_over_explore(d, NORTH_PLACE))
    s.key("ctrl+p")
    s.wait_for("the print dialog", lambda d: d.visible("PrintDialog"))
    s.check_screen("print-dialog")
    s.key("Escape")
    s.wait_for("the print dialog closed", lambda d: not d.visible("PrintDialog") and d.visible("MapWin"))
    s.key("Return")
    s.wait_for("a key after the print dialog: the first view", lambda d: photograph_shown(d, NORTH_PLACE_VIEW))
    s.check_screen("keys-after-print")


def exit_cancelled_from_explore(s):
    """The exit dialog's Cancel brings the explore screen back, with the keys."""
    s.click_on("TATExplore/CloseBtn")
    s.wait_for("the exit dialog over nothing", lambda d: d.visible("ExitInfoDlg") and d.visible("CancelBtn")
               and d.hidden("ATExplore"))
    s.check_screen("exit-dialog-from-explore")
    s.click_on("CancelBtn")
    s.wait_for("the photograph back after Cancel", lambda d: d.hidden("ExitInfoDlg")
               and photograph_shown(d, NORTH_PLACE_VIEW))
    s.check_screen("exit-cancelled")
    s.key("0")
    s.wait_for("a key after the exit dialog: the map", lambda d: map_over_explore(d, NORTH_PLACE))
    s.check_screen("keys-after-exit-dialog")


def slideshow_stopped_in_its_map_phase(s):
    """A show started from the mini map shows the map over the show window;
    F1 and Esc work in its map phase."""
    s.click(*s.current().tab_centre("HomeTabs", "Slideshow"))
    s.wait_for("the Slideshow tab", lambda d: d.visible("ShowSheet") and d.visible("MiniMap"))
    s.click_on("MiniMap")
    s.wait_for("the slideshow's map phase", lambda d: d.visible("ATShowWin") and d.visible("MapWin")
               and d.hidden("ATHomeWin"))
    s.check_screen("slideshow-map")
    s.key("F1")
    s.wait_for("the help window over the slideshow", lambda d: d.visible("ATHelpWin"))
    s.key("F1")
    s.wait_for("the help window hidden in the slideshow", lambda d: d.hidden("ATHelpWin"))
    s.key("Escape")
    s.wait_for("the explore screen after Esc in the show", lambda d: d.visible("ATExplore")
               and d.hidden("ATShowWin") and d.visible("MapWin") and d.visible("MapKey"))
    s.check_screen("show-stopped")
    s.key("Home")
    s.wait_for("the control screen after the show", lambda d: d.visible("ATHomeWin") and d.hidden("ATExplore"))


def first_run(s, region):
    s.start_program(1)
    click_through_start_window(s)
    s.wait_for("the help window of a first start", lambda d: d.visible("ATHelpWin") and d.visible("NoHelpBox"))
    s.check_screen("control-screen-with-help")

    # Two settings to carry into the next run: no help at start, music off.
    s.click_on("NoHelpBox")
    s.wait_for("the help box ticked", lambda d: d.checked("NoHelpBox") is True)
    s.key("F1")
    s.wait_for("the help window hidden", lambda d: d.hidden("ATHelpWin"))
    s.click(*s.current().tab_centre("HomeTabs", "Slideshow"))
    dump = s.wait_for("the Slideshow tab", lambda d: d.visible("ShowSheet") and d.visible("MusicOn"))
    if dump.checked("MusicOn") is not True:
        raise StageFailed("music is not on at the first start")
    s.click_on("MusicOn")
    s.wait_for("music switched off", lambda d: d.checked("MusicOn") is False)
    s.screenshot("music-off")
    s.click(*s.current().tab_centre("HomeTabs", "Go To"))
    s.wait_for("the Go To tab", lambda d: d.visible("GoToSheet") and d.visible("GoToCombo"))

    # Go To: the edit line is the top of the combo.
    x, y, w, _ = s.current().get("GoToCombo")["geometry"]
    s.click(x + w // 2, y + 8)
    s.type_text(GO_TO_TEXT)
    s.wait_for("the typed name in Go To", lambda d: d.text("GoToCombo") == GO_TO_TEXT)
    s.screenshot("go-to-typed")
    s.key("Return")
    s.wait_for(f"the explore screen at {START_PLACE}",
               lambda d: map_over_explore(d, START_PLACE) and d.hidden("ATHomeWin"))
    s.check_screen("explore-arrived")
    help_shown_and_hidden_with_f1(s, "map")

    s.key("Up")
    s.wait_for(f"a step north to {NORTH_PLACE}", lambda d: d.text("Placename") == f"Now at: {NORTH_PLACE}"
               and d.get("BackButton")["enabled"])
    s.check_screen("stepped-north")

    s.key("Return")
    s.wait_for(f"the photograph {NORTH_PLACE_VIEW!r}", lambda d: photograph_shown(d, NORTH_PLACE_VIEW))
    s.check_screen("photograph")

    s.xdotool("keydown", "ctrl")
    try:
        s.wait_for("the map while Ctrl is held", lambda d: map_over_explore(d, NORTH_PLACE))
        s.check_screen("map-peek")
    finally:
        s.xdotool("keyup", "ctrl")
    s.wait_for("the photograph back after Ctrl", lambda d: photograph_shown(d, NORTH_PLACE_VIEW))

    print_dialog_with_ctrl_p(s)
    exit_cancelled_from_explore(s)

    s.key("Home")
    s.wait_for("the control screen after Home", lambda d: d.visible("ATHomeWin") and d.hidden("ATExplore")
               and d.hidden("MapWin"))
    s.check_screen("home")

    slideshow_stopped_in_its_map_phase(s)

    s.click(*s.current().tab_centre("HomeTabs", "Search"))
    s.wait_for("the Search tab", lambda d: d.visible("SearchSheet") and d.visible("FText0"))
    s.click_on("FText0")
    s.type_text(SEARCH_TERM)
    s.wait_for("the search term typed", lambda d: d.text("FText0") == SEARCH_TERM)
    s.key("Return")
    expected = f"{places_matching(region, SEARCH_TERM)} places found"
    s.wait_for(f"the report {expected!r}", lambda d: d.text("FoundReport") == expected)
    s.check_screen("search")

    exit_through_dialog(s)


def second_run(s):
    s.start_program(2)
    # Left alone, the start window brings up the intro animation behind it;
    # a window manager must not stack the full-screen animation on top.
    s.wait_for("the intro animation behind the start window",
               lambda d: d.visible("ATAnimWin") and d.visible("ATStartWin"), timeout=30)
    time.sleep(3)  # into the animation's text, which it draws as a full-screen window
    s.check_screen("start-window-over-animation", timeout=2, only=("ATStartWin",))
    s.wait_for("the control screen after the animation", lambda d: d.visible("ATHomeWin"))
    # The help window would come up in the same hand-over as the control
    # screen, so the dump that shows the one shows the other.
    dump = s.wait_for("the settings on the control screen", lambda d: d.visible("ATHomeWin")
                      and d.get("ATHelpWin") and d.get("NoHelpBox") and d.get("MusicOn"))
    if dump.visible("ATHelpWin"):
        raise StageFailed("the help window came back although it was turned off")
    if dump.checked("NoHelpBox") is not True:
        raise StageFailed("the help window's box is not ticked on the second start")
    if dump.checked("MusicOn") is not False:
        raise StageFailed("music is on again on the second start")
    s.click(*s.current().tab_centre("HomeTabs", "Slideshow"))
    dump = s.wait_for("the Slideshow tab", lambda d: d.visible("MusicOn") and d.checked("MusicOn") is False)
    if not dump.hidden("ATHelpWin"):
        raise StageFailed("the help window came up late although it was turned off")
    s.screenshot("second-start-settings-kept")
    exit_through_dialog(s)


def photo_region_run(s, region, first_place, first_view):
    """The program given a region built from photographs on its command line
    opens it at the first photograph's place and shows that photograph."""
    s.start_program(1, [region])
    # The region names its first place: the control screen goes there at once.
    click_through_start_window(s, f"the explore screen at {first_place}",
                               lambda d: d.visible("ATExplore") and d.text("Placename") == f"Now at: {first_place}")
    if s.current().visible("ATHelpWin"):
        s.key("F1")
        s.wait_for("the help window hidden", lambda d: d.hidden("ATHelpWin"))
    s.check_screen("photo-region-first-place")
    s.key("Return")
    s.wait_for(f"the photograph {first_view!r}",
               lambda d: d.hidden("MapWin") and any(
                   d.visible(c) and first_view in d.text(c) for c in ("TATExplore/LanCap", "TATExplore/PortCap")))
    s.check_screen("photo-region-first-photograph")
    s.key("Home")
    exit_through_dialog(s)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the program, with the demo data beside it")
    parser.add_argument("--region", help="the demo region's description (region.json)")
    parser.add_argument("--photo-region", help="instead of the demo: a region built from photographs, "
                        "given to the program as its data folder")
    parser.add_argument("--first-place", help="the photo region's first place")
    parser.add_argument("--first-view", help="the title of that place's first photograph")
    parser.add_argument("--artefacts", required=True, help="folder for the screenshots")
    parser.add_argument("--screen", default="1024x768")
    parser.add_argument("--wm", choices=sorted(WINDOW_MANAGERS), default="none",
                        help="the window manager to run the program under")
    parser.add_argument("--wayland", action="store_true",
                        help="start the program in a Wayland session (weston, headless) instead")
    args = parser.parse_args()
    # ctest's time-out and Ctrl+C still clean up and keep the evidence.
    signal.signal(signal.SIGTERM, stop_on_signal)
    signal.signal(signal.SIGINT, stop_on_signal)

    if args.photo_region is None and args.region is None:
        parser.error("--region or --photo-region is needed")
    if args.photo_region is None:
        check_route(args.region)
    shutil.rmtree(args.artefacts, ignore_errors=True)
    os.makedirs(args.artefacts)
    print(f"screenshots: {args.artefacts}", flush=True)
    work = tempfile.mkdtemp(prefix="armtour-e2e-")
    session = (WaylandSession if args.wayland else Session)(args.program, args.screen, args.artefacts, work, args.wm)
    failed = False
    try:
        session.start_display()
        if args.wayland:
            wayland_run(session)
        elif args.photo_region:
            session.start_window_manager()
            photo_region_run(session, args.photo_region, args.first_place, args.first_view)
        else:
            session.start_window_manager()
            first_run(session, args.region)
            second_run(session)
    except Exception as error:  # any failure still leaves its evidence
        failed = True
        print(f"FAILED: {type(error).__name__}: {error}", file=sys.stderr)
        if session.display:
            session.screenshot("failure")
        if session.last_dump:
            print(session.last_dump.summary(), file=sys.stderr)
    finally:
        session.stop()
    for run in (1, 2):
        log = os.path.join(work, f"program-run{run}.log")
        if failed and os.path.exists(log):
            with open(log, encoding="utf-8", errors="replace") as f:
                print(f"program output, run {run}:\n{f.read()}", file=sys.stderr)
    if failed:
        for name in os.listdir(work):
            if name.endswith(".jsonl"):
                shutil.copy(os.path.join(work, name), args.artefacts)
    shutil.rmtree(work, ignore_errors=True)
    print(f"screenshots kept in {args.artefacts}", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
