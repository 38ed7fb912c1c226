# The whole program's share of a core against its simulated drives at 100 ms: alone, with the
# trend open, with a 16-entry watch table open, with both. Each case is started afresh, left
# to settle, measured from /proc, and the cases (and the programs, when several are given, such
# as a build from before a change and one from after) take turns; the median of the rounds is
# shown. Offscreen unless QT_QPA_PLATFORM says otherwise (xvfb-run ... env QT_QPA_PLATFORM=xcb).
#   python3 bench/window_cpu_share.py [--seconds 20] [--rounds 3] build/bin/drive-panel ...
import argparse, os, statistics, subprocess, tempfile, time

parser = argparse.ArgumentParser()
parser.add_argument("--seconds", type=float, default=20)
parser.add_argument("--rounds", type=int, default=3)
parser.add_argument("programs", nargs="+")
arguments = parser.parse_args()
# Sixteen values of the two simulated drives (address 1 NBE/NBK/NBT, address 2 RZA).
watch = "1:nbe:0,2,3,9,10,11,12,13;2:rza:0,2,3,9,10,11,12,13"
cases = {
    "alone": [],
    "trend": ["--trend"],
    "watch table": ["--watch", watch],
    "both": ["--trend", "--watch", watch],
}


def share(program, extra):
    with tempfile.TemporaryDirectory() as config:
        return measured_share(program, extra, config)


def measured_share(program, extra, config):
    env = dict(os.environ, XDG_CONFIG_HOME=config)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    p = subprocess.Popen([program, "--simulate"] + extra, env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(4)  # the start, and the rate and age columns settled

    def cpu():
        f = open(f"/proc/{p.pid}/stat").read().split(")")[1].split()
        return (int(f[11]) + int(f[12])) / os.sysconf("SC_CLK_TCK")

    c0, t0 = cpu(), time.time()
    time.sleep(arguments.seconds)
    c1, t1 = cpu(), time.time()
    p.terminate()
    p.wait()
    return 100 * (c1 - c0) / (t1 - t0)


figures = {(program, name): [] for program in arguments.programs for name in cases}
for _ in range(arguments.rounds):
    for name, extra in cases.items():
        for program in arguments.programs:
            figures[(program, name)].append(share(program, extra))
for (program, name), values in figures.items():
    runs = ", ".join(f"{v:.2f}" for v in values)
    print(f"{program}, {name}: {statistics.median(values):.2f} % of a core (runs: {runs})")
