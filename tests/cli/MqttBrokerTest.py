#!/usr/bin/python3
"""The program publishing to a real Mosquitto broker (Debian's mosquitto, started here on free
ports with a configuration written here) read by a real subscriber (python3-paho-mqtt), with a
run without a window against the simulated unit.

Usage: MqttBrokerTest.py --program ZENTRIX --sim KELVRA_SIM --source SOURCE_DIR

The simulated unit streams an energy head at 1 kHz on channel 2. The broker has a plain listener
open to all, a TLS listener (a CA made here with openssl) that asks for a password
(mosquitto_passwd), and a plain listener whose ACL lets nobody publish.
"""
import argparse
import datetime
import json
import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

import paho.mqtt.client as mqtt

from cli_checks import Failure, check, free_port, wait_for

ENERGY = 0.002  # J per pulse on channel 2
RATE = 1000  # Hz
PREFIX = "lab/station-7"


def make_certificates(work):
    """A CA and the broker's certificate for localhost, signed by it."""
    def openssl(*args):
        subprocess.run(["openssl", *args], check=True, cwd=work, capture_output=True)
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
            "/CN=Test Lab CA", "-keyout", "ca.key", "-out", "ca.crt")
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=localhost",
            "-keyout", "broker.key", "-out", "broker.csr")
    with open(os.path.join(work, "san.ext"), "w") as ext:
        ext.write("subjectAltName=DNS:localhost,IP:127.0.0.1\n")
    openssl("x509", "-req", "-in", "broker.csr", "-CA", "ca.crt", "-CAkey", "ca.key",
            "-CAcreateserial", "-days", "2", "-extfile", "san.ext", "-out", "broker.crt")
    # A CA that did not sign the broker's certificate.
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
            "/CN=Other CA", "-keyout", "other-ca.key", "-out", "other-ca.crt")


class Broker:
    def __init__(self, work):
        self.work = work
        self.plain_port = free_port()
        self.tls_port = free_port()
        self.denying_port = free_port()
        self.certificate_port = free_port()
        self.log = os.path.join(work, "broker.log")
        make_certificates(work)
        passwords = os.path.join(work, "passwords")
        acl = os.path.join(work, "read-only.acl")
        with open(acl, "w") as file:
            file.write("topic read #\n")
        subprocess.run(["mosquitto_passwd", "-b", "-c", passwords, "station7", "s3cret-7"],
                       check=True, capture_output=True)
        self.config = os.path.join(work, "mosquitto.conf")
        with open(self.config, "w") as config:
            # Started as root, the broker would become the user "mosquitto", who cannot read
            # this folder.
            if os.geteuid() == 0:
                config.write("user root\n")
            config.write(f"""# Each listener has its own access rules.
per_listener_settings true
persistence false
log_dest file {self.log}
log_type error
log_type warning
log_type notice
log_type information
connection_messages true
log_timestamp_format %s

# The stations' own network, read by the store and the dashboard.
listener {self.plain_port} 127.0.0.1
allow_anonymous true

# Stations elsewhere: TLS and a password for each station.
listener {self.tls_port} 127.0.0.1
cafile {work}/ca.crt
certfile {work}/broker.crt
keyfile {work}/broker.key
password_file {passwords}
allow_anonymous false

# TLS that asks each client for a certificate signed by the CA.
listener {self.certificate_port} 127.0.0.1
cafile {work}/ca.crt
certfile {work}/broker.crt
keyfile {work}/broker.key
require_certificate true
allow_anonymous true

# Readers only: every publish is denied.
listener {self.denying_port} 127.0.0.1
allow_anonymous true
acl_file {acl}
""")
        self.process = None
        self.start()

    def start(self):
        self.process = subprocess.Popen(["mosquitto", "-c", self.config],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        def listening():
            try:
                with socket.create_connection(("127.0.0.1", self.plain_port), timeout=1):
                    return True
            except OSError:
                return False
        wait_for(listening, "the broker to listen", 10)

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)

    def connections_on_tls(self):
        """The times (s) of the connections the TLS listener took."""
        with open(self.log) as log:
            return [int(line.split(":", 1)[0]) for line in log
                    if f"on port {self.tls_port}" in line and "New connection" in line]


class Subscriber:
    """Everything under the prefix, kept with the time it arrived and its retain flag."""
    def __init__(self, broker, prefix=PREFIX):
        self.prefix = prefix
        self.messages = []
        self.raw = []  # (topic, payload text), as they came
        self.lock = threading.Lock()
        self.client = mqtt.Client(client_id=f"test-subscriber-{os.getpid()}-{time.time()}")
        self.client.on_message = self._on_message
        self.client.on_connect = lambda client, *_: client.subscribe(prefix + "/#", qos=1)
        self.client.connect("127.0.0.1", broker.plain_port)
        self.client.loop_start()

    def _on_message(self, client, userdata, message):
        with self.lock:
            self.messages.append((message.topic, json.loads(message.payload), message.retain,
                                  time.time()))
            self.raw.append((message.topic, message.payload.decode()))

    def on(self, leaf, since=0):
        with self.lock:
            return [m for m in self.messages[since:] if m[0] == f"{self.prefix}/{leaf}"]

    def mark(self):
        with self.lock:
            return len(self.messages)

    def close(self):
        self.client.loop_stop()
        self.client.disconnect()


class Program:
    def __init__(self, args, work, broker_url, profile, extra=()):
        self.work = work
        self.sim_log = open(os.path.join(work, "sim.log"), "a")
        self.sim = subprocess.Popen(
            [args.sim, "--noise", "0", "--head2", "3004", "--rate2", str(RATE),
             "--energy2", str(ENERGY)],
            stdout=subprocess.PIPE, stderr=self.sim_log, text=True)
        pty = self.sim.stdout.readline().strip()
        self.pty = pty
        subprocess.run([os.path.join(args.source, "scripts/unattended-files.sh"), work],
                       check=True)
        config = os.path.join(work, "config", "Zentrix")
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "Zentrix.ini"), "w") as ini:
            ini.write("[MQTT]\n" + "".join(f"{k}={v}\n" for k, v in profile.items()))
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_DATA_HOME=os.path.join(work, "data"))
        for name in ("ZENTRIX_MQTT_USERNAME", "ZENTRIX_MQTT_PASSWORD"):
            env.pop(name, None)
        self.log_path = os.path.join(work, "program.log")
        self.log = open(self.log_path, "w")
        self.program = subprocess.Popen(
            [args.program, "--no-window", "--mqtt", broker_url, *extra, "--record",
             "--status-file", os.path.join(work, "unattended.status"), pty],
            stdout=self.log, stderr=subprocess.STDOUT, env=env)

    def said(self):
        self.log.flush()
        with open(self.log_path) as log:
            return log.read()

    def close(self, sig=signal.SIGTERM):
        for process in (self.program, self.sim):
            if process.poll() is None:
                process.send_signal(sig)
                try:
                    process.wait(timeout=20)
                except subprocess.TimeoutExpired:
                    process.kill()
        self.log.close()
        self.sim_log.close()


def iso_seconds(text):
    when = datetime.datetime.strptime(text, "%Y-%m-%dT%H:%M:%S.%fZ")
    return when.replace(tzinfo=datetime.timezone.utc).timestamp()


def lines(path):
    try:
        with open(path) as file:
            return sum(1 for _ in file)
    except FileNotFoundError:
        return 0


def step_of(settings):
    """A reading is 12 bits of the full scale."""
    return 2 * settings["full_scale"] / 4095


def readings_settings_will_and_a_broker_away(args, work, broker):
    subscriber = Subscriber(broker)
    program = Program(args, work, f"mqtt://127.0.0.1:{broker.plain_port}",
                      {"TopicPrefix": PREFIX, "EveryPoint": 1, "IntervalMs": 1000,
                       "QueueLimit": 20})
    try:
        wait_for(lambda: any(m[1].get("state") == "connected" for m in subscriber.on("state")),
                 "the state \"connected\"")
        wait_for(lambda: len(subscriber.on("channel/2/statistics")) >= 4,
                 "four intervals of channel 2")
        # Nothing is told before the unit is known: no "closed", no channel without a head.
        check(subscriber.on("state")[0][1]["state"] == "connected",
              f"the first state: {subscriber.on('state')[0][1]}")
        check(all(m[1]["head"] for m in subscriber.on("channel/2/settings")),
              f"channel 2 told without its head: {subscriber.on('channel/2/settings')}")
        settings = [m for m in subscriber.on("channel/2/settings") if m[1].get("head")][-1][1]
        check(settings["unit"] == "J" and settings["mode"] == "energy",
              f"channel 2's settings: {settings}")
        check(abs(settings["wavelength_m"] - 1064e-9) < 1e-12, f"wavelength {settings}")
        step = step_of(settings)

        # The intervals: a second's pulses each, of the channel's energy.
        full = subscriber.on("channel/2/statistics")[2:4]
        for _, figures, retained, _ in full:
            check(not retained, "statistics retained")
            check(figures["unit"] == "J" and figures["head"] == settings["head"],
                  f"an interval's head and unit: {figures}")
            check(abs(figures["count"] - RATE) <= 0.1 * RATE, f"{figures['count']} pulses a second")
            for key in ("mean", "min", "max"):
                check(abs(figures[key] - ENERGY) <= step, f"{key} {figures[key]} for {ENERGY} J")
            check(0 <= figures["std_dev"] <= step and 0 <= figures["stability_percent"] < 5,
                  f"the spread of a steady energy: {figures}")
            check(figures["messages_dropped"] >= 0 and figures["messages_refused"] == 0,
                  f"the counts of lost messages: {figures}")
            check(figures["start"].endswith("Z") and len(figures["start"]) == 24,
                  f"an ISO-8601 UTC time with milliseconds: {figures['start']}")

        # Every point: consecutive over the batches, of the channel's energy.
        batches = [m[1] for m in subscriber.on("channel/2/points")]
        check(len(batches) >= 8, f"{len(batches)} batches of points")
        check(all(b["sequence_gaps"] == 0 for b in batches), "gaps in a batch")
        firsts = [(b["first_sequence"], b["count"]) for b in batches]
        check(all(f + n == nf for (f, n), (nf, _) in zip(firsts, firsts[1:])),
              "batches that do not follow each other")
        values = [v for b in batches for v in b["v"]]
        check(all(abs(v - ENERGY) <= step for v in values), "a point off the channel's energy")
        # Single-precision readings in their shortest text, not as widened doubles.
        with subscriber.lock:
            noisy = [p for t, p in subscriber.raw if re.search(r"\d\.\d{10,}", p)]
        check(not noisy, f"float noise in a payload: {noisy[:1]}")
        # Each point's time, start + t, never goes back, across batches too (points the unit
        # sent together share their time).
        times = [iso_seconds(b["start"]) + t for b in batches for t in b["t"]]
        back = [(i, a, b) for i, (a, b) in enumerate(zip(times, times[1:])) if a > b + 1e-7]
        check(not back, f"a point's time goes back: {back[:3]} of {len(times)}")
        print(f"ok: {len(values)} points in {len(batches)} batches, intervals of "
              f"{[m[1]['count'] for m in full]} pulses")

        # Retained: a subscriber that comes later is told the state and settings at once.
        late = Subscriber(broker)
        wait_for(lambda: late.on("state") and late.on("channel/2/settings"),
                 "the retained messages")
        check(late.on("state")[0][2] and late.on("channel/2/settings")[0][2],
              "the state and settings are not retained")
        late.close()

        # The broker away for ten seconds: the recording goes on, the program retries and
        # comes back by itself, and tells what it dropped meanwhile.
        recorded = lines(os.path.join(work, "channel1.txt"))
        broker.stop()
        wait_for(lambda: "MQTT: offline, retrying" in program.said(), "the loss told")
        time.sleep(10)
        check(lines(os.path.join(work, "channel1.txt")) > recorded,
              "the recording stood still while the broker was away")
        broker.start()
        subscriber.close()
        subscriber = Subscriber(broker)
        wait_for(lambda: program.said().count("MQTT: connected to") >= 2, "the reconnection")
        wait_for(lambda: len(subscriber.on("channel/2/statistics")) >= 2,
                 "statistics after the reconnection", 15)
        said = program.said()
        check("messages were dropped while the broker was away" in said,
              f"no dropped count told:\n{said}")
        check(program.program.poll() is None, "the program ended")
        print("ok: " + [line for line in said.splitlines() if "dropped" in line][0])

        # Killed: the broker publishes the will.
        mark = subscriber.mark()
        program.close(signal.SIGKILL)
        wait_for(lambda: any(m[1] == {"state": "offline"} for m in subscriber.on("state", mark)),
                 "the last will", 60)
        print("ok: the will said offline")
    finally:
        program.close()
        subscriber.close()


def tls_with_a_password(args, work, broker):
    credentials = os.path.join(work, "station7.credentials")
    with open(credentials, "w") as file:
        file.write("station7\ns3cret-7\n")
    os.chmod(credentials, 0o600)
    profile = {"TopicPrefix": PREFIX, "CAFile": os.path.join(broker.work, "ca.crt"),
               "CredentialsFile": credentials}
    url = f"mqtts://localhost:{broker.tls_port}"
    subscriber = Subscriber(broker)
    program = Program(args, work, url, profile)
    try:
        wait_for(lambda: len(subscriber.on("channel/2/statistics")) >= 2,
                 "statistics over TLS")
        said = program.said()
        check("s3cret" not in said, "the password in the log")
        with open(os.path.join(work, "config", "Zentrix", "Zentrix.ini")) as ini:
            check("s3cret" not in ini.read(), "the password in the profile")
        print("ok: statistics over TLS with a password")
    finally:
        program.close()
        subscriber.close()


def a_wrong_password(args, work, broker):
    credentials = os.path.join(work, "wrong.credentials")
    with open(credentials, "w") as file:
        file.write("station7\nnot-the-password\n")
    os.chmod(credentials, 0o600)
    attempts_before = len(broker.connections_on_tls())
    program = Program(args, work, f"mqtts://localhost:{broker.tls_port}",
                      {"TopicPrefix": PREFIX, "CAFile": os.path.join(broker.work, "ca.crt"),
                       "CredentialsFile": credentials})
    try:
        wait_for(lambda: "MQTT: offline, retrying" in program.said(), "the refusal told")
        time.sleep(10)
        said = program.said()
        check(re.search("not authori[sz]ed|bad user name or password", said),
              f"the refusal's reason is not told:\n{said}")
        check(said.count("MQTT: offline, retrying") == 1, f"the refusal told more than once:\n{said}")
        times = broker.connections_on_tls()[attempts_before:]
        # Waits of 1, 2, 4, 8 s: at most five attempts in ten seconds and a half.
        check(2 <= len(times) <= 5, f"{len(times)} attempts at the broker in ten seconds")
        gaps = [b - a for a, b in zip(times, times[1:])]
        check(gaps == sorted(gaps), f"the waits between attempts do not grow: {gaps}")
        check(program.program.poll() is None, "the run ended")
        print(f"ok: {len(times)} attempts in ten seconds with a wrong password, gaps {gaps} s")
    finally:
        program.close()


def a_stalled_broker_and_the_end_of_a_run(args, work, broker):
    """The broker stopped (SIGSTOP) with the connection open: what waits is bounded, what is
    dropped is counted, told in the log and published once the broker takes messages again;
    SIGTERM sends the interval begun before "offline"."""
    subscriber = Subscriber(broker)
    program = Program(args, work, f"mqtt://127.0.0.1:{broker.plain_port}",
                      {"TopicPrefix": PREFIX, "EveryPoint": 1, "IntervalMs": 4000, "QoS": 1,
                       "QueueLimit": 10, "QueueBytes": 16384})
    try:
        wait_for(lambda: subscriber.on("channel/2/statistics"), "statistics of channel 2")
        broker.process.send_signal(signal.SIGSTOP)
        try:
            wait_for(lambda: "does not take the messages as fast as they come" in program.said(),
                     "the drops told", 20)
        finally:
            broker.process.send_signal(signal.SIGCONT)
        wait_for(lambda: any(m[1]["messages_dropped"] > 0
                             for m in subscriber.on("channel/2/statistics")),
                 "the dropped count published", 20)
        check(program.program.poll() is None, "the run ended")
        print("ok: " + [line for line in program.said().splitlines() if "as fast" in line][0])

        # Stopped 2 s into an interval: its figures come, then "offline".
        last = subscriber.on("channel/2/statistics")[-1][1]
        wait_for(lambda: subscriber.on("channel/2/statistics")[-1][1] != last,
                 "the next interval", 10)
        time.sleep(2)
        mark = subscriber.mark()
        stopped = time.time()
        program.close()
        wait_for(lambda: any(m[1] == {"state": "offline"} for m in subscriber.on("state", mark)),
                 "\"offline\"")
        with subscriber.lock:
            after = [(m[0], m[1]) for m in subscriber.messages[mark:]]
        final = [p for t, p in after if t.endswith("channel/2/statistics")]
        check(final and abs(iso_seconds(final[-1]["end"]) - stopped) < 1.5,
              f"the interval begun was not published at the end: {final}")
        check(after[-1] == (f"{PREFIX}/state", {"state": "offline"}),
              f"\"offline\" is not the last: {after[-3:]}")
        print(f"ok: the last interval ended {iso_seconds(final[-1]['end']) - stopped:+.2f} s "
              f"from SIGTERM, then \"offline\"")
    finally:
        program.close()
        subscriber.close()


def a_publishing_mistake_does_not_stop_the_recording(args, work, broker):
    """A credentials file others may read, a CA file that is not there: recorded anyway,
    publishing off with the reason told."""
    credentials = os.path.join(work, "open.credentials")
    with open(credentials, "w") as file:
        file.write("station7\ns3cret-7\n")
    os.chmod(credentials, 0o644)
    url = f"mqtts://localhost:{broker.tls_port}"
    for profile, reason in (({"CredentialsFile": credentials}, "let its owner alone read it"),
                            ({"CAFile": os.path.join(work, "none.crt")}, "cannot be read")):
        run = os.path.join(work, str(len(reason)))
        os.makedirs(run)
        program = Program(args, run, url, dict(profile, TopicPrefix=PREFIX))
        try:
            wait_for(lambda: lines(os.path.join(run, "channel2.txt")) > 100, "a recording")
            said = program.said()
            check("MQTT publishing stays off" in said and reason in said, f"said: {said}")
            check("s3cret" not in said, "the password in the log")
            check(program.program.poll() is None, "the run ended")
        finally:
            program.close()
    print("ok: recorded with publishing off, the reasons told")


def reasons_from_the_broker_and_prefixes(args, work, broker):
    """MQTT 5: a publish the broker's ACL denies is told, a certificate signed by another CA
    says why; the default prefix and client id name the port, --mqtt-prefix sets one."""
    program = Program(args, work, f"mqtt://127.0.0.1:{broker.denying_port}",
                      {"TopicPrefix": PREFIX}, ("--mqtt-prefix", "lab/cli-7"))
    try:
        wait_for(lambda: "refused a message on lab/cli-7/" in program.said(),
                 "the refusal told", 20)
        said = program.said()
        check("not authorized" in said.lower(), f"the refusal's reason:\n{said}")
        print("ok: " + [line for line in said.splitlines() if "refused" in line][0])
    finally:
        program.close()

    os.makedirs(os.path.join(work, "ca"))
    program = Program(args, os.path.join(work, "ca"), f"mqtts://localhost:{broker.tls_port}",
                      {"CAFile": os.path.join(broker.work, "other-ca.crt")})
    try:
        wait_for(lambda: "MQTT: offline, retrying" in program.said(), "the failure told")
        said = program.said()
        check("certificate verify failed" in said, f"the TLS reason is not told:\n{said}")
        check(".." not in said, f"a line ends in \"..\":\n{said}")
    finally:
        program.close()

    os.makedirs(os.path.join(work, "no-certificate"))
    program = Program(args, os.path.join(work, "no-certificate"),
                      f"mqtts://localhost:{broker.certificate_port}",
                      {"CAFile": os.path.join(broker.work, "ca.crt")})
    try:
        wait_for(lambda: "MQTT: offline, retrying" in program.said(), "the failure told")
        said = program.said()
        check("certificate required" in said, f"the missing certificate is not told:\n{said}")
        print("ok: " + [line for line in said.splitlines() if "retrying" in line][0])
    finally:
        program.close()

    os.makedirs(os.path.join(work, "default"))
    program = Program(args, os.path.join(work, "default"),
                      f"mqtt://127.0.0.1:{broker.plain_port}", {})
    station = f"{socket.gethostname()}-{program.pty[len('/dev/'):]}"
    subscriber = Subscriber(broker, "zentrix/" + re.sub(r"[^A-Za-z0-9._-]", "_", station))
    try:
        wait_for(lambda: subscriber.on("channel/2/statistics"), f"statistics under {station}")
        with open(broker.log) as log:
            check(re.search(rf"as zentrix-{re.escape(station)} \(p5,", log.read()),
                  f"no MQTT 5 client zentrix-{station} in the broker's log")
        print(f"ok: published as zentrix-{station} over MQTT 5")
    finally:
        program.close()
        subscriber.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--sim", required=True)
    parser.add_argument("--source", required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="zentrix-mqtt-") as work:
        broker = Broker(work)
        failed = False
        try:
            for test in (readings_settings_will_and_a_broker_away, tls_with_a_password,
                         a_wrong_password, a_stalled_broker_and_the_end_of_a_run,
                         a_publishing_mistake_does_not_stop_the_recording,
                         reasons_from_the_broker_and_prefixes):
                run = os.path.join(work, test.__name__)
                os.makedirs(run)
                try:
                    test(args, run, broker)
                except Failure as failure:
                    failed = True
                    print(f"FAIL {test.__name__}: {failure}")
                    for name in ("program.log",):
                        path = os.path.join(run, name)
                        if os.path.exists(path):
                            print(open(path).read())
            if failed:
                with open(broker.log) as log:
                    print("broker log:\n" + log.read()[-3000:])
        finally:
            broker.stop()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
