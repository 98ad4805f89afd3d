#!/usr/bin/python3
"""Lab scripts against the program's remote interface, through pyvisa (Debian's python3-pyvisa
with its pure-Python backend), as a user's script opens it: TCPIP::127.0.0.1::PORT::SOCKET.
A second run has no head on channel 1, pulses beyond the range chosen on channel 2, a unit
that drops out, and limits on clients in its profile.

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
import struct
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


NOT_A_NUMBER = "9.91e+37"
OVER_RANGE = "9.9e+37"


class Run:
    def __init__(self, args, work, sim_options=(), profile=""):
        self.work = work
        self.sim_log = open(os.path.join(work, "sim.log"), "w+")
        self.sim = subprocess.Popen(
            [args.sim, "--verbose", "--noise", "0", "--head2", "3004", "--rate2", str(RATE),
             "--energy2", str(ENERGY), *sim_options],
            stdout=subprocess.PIPE, stderr=self.sim_log, text=True)
        self.pty = self.sim.stdout.readline().strip()
        subprocess.run([os.path.join(args.source, "scripts/unattended-files.sh"), work],
                       check=True)
        self.port = free_port()
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_DATA_HOME=os.path.join(work, "data"))
        if profile:
            os.makedirs(os.path.join(work, "config", "Zentrix"), exist_ok=True)
            with open(os.path.join(work, "config", "Zentrix", "Zentrix.ini"), "w") as ini:
                ini.write(profile)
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


def wait_listening(run):
    def listening():
        try:
            with socket.create_connection(("127.0.0.1", run.port), timeout=1):
                return True
        except OSError:
            check(run.program.poll() is None, "the program ended at start")
            return False
    wait_for(listening, "the remote interface to listen")


def connect(run):
    wait_listening(run)
    instrument = run.open()
    wait_for(lambda: instrument.query("SYST:CONN?") == "CONN", "the unit to be connected")
    # The frequency is counted over windows of two seconds; the first may be cut short.
    def pulsing():
        # An energy head's ten figures once the head is known; not-a-number before a value.
        figures = instrument.query_ascii_values("FETC2:STAT?")
        return len(figures) == 10 and RATE / 2 < figures[8] < 1e37
    wait_for(pulsing, "pulses on channel 2")
    instrument.query("SYST:ERR:ALL?")  # the reasons of the figures missing meanwhile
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


def errors(instrument):
    """Every error queued, emptied."""
    answer = instrument.query("SYST:ERR:ALL?")
    return [] if answer == '0,"No error"' else answer


def an_execution_error_lets_the_line_run(run, instrument):
    answer = instrument.query("SENS2:WAV 99999;:SYST:ERR?")
    check(answer.startswith('-222,"Data out of range;'), f"the line's own error query: {answer}")
    value = instrument.query("SENS2:TRIG:LEV 150;:FETC2?")
    check(float(value) > 0, f"FETC2? after a refused trigger level: {value}")
    check(instrument.query("SYST:ERR?").startswith("-222,"), "the trigger level's refusal")
    check(instrument.query("*RST;*OPC?") == "1", "*RST;*OPC?")
    instrument.write("FOO;*OPC?")  # a command error skips the rest: no answer
    check(instrument.query("SYST:ERR?") == '-113,"Undefined header"', "the command error")


def sent_since(run, mark):
    time.sleep(0.5)
    return run.received()[mark:]


def a_setting_goes_only_when_it_changes_and_a_line_goes_at_once(run, instrument):
    present = instrument.query("SENS2:WAV?")
    mark = len(run.received())
    began = time.monotonic()
    check(instrument.query(f"SENS2:WAV {present};*OPC?") == "1", "*OPC? of an unchanged setting")
    unchanged = time.monotonic() - began
    check(sent_since(run, mark) == [], f"an unchanged setting sent {sent_since(run, mark)}")
    check(unchanged < 0.3, f"an unchanged setting took {unchanged:.3f} s")
    other = "532" if present != "532" else "1064"
    mark = len(run.received())
    check(instrument.query(f"SENS2:WAV {other};TRIG:LEV 20;LEV 15;*OPC?") == "1",
          "*OPC? of three settings")
    wait_for(lambda: "*CA2" in run.received()[mark:], "the streams to start again")
    sent = sent_since(run, mark)
    check(sent.count("*CS2") == 1 and sent.count("*CA2") == 1,
          f"three settings of one line stopped the streams more than once: {sent}")
    check(instrument.query("SENS2:WAV?;TRIG:LEV?") == f"{other};15", "the settings read back")
    check(errors(instrument) == [], "an error after the settings")


def shortest(value):
    """The fewest significant digits that read back as the same float."""
    single = struct.unpack("f", struct.pack("f", value))[0]
    for digits in range(1, 10):
        if struct.unpack("f", struct.pack("f", float(f"{single:.{digits}g}")))[0] == single:
            return digits
    return 9


def numbers_are_the_shortest_text_of_their_float(run, instrument):
    instrument.write("SENS2:TRIG:LEV 0.1")
    check(instrument.query("SENS2:TRIG:LEV?") == "0.1", "TRIG:LEV 0.1 reads back otherwise")
    instrument.write("SENS2:TRIG:LEV 10")
    for text in instrument.query("FETC2?;:FETC2:STAT?").replace(";", ",").split(","):
        digits = len(text.split("e")[0].replace("-", "").replace(".", "").lstrip("0"))
        check(digits <= shortest(float(text)), f"{text} has more digits than its float needs")
    check(errors(instrument) == [], "an error after the numbers")


def statistics_are_what_the_pane_shows(run, instrument):
    # Channel 1 holds a power head: seven figures and the seconds into the sample period.
    figures = instrument.query("FETC1:STAT?").split(",")
    check(len(figures) == 8, f"a power head's statistics: {figures}")
    check(float(figures[1]) >= float(figures[2]), f"maximum below minimum: {figures}")
    check(len(instrument.query("FETC2:STAT?").split(",")) == 10, "an energy head's statistics")


def the_status_commands_of_ieee_488_2(run, instrument):
    instrument.query("*ESR?")
    check(instrument.query("*ESE 32;*ESE?;*SRE 32;*SRE?") == "32;32", "*ESE? and *SRE?")
    instrument.write("FOO")
    check(instrument.query("*STB?") == str(4 + 32 + 64), "*STB? after a command error")
    check(instrument.query("*ESR?;*ESR?") == "32;0", "*ESR? reads and clears")
    instrument.write("*CLS")
    check(instrument.query("*OPC;*ESR?;*TST?;:SYST:VERS?") == "1;0;1999.0", "*OPC, *TST?")
    instrument.write("FOO")
    instrument.write("SENS2:WAV 0")
    answer = instrument.query("SYST:ERR:ALL?")
    check(answer.startswith('-113,"Undefined header",-222,'), f"SYST:ERR:ALL? {answer}")
    check(instrument.query("*ESE 0;*SRE 0;*CLS;*STB?") == "0", "*STB? after *CLS")


def a_client_that_half_closes_gets_its_answers(run, instrument):
    present = instrument.query("SENS2:WAV?")
    for wavelength in ("532", "1064", present):
        with socket.create_connection(("127.0.0.1", run.port), timeout=TIMEOUT_S) as client:
            client.sendall(f"SENS2:WAV {wavelength};*OPC?\n".encode())
            client.shutdown(socket.SHUT_WR)
            answer = b""
            while chunk := client.recv(4096):
                answer += chunk
        check(answer == b"1\n", f"a half-closed client got {answer!r}")
        check(instrument.query("SENS2:WAV?") == wavelength, f"{wavelength} nm was not set")


def keep_alive_finds_dead_peers(run, instrument):
    # A socket with data in flight shows its retransmission timer instead: asked again.
    def keep_alive():
        listing = subprocess.run(["ss", "-tonH", "state", "established", f"sport = :{run.port}"],
                                 capture_output=True, text=True, check=True).stdout
        return "keepalive" in listing
    wait_for(keep_alive, "keep-alive on the clients' sockets", timeout=5)


def main_run_tests():
    return (identifies, reads_what_the_channel_holds, a_wavelength_reaches_the_unit,
            out_of_range_is_refused_and_nothing_sent, an_execution_error_lets_the_line_run,
            a_setting_goes_only_when_it_changes_and_a_line_goes_at_once,
            numbers_are_the_shortest_text_of_their_float, statistics_are_what_the_pane_shows,
            the_status_commands_of_ieee_488_2, a_client_that_half_closes_gets_its_answers,
            keep_alive_finds_dead_peers, two_clients_at_once, every_point_of_ten_seconds,
            abusive_clients_are_dropped_alone)


# The second run: no head on channel 1, 4 mJ pulses on channel 2, a unit that drops out after
# DROP_OUT_BYTES for DROP_OUT_S, and the profile's limits.
DROP_OUT_BYTES = 60000
DROP_OUT_S = 4
MAX_CLIENTS = 2
IDLE_S = 2
LIMITS_PROFILE = f"[Remote]\nMaxClients={MAX_CLIENTS}\nIdleLimit={IDLE_S}\n"


def figures_without_a_head_are_not_a_number(run, instrument):
    check(instrument.query("FETC1?") == NOT_A_NUMBER, "FETC1? without a head")
    check(instrument.query("SYST:ERR?") == '-241,"Hardware missing;channel 1 has no head"',
          "the reason of a missing head")
    check(instrument.query("SENS1:RANG?") == NOT_A_NUMBER, "SENS1:RANG? without a head")
    check(instrument.query("SYST:ERR?").startswith("-241,"), "the range's reason")


def points_beyond_the_range_are_marked(run, instrument):
    instrument.write("SENS2:RANG 0.001")
    check(instrument.query("SENS2:RANG?") == "0.001", "the 1 mJ range")
    instrument.query("FETC2:POIN?")
    time.sleep(0.5)
    answer = instrument.query("FETC2:POIN?").split(",")
    values = answer[3::3]
    check(int(answer[0]) > 100 and set(values) == {OVER_RANGE},
          f"4 mJ on the 1 mJ range read as {sorted(set(values))[:3]}")
    check(instrument.query("FETC2?") == OVER_RANGE, "FETC2? beyond the range")


def a_drop_out_is_stale_data(run, instrument):
    wait_for(lambda: instrument.query("SYST:CONN?") == "SEAR", "the unit to drop out")
    check(instrument.query("FETC2?") == NOT_A_NUMBER, "FETC2? during a drop-out")
    check(instrument.query("SYST:ERR?") == '-230,"Data stale;the link to the unit is down"',
          "the reason of a drop-out")


def limits_on_clients_come_from_the_profile(run, instrument):
    # The instrument is one client; the others fill the limit.
    clients = [socket.create_connection(("127.0.0.1", run.port), timeout=IDLE_S + 10)
               for _ in range(MAX_CLIENTS - 1)]
    for client in clients:
        client.sendall(b"*OPC?\n")
        check(client.recv(16) == b"1\n", "a client within the limit")
    with socket.create_connection(("127.0.0.1", run.port), timeout=TIMEOUT_S) as past:
        line = past.makefile().readline()
    check(line == f'-200,"Execution error;too many clients: at most {MAX_CLIENTS} at once"\n',
          f"a client past the limit was told {line!r}")
    # Silent past the idle limit, they are closed and make room.
    began = time.monotonic()
    for client in clients:
        check(client.recv(16) == b"", "a client silent past the idle limit was kept")
        client.close()
    silent = time.monotonic() - began
    check(silent < IDLE_S + 2, f"closed after {silent:.1f} s of silence, the limit is {IDLE_S} s")
    fresh = run.open()
    check(fresh.query("*OPC?") == "1", "a client after the idle ones were closed")
    fresh.close()


def second_run_tests():
    return (figures_without_a_head_are_not_a_number, points_beyond_the_range_are_marked,
            a_drop_out_is_stale_data, limits_on_clients_come_from_the_profile)


def run_tests(args, work, tests, **options):
    run = Run(args, work, **options)
    try:
        instrument = connect(run)
        for test in tests:
            test(run, instrument)
            print(f"ok: {test.__name__}")
        instrument.close()
    except (Failure, pyvisa.errors.VisaIOError, OSError) as failure:
        print(f"FAIL: {failure!r}", file=sys.stderr)
        for name in ("program.log", "sim.log"):
            with open(os.path.join(work, name)) as log:
                print(f"--- {name}\n" + "".join(log.readlines()[-40:]), file=sys.stderr)
        return False
    finally:
        run.close()
    return True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--sim", required=True)
    parser.add_argument("--source", required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        if not run_tests(args, work, main_run_tests()):
            return 1
    with tempfile.TemporaryDirectory() as work:
        options = ("--head1", "0", "--energy2", "0.004", "--drop-out-after",
                   str(DROP_OUT_BYTES), "--drop-out-for", str(DROP_OUT_S))
        if not run_tests(args, work, second_run_tests(), sim_options=options,
                         profile=LIMITS_PROFILE):
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
