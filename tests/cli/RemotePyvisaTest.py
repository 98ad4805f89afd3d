#!/usr/bin/python3
"""Lab scripts against the program's remote interface, through pyvisa (Debian's python3-pyvisa
with its pure-Python backend), as a user's script opens it: TCPIP::127.0.0.1::PORT::SOCKET.

Usage: RemotePyvisaTest.py --program "ZENTRIX [OPTIONS]" --sim KELVRA_SIM --source SOURCE_DIR

The program command is a parameter, so that the same checks run against the window and against
a run without it. The simulated unit streams an energy head at 1 kHz on channel 2 and logs every
command it receives; the program takes a status file at start, so no dialog waits for a user.
"""
import argparse
import os
import shlex
import signal
import socket
import subprocess
import sys
import tempfile
import time

import pyvisa

from cli_checks import Failure, TIMEOUT_S, check, free_port, wait_for

ENERGY = 0.002  # J per pulse on channel 2
RATE = 1000  # Hz


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise Failure("no VmRSS for the program")


class Run:
    def __init__(self, args, work):
        self.work = work
        self.sim_log = open(os.path.join(work, "sim.log"), "w+")
        self.sim = subprocess.Popen(
            [args.sim, "--verbose", "--noise", "0", "--head2", "3004", "--rate2", str(RATE),
             "--energy2", str(ENERGY)],
            stdout=subprocess.PIPE, stderr=self.sim_log, text=True)
        self.pty = self.sim.stdout.readline().strip()
        subprocess.run([os.path.join(args.source, "scripts/unattended-files.sh"), work],
                       check=True)
        self.port = free_port()
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_DATA_HOME=os.path.join(work, "data"))
        self.program_log = open(os.path.join(work, "program.log"), "w")
        self.program = subprocess.Popen(
            shlex.split(args.program) +
            ["--remote", f"127.0.0.1:{self.port}",
             "--status-file", os.path.join(work, "unattended.status"), self.pty],
            stdout=self.program_log, stderr=subprocess.STDOUT, env=env)
        self.rm = pyvisa.ResourceManager("@py")
        self.resource = f"TCPIP::127.0.0.1::{self.port}::SOCKET"

    def open(self):
        instrument = self.rm.open_resource(self.resource, read_termination="\n",
                                           write_termination="\n", timeout=TIMEOUT_S * 1000)
        return instrument

    def received(self):
        """The unit's commands, in order, as its log shows them."""
        self.sim_log.flush()
        with open(self.sim_log.name) as log:
            return [line.split("received: ", 1)[1].strip() for line in log
                    if line.startswith("received: ")]

    def close(self):
        for process in (self.program, self.sim):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(timeout=20)
                except subprocess.TimeoutExpired:
                    process.kill()
        self.rm.close()


def connect(run):
    def listening():
        try:
            with socket.create_connection(("127.0.0.1", run.port), timeout=1):
                return True
        except OSError:
            check(run.program.poll() is None, "the program ended at start")
            return False
    wait_for(listening, "the remote interface to listen")
    instrument = run.open()
    wait_for(lambda: instrument.query("SYST:CONN?") == "CONN", "the unit to be connected")
    # The frequency is counted over windows of two seconds; the first may be cut short.
    wait_for(lambda: instrument.query_ascii_values("FETC2:STAT?")[8] > RATE / 2,
             "pulses on channel 2")
    return instrument


def identifies(run, instrument):
    fields = instrument.query("*IDN?").split(",")
    check(fields[0] == "Zentrix" and len(fields) == 4, f"*IDN? answered {fields}")
    check(fields[1].startswith("Kelvra"), f"the unit's version in *IDN?: {fields[1]}")


def reads_what_the_channel_holds(run, instrument):
    check(instrument.query("FETC2:UNIT?") == "J", "channel 2 reads in J")
    # A reading is 12 bits of the full scale.
    step = 2 * float(instrument.query("SENS2:RANG?")) / 4095
    value = float(instrument.query("FETC2?"))
    check(abs(value - ENERGY) <= step, f"FETC2? {value} for pulses of {ENERGY} J")
    statistics = instrument.query_ascii_values("FETC2:STAT?")
    check(abs(statistics[3] - ENERGY) <= step, f"average {statistics[3]} for {ENERGY} J")
    check(abs(statistics[8] - RATE) <= 0.05 * RATE, f"frequency {statistics[8]} Hz for {RATE}")


def a_wavelength_reaches_the_unit(run, instrument):
    mark = len(run.received())
    instrument.write("SENS2:WAV 532")
    check(instrument.query("SENS2:WAV?") == "532", "SENS2:WAV? after setting 532")
    check(instrument.query("SYST:ERR?") == '0,"No error"', "an error after setting 532 nm")
    wait_for(lambda: "*CA2" in run.received()[mark:], "the streams to start again")
    sent = run.received()[mark:]
    check("*PW200532" in sent, f"the unit was not sent 532 nm: {sent}")
    check(sent[:2] == ["*CS1", "*CS2"], f"the streams were not stopped first: {sent}")


def out_of_range_is_refused_and_nothing_sent(run, instrument):
    mark = len(run.received())
    instrument.write("SENS2:WAV 5")
    error = instrument.query("SYST:ERR?")
    check(error.startswith('-222,"Data out of range;Please select wavelenght of channel 2 '
                           'between '), f"the refusal reads {error}")
    check(instrument.query("SENS2:WAV?") == "532", "the wavelength changed")
    time.sleep(0.5)
    check(run.received()[mark:] == [], f"sent to the unit: {run.received()[mark:]}")


def two_clients_at_once(run, instrument):
    other = run.open()
    try:
        for _ in range(20):
            check(other.query("*OPC?") == "1", "the second client's *OPC?")
            check(instrument.query("FETC2:UNIT?") == "J", "the first client's FETC2:UNIT?")
    finally:
        other.close()


def every_point_of_ten_seconds(run, instrument):
    check(instrument.query("FETC2:POIN?") == "0", "the first ask for points answers 0")
    start = time.monotonic()
    points = []
    while time.monotonic() - start < 10:
        time.sleep(0.2)
        answer = instrument.query_ascii_values("FETC2:POIN?", converter="s")
        count = int(answer[0])
        points += [(int(answer[1 + 3 * i]), float(answer[2 + 3 * i]), float(answer[3 + 3 * i]))
                   for i in range(count)]
    check(instrument.query("SYST:ERR?") == '0,"No error"', "an error while collecting")
    sequences = [point[0] for point in points]
    gaps = [b for a, b in zip(sequences, sequences[1:]) if b != a + 1]
    check(not gaps, f"{len(gaps)} gaps in the sequence numbers, the first before {gaps[:1]}")
    times = [point[1] for point in points]
    check(all(b > a for a, b in zip(times, times[1:])), "times that do not rise")
    check(abs(len(points) - 10 * RATE) <= 0.05 * 10 * RATE, f"{len(points)} points in 10 s")
    print(f"ok: {len(points)} points in 10 s, consecutive")


def abusive_clients_are_dropped_alone(run, instrument):
    other = run.open()
    rss_before = rss_kib(run.program.pid)
    for bytes_sent in (b"A" * (10 * 1024 * 1024), os.urandom(64 * 1024) + b"\0\n"):
        abuser = run.open()
        check(abuser.query("*OPC?") == "1", "the client before it misbehaves")
        try:
            abuser.write_raw(bytes_sent)
            abuser.query("*OPC?")
            raise Failure("a client that sent noise or an endless line was answered")
        except (pyvisa.errors.VisaIOError, OSError):
            pass
        finally:
            abuser.close()
        check(other.query("*OPC?") == "1", "the other client after the abuse")
    rss_after = rss_kib(run.program.pid)
    print(f"ok: VmRSS {rss_before} KiB before, {rss_after} KiB after the abusive clients")
    check(rss_after - rss_before < 8 * 1024, f"VmRSS grew from {rss_before} to {rss_after} KiB")
    other.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--sim", required=True)
    parser.add_argument("--source", required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        run = Run(args, work)
        try:
            instrument = connect(run)
            for test in (identifies, reads_what_the_channel_holds, a_wavelength_reaches_the_unit,
                         out_of_range_is_refused_and_nothing_sent, two_clients_at_once,
                         every_point_of_ten_seconds, abusive_clients_are_dropped_alone):
                test(run, instrument)
                print(f"ok: {test.__name__}")
            instrument.close()
        except Failure as failure:
            print(f"FAIL: {failure}", file=sys.stderr)
            for name in ("program.log", "sim.log"):
                with open(os.path.join(work, name)) as log:
                    print(f"--- {name}\n" + "".join(log.readlines()[-40:]), file=sys.stderr)
            return 1
        finally:
            run.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
