#!/usr/bin/env python3
"""Runs every benchmark several times and prints, for each figure, the
median and the spread (lowest to highest) over the runs, with the machine
and the load average before and after each benchmark.

Each benchmark prints lines of text with numbers in them. The lines of the
runs are matched by their words (the numbers taken out), and each number is
given as "median [lowest-highest]". A line whose words differ from run to
run is printed as each run gave it.

Usage (from the build folder, e.g. build/test):
    ../../bench/run_figures.py [--runs N] [--slow] [--keep DIR] [NAME ...]
NAME picks benchmarks by name (all when none is given); --slow adds those
that take minutes; --keep writes each run's output into DIR.
Exits non-zero when a benchmark failed or missed a target in any run.
"""
import argparse
import os
import platform
import re
import statistics
import subprocess
import sys
import time

# Every benchmark, in the order they run: (name, arguments, slow). A
# benchmark whose program was not built is skipped with a note.
BENCHMARKS = [
    ("picture_decode_bench", [], False),
    ("table_load_bench", [], False),
    ("place_query_bench", [], False),
    ("frame_timer_bench", ["10"], False),
    ("explore_view_bench", ["1024x768"], False),
    ("explore_view_bench", ["1920x1080"], False),
    ("explore_view_bench", ["3840x2160"], False),
    ("program_start_bench", ["9"], False),
    ("photo_region_bench", ["1000"], True),
]

NUMBER = re.compile(r"-?\d+(?:\.\d+)?")


def load_average():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def machine():
    model = "unknown processor"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    with open("/proc/meminfo") as f:
        memory_kb = int(f.readline().split()[1])
    huge_pages = "unknown"
    try:
        with open("/sys/kernel/mm/transparent_hugepage/enabled") as f:
            huge_pages = re.search(r"\[(\w+)\]", f.read()).group(1)
    except (OSError, AttributeError):
        pass
    return (f"{os.cpu_count()} processors, {model}, {memory_kb / 1048576:.0f} GB, "
            f"Linux {platform.release()}, transparent huge pages: {huge_pages}")


def words(line):
    return " ".join(NUMBER.sub("#", line).split())


def summarise(outputs):
    """The lines of the first run, each number replaced by its median and
    spread over the runs whose matching line has the same words."""
    runs = [out.splitlines() for out in outputs]
    summary = []
    for index, line in enumerate(runs[0]):
        pattern = words(line)
        same = [run[index] for run in runs if index < len(run) and words(run[index]) == pattern]
        if len(same) != len(runs):
            summary.extend(f"(run {n + 1}) {run[index]}" for n, run in enumerate(runs) if index < len(run))
            continue
        columns = list(zip(*(NUMBER.findall(text) for text in same)))
        pieces = NUMBER.split(line)
        text = pieces[0]
        for column, piece in zip(columns, pieces[1:]):
            decimals = max(len(v.split(".")[1]) if "." in v else 0 for v in column)
            values = [float(v) for v in column]
            fmt = f"{{:.{decimals}f}}"
            low, high, median = min(values), max(values), statistics.median(values)
            text += fmt.format(median) if low == high else f"{fmt.format(median)} [{fmt.format(low)}-{fmt.format(high)}]"
            text += piece
        summary.append(text)
    return summary


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=3, help="runs of each benchmark (at least 3)")
    parser.add_argument("--slow", action="store_true", help="also the benchmarks that take minutes")
    parser.add_argument("--keep", help="folder for each run's output")
    parser.add_argument("names", nargs="*", help="benchmarks to run (all when none)")
    args = parser.parse_args()
    runs = max(3, args.runs)
    if args.keep:
        os.makedirs(args.keep, exist_ok=True)

    print(f"machine: {machine()}")
    print(f"date: {time.strftime('%Y-%m-%d %H:%M %Z')}; {runs} runs of each; "
          "figures as median [lowest-highest] over the runs")
    all_well = True
    for name, arguments, slow in BENCHMARKS:
        if args.names and name not in args.names:
            continue
        command = " ".join([name] + arguments)
        program = os.path.join("bench", name)
        if slow and not args.slow and not args.names:
            print(f"\n## {command}: skipped (takes minutes; --slow runs it)")
            continue
        if not os.access(program, os.X_OK):
            print(f"\n## {command}: not built ({program})")
            continue
        print(f"\n## {command}")
        outputs, codes = [], []
        load_before = load_average()
        for run in range(runs):
            done = subprocess.run([program] + arguments, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                  text=True)
            outputs.append(done.stdout)
            codes.append(done.returncode)
            if args.keep:
                file_name = f"{name}{'-' + '-'.join(arguments) if arguments else ''}-{run + 1}.txt"
                with open(os.path.join(args.keep, file_name), "w") as f:
                    f.write(done.stdout)
        print(f"load average before {load_before}, after {load_average()}; exit codes {codes} "
              "(2: a target missed)")
        for line in summarise(outputs):
            print("  " + line)
        all_well = all_well and all(code == 0 for code in codes)
    return 0 if all_well else 1


if __name__ == "__main__":
    sys.exit(main())
