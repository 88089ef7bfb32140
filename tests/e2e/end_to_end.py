#!/usr/bin/env python3
"""Drives the real program on a virtual X server as a person would.

Starts Xvfb and the program with the demo region, clicks and types into the
real windows with xdotool, and reads what is on the screen from the
program's layout dump (ARMTOUR_LAYOUT_DUMP), never from pixel positions
known in advance. A second start checks that settings changed in the first
run come back. Each stage leaves a screenshot in the artefacts folder.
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

    def __init__(self, program, screen, artefacts, work):
        self.program = program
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
        self.process = None
        self.dumps = None
        self.last_dump = None
        self.stage = 0

    # --- the virtual screen -------------------------------------------------
    def start_xvfb(self):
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
        subprocess.run(["import", "-display", self.display, "-window", "root", path],
                       env=self.x_env(), check=False, timeout=STAGE_TIMEOUT,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        print(f"  stage {self.stage:02d} {stage_name}: {path}", flush=True)

    # --- the program --------------------------------------------------------
    def start_program(self, run, arguments=()):
        dump_path = os.path.join(self.work, f"layout-run{run}.jsonl")
        self.dumps = DumpReader(dump_path)
        env = self.x_env()
        env.pop("QT_QPA_PLATFORM", None)
        env.update({
            "QT_QPA_PLATFORM": "xcb",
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
        for process in (self.process, self.xvfb):
            if process and process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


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
    s.screenshot("start-window")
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
    s.screenshot("exit-dialog")
    s.click_on("ExitBtn")
    status = s.wait_for_exit("Exit in the exit dialog")
    if status != 0:
        raise StageFailed(f"the program ended with status {status}")


def first_run(s, region):
    s.start_program(1)
    click_through_start_window(s)
    s.wait_for("the help window of a first start", lambda d: d.visible("ATHelpWin") and d.visible("NoHelpBox"))
    s.screenshot("control-screen-with-help")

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
               lambda d: d.visible("ATExplore") and d.hidden("ATHomeWin") and d.visible("MapWin")
               and d.text("Placename") == f"Now at: {START_PLACE}")
    s.screenshot("explore-arrived")

    s.key("Up")
    s.wait_for(f"a step north to {NORTH_PLACE}", lambda d: d.text("Placename") == f"Now at: {NORTH_PLACE}"
               and d.get("BackButton")["enabled"])
    s.screenshot("stepped-north")

    def photograph_shown(d):
        pictures = ("TATExplore/LanPicture", "TATExplore/PortPicture")
        captions = ("TATExplore/LanCap", "TATExplore/PortCap")
        return (d.hidden("MapWin") and any(d.visible(p) for p in pictures)
                and any(NORTH_PLACE_VIEW in d.text(c) for c in captions if d.visible(c)))

    s.key("Return")
    s.wait_for(f"the photograph {NORTH_PLACE_VIEW!r}", photograph_shown)
    s.screenshot("photograph")

    s.xdotool("keydown", "ctrl")
    try:
        s.wait_for("the map while Ctrl is held", lambda d: d.visible("MapWin") and d.visible("MapKey")
                   and d.text("Placename") == f"Now at: {NORTH_PLACE}")
        s.screenshot("map-peek")
    finally:
        s.xdotool("keyup", "ctrl")
    s.wait_for("the photograph back after Ctrl", photograph_shown)

    s.key("Home")
    s.wait_for("the control screen after Home", lambda d: d.visible("ATHomeWin") and d.hidden("ATExplore")
               and d.hidden("MapWin"))
    s.screenshot("home")

    s.click(*s.current().tab_centre("HomeTabs", "Search"))
    s.wait_for("the Search tab", lambda d: d.visible("SearchSheet") and d.visible("FText0"))
    s.click_on("FText0")
    s.type_text(SEARCH_TERM)
    s.wait_for("the search term typed", lambda d: d.text("FText0") == SEARCH_TERM)
    s.key("Return")
    expected = f"{places_matching(region, SEARCH_TERM)} places found"
    s.wait_for(f"the report {expected!r}", lambda d: d.text("FoundReport") == expected)
    s.screenshot("search")

    exit_through_dialog(s)


def second_run(s):
    s.start_program(2)
    click_through_start_window(s)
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
    s.screenshot("photo-region-first-place")
    s.key("Return")
    s.wait_for(f"the photograph {first_view!r}",
               lambda d: d.hidden("MapWin") and any(
                   d.visible(c) and first_view in d.text(c) for c in ("TATExplore/LanCap", "TATExplore/PortCap")))
    s.screenshot("photo-region-first-photograph")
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
    session = Session(args.program, args.screen, args.artefacts, work)
    failed = False
    try:
        session.start_xvfb()
        if args.photo_region:
            photo_region_run(session, args.photo_region, args.first_place, args.first_view)
        else:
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
