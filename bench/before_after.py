# Two builds (or more) side by side, in turns, round by round, so that a busy machine weighs on
# both alike: the window's pace at 1 ms and 100 ms (BM_Exchanges of wire_pace_bench, half
# duplex, turnaround 100 µs), the window's start to its first request frame and its memory
# (offscreen), and the headless gateway's start, memory, pace and share of a core while it
# polls a paced simulated drive and publishes to Debian's mosquitto (program_start_bench).
# Prints min / median / max of each figure for each build.
#   python3 bench/before_after.py [--rounds 5] --build before=/work/perf-before --build after=build
# A build's folder holds bin/drive-panel and bench/wire_pace_bench; another program or other
# arguments for a build are given as LABEL=COMMAND, with {port}, {watch} and {mqtt} as
# program_start_bench fills them in:
#   --gateway 'after=build/bin/drive-panel-gateway --port {port} --watch {watch} --mqtt {mqtt}'
import argparse, json, os, shlex, statistics, subprocess, sys, tempfile

here = os.path.dirname(os.path.abspath(__file__))
parser = argparse.ArgumentParser()
parser.add_argument("--build", action="append", required=True, metavar="LABEL=DIR")
parser.add_argument("--window", action="append", default=[], metavar="LABEL=COMMAND")
parser.add_argument("--gateway", action="append", default=[], metavar="LABEL=COMMAND")
parser.add_argument("--pace", action="append", default=[], metavar="LABEL=PROGRAM")
parser.add_argument("--pace-filter",
                    default="BM_Exchanges/interval_ms:(100|1)/half_duplex:1/silent:0/turnaround_us:100")
parser.add_argument("--start-bench",
                    default=os.path.join(here, "..", "build", "bench", "program_start_bench"))
parser.add_argument("--rounds", type=int, default=5)
parser.add_argument("--poll-seconds", type=float, default=5)
parser.add_argument("--cases", default="pace,window,gateway")
arguments = parser.parse_args()


def labelled(pairs):
    return dict(pair.split("=", 1) for pair in pairs)


builds = labelled(arguments.build)
windows = labelled(arguments.window)
gateways = labelled(arguments.gateway)
paces = labelled(arguments.pace)
for label, folder in builds.items():
    panel = os.path.join(folder, "bin", "drive-panel")
    windows.setdefault(label, f"{panel} --port {{port}}")
    gateways.setdefault(label, f"{panel} --headless --port {{port}} --watch {{watch}} --mqtt {{mqtt}}")
    paces.setdefault(label, os.path.join(folder, "bench", "wire_pace_bench"))

# (case, label) -> figure -> values
figures = {}


def output(command, env=None):
    done = subprocess.run(command, env=env, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{shlex.join(command)}: exit {done.returncode}\n{done.stderr}")
    return done.stdout


def note(case, label, name, value):
    figures.setdefault((case, label), {}).setdefault(name, []).append(value)


def pace(label):
    with tempfile.TemporaryDirectory() as config:
        env = dict(os.environ, XDG_CONFIG_HOME=config)
        env.setdefault("QT_QPA_PLATFORM", "offscreen")
        out = output([paces[label], f"--benchmark_filter={arguments.pace_filter}",
                      "--benchmark_format=json"], env)
    for run in json.loads(out)["benchmarks"]:
        if run.get("error_occurred"):
            sys.exit(f"{paces[label]}: {run['name']}: {run.get('error_message')}")
        interval = run["name"].split("interval_ms:")[1].split("/")[0]
        case = f"pace at {interval} ms"
        note(case, label, "exchanges a second", run["exchanges_per_s"])
        note(case, label, "ticks a second", run["ticks_per_s"])
        note(case, label, "period median (ms)", run["median_period_ms"])
        note(case, label, "period p99 (ms)", run["p99_period_ms"])
        note(case, label, "window thread per tick (µs)", run["cpu_us_per_tick"])
        note(case, label, "window thread's share of a core (%)", 100 * run["core_share"])


names = {
    "start_to_first_frame_ms": "start to first frame (ms)",
    "rss_at_first_frame_KiB": "resident at first frame (MiB)",
    "rss_KiB": "resident after polling (MiB)",
    "hwm_KiB": "resident peak, VmHWM (MiB)",
    "requests_per_s": "requests a second",
    "core_share_pct": "share of a core while polling (%)",
    "sigterm_to_exit_ms": "SIGTERM to exit (ms)",
}


def start(case, label, command, window):
    options = ["--poll-seconds", str(arguments.poll_seconds)] + (["--window"] if window else [])
    out = output([arguments.start_bench] + options + ["--"] + shlex.split(command))
    for pair in out.split():
        key, value = pair.split("=")
        value = float(value) / 1024 if key.endswith("_KiB") else float(value)
        note(case, label, names[key], value)


cases = arguments.cases.split(",")
for _ in range(arguments.rounds):
    for label in builds:
        if "pace" in cases:
            pace(label)
    for label in builds:
        if "window" in cases:
            start("window", label, windows[label], True)
    for label in builds:
        if "gateway" in cases:
            start("gateway", label, gateways[label], False)

for label in builds:
    print(f"{label}: window {windows[label]!r}; gateway {gateways[label]!r}; pace {paces[label]}")
labels = list(builds)
print(f"\n{arguments.rounds} rounds, min / median / max\n")
print("| case | figure | " + " | ".join(labels) + " |")
print("|---|---|" + "---|" * len(labels))
for case in dict.fromkeys(case for case, _ in figures):
    for name in figures[(case, labels[0])]:
        cells = []
        for label in labels:
            v = figures[(case, label)][name]
            cells.append(f"{min(v):.4g} / {statistics.median(v):.4g} / {max(v):.4g}")
        print(f"| {case} | {name} | " + " | ".join(cells) + " |")
