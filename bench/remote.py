"""The figures of bench/remote.sh; see there."""
import argparse
import os
import shlex
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import time

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime, stime


class Client:
    def __init__(self, port):
        self.socket = socket.create_connection(("127.0.0.1", port))
        self.socket.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.buffer = b""

    def query(self, text):
        self.socket.sendall(text.encode() + b"\n")
        while b"\n" not in self.buffer:
            chunk = self.socket.recv(1 << 20)
            if not chunk:
                raise RuntimeError("the program closed the connection")
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        return line.decode()


def start(args, work):
    sim = subprocess.Popen([args.sim, "--flood"], stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, text=True)
    pty = sim.stdout.readline().strip()
    subprocess.run(["scripts/unattended-files.sh", work], check=True)
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"),
               XDG_DATA_HOME=os.path.join(work, "data"))
    program = subprocess.Popen(
        shlex.split(args.program) + ["--remote", f"127.0.0.1:{port}", "--status-file",
                                     os.path.join(work, "unattended.status"), pty],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    deadline = time.monotonic() + 30
    while True:
        try:
            client = Client(port)
            if client.query("SYST:CONN?") == "CONN":
                break
        except OSError:
            pass
        if time.monotonic() > deadline:
            raise RuntimeError("the program did not connect to the unit")
        time.sleep(0.2)
    # Both channels streaming: samples counted in the statistics.
    time.sleep(3)
    return sim, program, port


def round_trips(port, count):
    client = Client(port)
    times = []
    for _ in range(count):
        began = time.perf_counter()
        answer = client.query("FETC?")
        times.append((time.perf_counter() - began) * 1000)
        float(answer)  # every query answered with a reading
    times.sort()
    return statistics.median(times), times[int(0.99 * (len(times) - 1))], len(times)


def setting_times(port, rounds):
    """The time of "SET;*OPC?" for a setting equal to the present one, for one that changes,
    and for three settings on one line; each checked read back."""
    client = Client(port)
    present = client.query("SENS2:WAV?")
    other = "532" if present != "532" else "1064"
    times = {"of a setting unchanged": [], "of a setting changed": [],
             "of three settings on one line": []}

    def timed(kind, line, expected):
        began = time.perf_counter()
        answer = client.query(line)
        times[kind].append((time.perf_counter() - began) * 1000)
        if answer != expected:
            raise RuntimeError(f"{line} answered {answer}, not {expected}: "
                               f"{client.query('SYST:ERR:ALL?')}")

    # The program's own exchange with the unit at the start (the status file) refuses changes
    # until it is done.
    deadline = time.monotonic() + 30
    while client.query(f"*CLS;SENS2:WAV {present};:SYST:ERR:COUN?") != "0":
        if time.monotonic() > deadline:
            raise RuntimeError(f"settings refused: {client.query('SYST:ERR:ALL?')}")
        time.sleep(0.2)
    for n in range(rounds):
        wavelength = other if n % 2 == 0 else present
        previous = present if n % 2 == 0 else other
        timed("of a setting unchanged", f"SENS2:WAV {previous};*OPC?;WAV?", f"1;{previous}")
        timed("of a setting changed", f"SENS2:WAV {wavelength};*OPC?;WAV?", f"1;{wavelength}")
        level = 20 if n % 2 == 0 else 10
        timed("of three settings on one line",
              f"SENS2:WAV {previous};TRIG:LEV {level};:SENS2:WAV {wavelength};*OPC?;WAV?;TRIG:LEV?",
              f"1;{wavelength};{level}")
    client.query(f"SENS2:WAV {present};TRIG:LEV 10;*OPC?")
    errors = client.query("SYST:ERR:COUN?")
    if errors != "0":
        raise RuntimeError(f"{errors} errors queued by the settings")
    return {kind: statistics.median(values) for kind, values in times.items()}


def cpu_while(pid, seconds, work=None):
    began_cpu, began = cpu_seconds(pid), time.monotonic()
    result = None
    if work:
        result = work(began + seconds)
    else:
        time.sleep(seconds)
    return (cpu_seconds(pid) - began_cpu) / (time.monotonic() - began), result


def collect_everything(port):
    client = Client(port)
    for channel in (1, 2):
        assert client.query(f"FETC{channel}:POIN?") == "0"

    def run(until):
        counts, gaps, last = {1: 0, 2: 0}, {1: 0, 2: 0}, {1: None, 2: None}
        while time.monotonic() < until:
            time.sleep(0.05)
            for channel in (1, 2):
                while True:
                    fields = client.query(f"FETC{channel}:POIN?").split(",")
                    count = int(fields[0])
                    for i in range(count):
                        sequence = int(fields[1 + 3 * i])
                        if last[channel] is not None and sequence != last[channel] + 1:
                            gaps[channel] += 1
                        last[channel] = sequence
                    counts[channel] += count
                    if count < 50000:
                        break
        errors = client.query("SYST:ERR:COUN?")
        return counts, gaps, errors
    return run


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--sim", required=True)
    parser.add_argument("--queries", type=int, default=5000)
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--settings", type=int, default=5)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        sim, program, port = start(args, work)
        try:
            median, p99, answered = round_trips(port, args.queries)
            print(f"FETC? round trip while streaming at full rate: median {median:.3f} ms, "
                  f"p99 {p99:.3f} ms over {answered} queries, every one answered "
                  f"(target p99 < 5 ms)")
            for kind, median in setting_times(port, args.settings).items():
                print(f"SET;*OPC? {kind}: median {median:.1f} ms over "
                      f"{args.settings}, each read back")
            idle, _ = cpu_while(program.pid, args.seconds)
            busy, (counts, gaps, errors) = cpu_while(program.pid, args.seconds,
                                                     collect_everything(port))
            rates = {c: counts[c] / args.seconds for c in counts}
            print(f"program CPU: {100 * idle:.1f} % of a core streaming, {100 * busy:.1f} % "
                  f"with a client collecting every point: {100 * (busy - idle):+.1f} % "
                  f"(target < 5 %)")
            print(f"points collected: channel 1 {counts[1]} ({rates[1]:.0f}/s), channel 2 "
                  f"{counts[2]} ({rates[2]:.0f}/s); gaps {gaps[1]} and {gaps[2]}; "
                  f"errors queued {errors}")
            complete = gaps == {1: 0, 2: 0} and errors == "0" and min(counts.values()) > 0
            if not complete:
                print("INCOMPLETE: points were lost or errors queued", file=sys.stderr)
                return 1
        finally:
            for process in (program, sim):
                process.send_signal(signal.SIGTERM)
                process.wait(timeout=20)
    return 0


if __name__ == "__main__":
    sys.exit(main())
