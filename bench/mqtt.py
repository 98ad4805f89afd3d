#!/usr/bin/python3
"""The cost of publishing to an MQTT broker: the program's extra CPU (% of one core) while it
publishes both channels' statistics at 1 s intervals and every point of a 1 kHz energy head,
against the same run without publishing (target < 2 %), and the latency from a sample to the
subscriber (median, 99th percentile). A run without a window, against the simulated unit, with
Debian's mosquitto on a free port and python3-paho-mqtt subscribing.
"""
import argparse
import json
import os
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from datetime import datetime

import paho.mqtt.client as mqtt

RATE = 1000
PREFIX = "bench/station"


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def run(args, work, port, seconds):
    """CPU % of the program over `seconds` once it measures; with port, publishing there."""
    sim = subprocess.Popen([args.sim, "--noise", "0", "--head2", "3004", "--rate2", str(RATE),
                            "--energy2", "0.002"], stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, text=True)
    pty = sim.stdout.readline().strip()
    config = os.path.join(work, "config", "Zentrix")
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, "Zentrix.ini"), "w") as ini:
        ini.write(f"[MQTT]\nTopicPrefix={PREFIX}\nEveryPoint=1\nIntervalMs=1000\n")
    command = [args.program, "--no-window", pty]
    if port:
        command += ["--mqtt", f"mqtt://127.0.0.1:{port}"]
    program = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               env=dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config")))
    try:
        time.sleep(4)  # connected and streaming
        start_cpu, start = cpu_seconds(program.pid), time.monotonic()
        time.sleep(seconds)
        return 100 * (cpu_seconds(program.pid) - start_cpu) / (time.monotonic() - start)
    finally:
        for process in (program, sim):
            process.terminate()
            process.wait(timeout=20)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--sim", required=True)
    parser.add_argument("--seconds", type=int, default=20)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="zentrix-mqtt-bench-") as work:
        port = free_port()
        with open(os.path.join(work, "mosquitto.conf"), "w") as config:
            config.write(("user root\n" if os.geteuid() == 0 else "") +
                         f"listener {port} 127.0.0.1\nallow_anonymous true\npersistence false\n")
        broker = subprocess.Popen(["mosquitto", "-c", os.path.join(work, "mosquitto.conf")],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)
        latencies, points, statistics_seen = [], [], []
        lock = threading.Lock()

        def on_message(client, userdata, message):
            arrived = time.time()
            payload = json.loads(message.payload)
            with lock:
                if message.topic.endswith("/points"):
                    start = datetime.fromisoformat(payload["start"].replace("Z", "+00:00"))
                    t0 = start.timestamp()
                    latencies.extend(arrived - (t0 + t) for t in payload["t"])
                    if payload["channel"] == 2:
                        points.append((payload["first_sequence"], payload["count"]))
                elif message.topic.endswith("/statistics"):
                    statistics_seen.append(message.topic)
        subscriber = mqtt.Client(client_id="bench-subscriber")
        subscriber.on_message = on_message
        subscriber.on_connect = lambda client, *_: client.subscribe(PREFIX + "/#")
        subscriber.connect("127.0.0.1", port)
        subscriber.loop_start()
        try:
            base = run(args, work, None, args.seconds)
            with_mqtt = run(args, work, port, args.seconds)
        finally:
            subscriber.loop_stop()
            broker.terminate()
            broker.wait()
    with lock:
        received = sum(count for _, count in points)
        ordered = sorted(points)
        gaps = sum(1 for (f, n), (nf, _) in zip(ordered, ordered[1:]) if f + n != nf)
        latencies.sort()
    # The timed work was complete: the points of every second arrived, one after another.
    expected = RATE * args.seconds
    if received < expected or gaps or not statistics_seen:
        print(f"INCOMPLETE: {received} points of about {expected}, {gaps} gaps, "
              f"{len(statistics_seen)} statistics")
        return 1
    print(f"program CPU without MQTT: {base:.2f} % of a core; with MQTT: {with_mqtt:.2f} %; "
          f"extra: {with_mqtt - base:.2f} % (target < 2 %)")
    print(f"sample -> subscriber latency over {len(latencies)} points: median "
          f"{1000 * statistics.median(latencies):.1f} ms, p99 "
          f"{1000 * latencies[int(0.99 * (len(latencies) - 1))]:.1f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
