#!/usr/bin/env python3
"""Usage: scripts/fault-matrix.py [--full] [--seconds S] [--build DIR] [--only TEXT]

Runs zentrix against kelvra-sim with every fault the simulated unit can simulate, alone and in
combinations, with every head type on each input, both channels recording (the status file of
scripts/unattended-files.sh, started with --record), with and without a window, and checks
every recording file:

  one header      the file has exactly one header;
  whole lines     every line after it is a time and a reading ended by CR LF;
  times forward   the time column never goes back;
  sent = recv     what the unit sent is what the program received, where no byte was cut:
                  the window's diagnostics report counts what it received; a run without a
                  window is counted by the lines of channel 1, which records every sample.

A channel whose head record the unit does not send, or a unit whose input 2 never gives its
status (the unit is not connected then), records nothing: there the check is that no file was
started. A fault that hangs the line up is followed by the unit plugged in again 8 s later (its
other faults still there), which the program must wait for. Prints one row per run and a summary; exits 1 when a run failed.

The short matrix (the default) runs each fault and combination once, on head pairs taken in
turn, and each head pair without a fault, with and without a window; --full runs each on every
head pair. Window runs use an Xvfb server of their own.
"""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HEADS = [2, 3, 1003, 1004, 3004, 3005]
# Each type once on input 1 and once on input 2.
HEAD_PAIRS = [(HEADS[i], HEADS[(i + 1) % len(HEADS)]) for i in range(len(HEADS))]


class Fault:
    """Options of kelvra-sim, and what they do to the run."""

    def __init__(self, name, args, cut=False, unread_head=(), no_connection=False,
                 hang_up=False):
        self.name = name
        self.args = args
        self.cut = cut                      # bytes of the stream are lost or changed
        self.unread_head = set(unread_head)  # inputs whose head record does not come
        self.no_connection = no_connection  # input 2's status never comes: never connected
        self.hang_up = hang_up              # the line hangs up; the unit comes back later

    def args_after_hang_up(self):
        """The options of the unit plugged in again: the same unit, its line whole."""
        args = list(self.args)
        if "--hang-up-after" in args:
            at = args.index("--hang-up-after")
            del args[at:at + 2]
        return args

    def __add__(self, other):
        return Fault(self.name + " + " + other.name, self.args + other.args,
                     self.cut or other.cut, self.unread_head | other.unread_head,
                     self.no_connection or other.no_connection, self.hang_up or other.hang_up)


def reply_faults():
    faults = []
    for n in (1, 2):
        faults.append(Fault(f"status-index8 {n}", ["--status-index8", str(n)],
                            no_connection=n == 2))
        faults.append(Fault(f"short-status {n}", ["--short-status", str(n)],
                            no_connection=n == 2))
        faults.append(Fault(f"no-status {n}", ["--no-status", str(n)], no_connection=n == 2))
        faults.append(Fault(f"short-connector {n}", ["--short-connector", str(n)],
                            unread_head=[n]))
        faults.append(Fault(f"no-connector {n}", ["--no-connector", str(n)], unread_head=[n]))
    return faults


NONE = Fault("none", [])
BAD_PAIRS = Fault("bad-pairs 500", ["--bad-pairs", "500"], cut=True)
DROP_BYTES = Fault("drop-bytes 1000", ["--drop-bytes", "1000"], cut=True)
HANG_UP = Fault("hang-up-after 40", ["--hang-up-after", "40"], cut=True, hang_up=True)
DROP_OUT = Fault("drop-out-after 30000", ["--drop-out-after", "30000", "--drop-out-for", "1"],
                 cut=True)
OVER_RATE = Fault("over-rate 2", ["--over-rate", "2"], cut=True)
FLOOD = Fault("flood", ["--flood"])
REPLY_FAULTS = reply_faults()
FAULTS = [BAD_PAIRS, DROP_BYTES, HANG_UP, DROP_OUT, OVER_RATE, FLOOD] + REPLY_FAULTS
COMBINATIONS = [
    BAD_PAIRS + DROP_BYTES,
    FLOOD + DROP_BYTES,
    REPLY_FAULTS[2] + REPLY_FAULTS[9],  # no-status 1 + no-connector 2
    DROP_OUT + REPLY_FAULTS[1],         # drop-out + short-status 1
    HANG_UP + REPLY_FAULTS[4],          # hang-up + no-connector 1
    DROP_OUT + BAD_PAIRS + REPLY_FAULTS[0],
]

LINE = re.compile(rb"^[0-9.eE+-]+\t[0-9.eE+-]+\r$")
HEADER = b"Real Time Acquisiton (Channel "
HEADER_LINES = 5


def check_file(path):
    """(problems, data lines) of one recording file."""
    with open(path, "rb") as f:
        data = f.read()
    problems = []
    if data.count(HEADER) != 1:
        problems.append(f"{data.count(HEADER)} headers")
    if data and not data.endswith(b"\n"):
        problems.append("ends in half a line")
    lines = data.split(b"\n")[HEADER_LINES:]
    if lines and lines[-1] == b"":
        lines.pop()
    bad = [line for line in lines if not LINE.match(line)]
    if bad:
        problems.append(f"{len(bad)} lines not whole")
    times = []
    for line in lines:
        try:
            times.append(float(line.split(b"\t")[0]))
        except ValueError:
            pass
    back = sum(1 for a, b in zip(times, times[1:]) if b < a)
    if back:
        problems.append(f"time goes back {back}x")
    return problems, len(lines)


def start_sim(sim, link, heads, extra, log):
    args = [sim, "--head1", str(heads[0]), "--head2", str(heads[1]), "--stable-link", link]
    return subprocess.Popen(args + extra, stdout=subprocess.DEVNULL, stderr=log)


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.1)
    return condition()


def sent_counts(log_path):
    """Samples the unit sent on channels 1 and 2, summed over every unit of the run."""
    sent = [0, 0]
    with open(log_path, errors="replace") as f:
        for match in re.finditer(r"Sent (\d+) samples on channel 1, (\d+) on channel 2", f.read()):
            sent[0] += int(match.group(1))
            sent[1] += int(match.group(2))
    return sent


def report_counts(path):
    counts = {}
    try:
        with open(path) as f:
            for line in f:
                key, _, value = line.partition(" ")
                counts[key] = value.strip()
    except OSError:
        return None
    try:
        return [int(counts["samples_received_1"]), int(counts["samples_received_2"])]
    except (KeyError, ValueError):
        return None


def run_case(tools, fault, heads, window, seconds, folder):
    """One run; the row of the table."""
    for name in os.listdir(folder):
        if name.startswith(("channel", "sim", "zentrix", "report")):
            os.remove(os.path.join(folder, name))
    link = os.path.join(folder, "unit")
    sim_log_path = os.path.join(folder, "sim.log")
    sim_log = open(sim_log_path, "w")
    sims = [start_sim(tools.sim, link, heads, fault.args, sim_log)]
    wait_for(lambda: os.path.islink(link), 5)
    report = os.path.join(folder, "report.txt")
    args = [tools.zentrix, "--status-file", os.path.join(folder, "unattended.status"), "--record"]
    args += ["--report", report] if window else ["--no-window"]
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(folder, "config"),
               XDG_DATA_HOME=os.path.join(folder, "data"))
    zentrix_log = open(os.path.join(folder, "zentrix.log"), "w")
    zentrix = subprocess.Popen(args + [link], stdout=zentrix_log, stderr=subprocess.STDOUT,
                               env=env)
    if fault.hang_up:
        # The unit is unplugged when its line hangs up, and plugged in again 8 s later.
        sims[0].wait(timeout=20)
        time.sleep(8)
        sims.append(start_sim(tools.sim, link, heads, fault.args_after_hang_up(), sim_log))
    # Recording from the first file on (a unit that is never connected is given the time a
    # connection takes); then the time asked for.
    files = [os.path.join(folder, f"channel{n}.txt") for n in (1, 2)]
    started = wait_for(lambda: zentrix.poll() is not None or any(map(os.path.exists, files)),
                       8 if fault.no_connection else 30)
    deadline = time.monotonic() + (seconds if started else 0)
    while time.monotonic() < deadline and zentrix.poll() is None:
        time.sleep(0.1)
    ended_early = zentrix.poll() is not None
    zentrix.send_signal(signal.SIGTERM)
    try:
        status = zentrix.wait(timeout=20)
    except subprocess.TimeoutExpired:
        zentrix.kill()
        status = "hung"
    for sim_process in sims:
        if sim_process.poll() is None:
            sim_process.send_signal(signal.SIGTERM)
        sim_process.wait(timeout=10)
    sim_log.close()
    zentrix_log.close()

    problems = []
    if ended_early:
        problems.append(f"ended by itself ({status})")
    elif status != 0:
        problems.append(f"exit {status}")
    sent = sent_counts(sim_log_path)
    received = report_counts(report) if window else None
    lines = [None, None]
    for n in (1, 2):
        path = os.path.join(folder, f"channel{n}.txt")
        expect_file = not fault.no_connection and n not in fault.unread_head
        if not os.path.exists(path):
            if expect_file:
                problems.append(f"ch{n}: no file")
            continue
        if not expect_file:
            problems.append(f"ch{n}: a file was started")
        file_problems, lines[n - 1] = check_file(path)
        problems += [f"ch{n}: {p}" for p in file_problems]
    counted = "-"
    if not fault.cut and not fault.no_connection:
        if window and received is not None:
            counted = f"{sent[0]}/{received[0]} {sent[1]}/{received[1]}"
            problems += [f"ch{n}: sent {sent[n - 1]}, received {received[n - 1]}"
                         for n in (1, 2) if sent[n - 1] != received[n - 1]
                         and n not in fault.unread_head]
        elif not window and lines[0] is not None:
            counted = f"{sent[0]}/{lines[0]}"
            if sent[0] != lines[0]:
                problems.append(f"ch1: sent {sent[0]}, recorded {lines[0]}")
        elif window:
            problems.append("no report")
    return {
        "fault": fault.name,
        "heads": f"{heads[0]}/{heads[1]}",
        "window": "yes" if window else "no",
        "lines": f"{lines[0] if lines[0] is not None else '-'}/"
                 f"{lines[1] if lines[1] is not None else '-'}",
        "sent/recv": counted,
        "result": "ok" if not problems else "FAIL: " + "; ".join(problems),
    }


def print_row(row, widths):
    print("  ".join(str(row[key]).ljust(width) for key, width in widths.items()), flush=True)


def cases(full):
    every = FAULTS + COMBINATIONS
    if full:
        for fault in [NONE] + every:
            for heads in HEAD_PAIRS:
                yield fault, heads
        return
    for heads in HEAD_PAIRS:
        yield NONE, heads
    for i, fault in enumerate(every):
        yield fault, HEAD_PAIRS[i % len(HEAD_PAIRS)]


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--full", action="store_true", help="every fault on every head pair")
    parser.add_argument("--seconds", type=float, default=5.0, help="recording time of a run")
    parser.add_argument("--build", default="build", help="the build folder")
    parser.add_argument("--only", default="", help="runs whose fault name contains this")
    parser.add_argument("--no-window-only", action="store_true", help="skip the window runs")
    options = parser.parse_args()
    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build = os.path.join(source, options.build) if not os.path.isabs(options.build) \
        else options.build

    class Tools:
        zentrix = os.path.join(build, "src", "zentrix")
        sim = os.path.join(build, "sim", "kelvra-sim")

    for tool in (Tools.zentrix, Tools.sim):
        if not os.access(tool, os.X_OK):
            sys.exit(f"fault-matrix: {tool} is not built")
    windows = [False] if options.no_window_only else [False, True]
    if True in windows and not os.environ.get("FAULT_MATRIX_DISPLAY"):
        # One X server for every window run, kept for the whole matrix.
        own_display = os.path.join(source, "tests", "gui_support", "own-display.sh")
        env = dict(os.environ, FAULT_MATRIX_DISPLAY="1")
        sys.exit(subprocess.call([own_display, sys.executable] + sys.argv, env=env))

    folder = tempfile.mkdtemp(prefix="fault-matrix-")
    # The logs of each failed run are kept here.
    kept = tempfile.mkdtemp(prefix="fault-matrix-failed-")
    subprocess.check_call([os.path.join(source, "scripts", "unattended-files.sh"), folder])
    widths = {"fault": 46, "heads": 10, "window": 7, "lines": 14, "sent/recv": 24, "result": 0}
    print_row({key: key for key in widths}, widths)
    failed = total = 0
    try:
        for fault, heads in cases(options.full):
            if options.only not in fault.name:
                continue
            for window in windows:
                row = run_case(Tools, fault, heads, window, options.seconds, folder)
                print_row(row, widths)
                total += 1
                if row["result"] != "ok":
                    failed += 1
                    keep = os.path.join(kept, f"{total:03d}")
                    os.mkdir(keep)
                    for name in ("zentrix.log", "sim.log", "report.txt"):
                        if os.path.exists(os.path.join(folder, name)):
                            shutil.copy(os.path.join(folder, name), keep)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print(f"{total} runs, {failed} failed" + (f"; their logs are in {kept}" if failed else ""))
    if not failed:
        os.rmdir(kept)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
