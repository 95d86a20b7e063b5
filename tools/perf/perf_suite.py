#!/usr/bin/env python3
"""Runs the whole benchmark suite and writes docs/performance.md.

Every bench/bench_* program runs once with five repetitions (the median reported, with the range
of the repetitions and the load average of the machine while they ran); the heavy frame and the
physics step are also counted in instructions under callgrind (the same count on any load: the
primary figures for CPU work), and the heavy frame is measured against the scene's size for the
scaling curves, which gnuplot draws into docs/. Each figure is set beside its budget from
tools/perf/budgets.json. A timed figure over its budget is measured again, one repetition at a
time, until five samples ran on quiet cores (other processes took less than a tenth of them), or
the report says the machine was too busy to tell; the two-core figures run on the two cores other
processes use least at the time.

    tools/perf/perf_suite.py --build build [--docs docs] [--quick]
"""
import argparse
import datetime
import json
import os
import platform
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
UNIT_SCALE = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
REPETITIONS = 5
# A timed figure over budget is sampled again until this many samples ran on quiet cores...
QUIET_SAMPLES = 5
# ...where other processes took at most this share of the cores the benchmark ran on...
QUIET_SHARE = 0.1
# ...giving up after this many tries.
MAX_SAMPLE_TRIES = 15
TIMED_FIGURES = ("real_time", "cpu_time")
# One lap of the heavy scene's steering circle (20 s at 60 frames a second): its cost varies round
# the lap, so instruction counts cover a whole one.
LAP_FRAMES = 1200
CURVES = [
    ("segments", [5, 10, 20, 30, 40, 50, 60], "segments in the body", {"scenery": 600}),
    ("enemies", [0, 10, 20, 30, 40, 50, 60], "enemies", {"scenery": 600}),
    ("scenery", [100, 300, 600, 1000, 1500, 2000, 3000], "standing scenery objects placed", {}),
]


# The programs find the content through it (a compiler cache may have made their own idea of
# the source folder relative).
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
os.environ.setdefault("HEX_SOURCE_DIR", SOURCE_DIR)


def run(command, **kwargs):
    print("perf:", " ".join(command), file=sys.stderr, flush=True)
    return subprocess.run(command, check=False, text=True, **kwargs)


def bench_programs(build):
    folder = os.path.join(build, "bench")
    names = sorted(n for n in os.listdir(folder) if n.startswith("bench_") and
                   os.access(os.path.join(folder, n), os.X_OK) and not n.endswith((".json", ".cmake")))
    return [(n, os.path.join(folder, n)) for n in names]


def median(values):
    ordered = sorted(values)
    n = len(ordered)
    return ordered[n // 2] if n % 2 else (ordered[n // 2 - 1] + ordered[n // 2]) / 2.0


def medians(path, load=None):
    """Benchmark name -> its median entry, with "samples": the repetitions' entries (one entry without
    repetitions) and "load": the load averages while the program ran."""
    with open(path) as f:
        data = json.load(f)
    found = {}
    samples = {}
    for entry in data.get("benchmarks", []):
        name = entry.get("run_name", entry["name"])
        if entry.get("error_occurred"):
            continue  # skipped with an error: no figure
        if entry.get("run_type") == "aggregate":
            if entry.get("aggregate_name") == "median":
                found[name] = dict(entry)
        else:
            samples.setdefault(name, []).append(entry)
            found.setdefault(name, dict(entry))
    for name, entry in found.items():
        entry["samples"] = samples.get(name, [entry])
        entry["load"] = load
    return found


class Cores:
    """How much of some cores other processes used over a stretch: the cores' busy time in
    /proc/stat less the CPU time of our finished children."""

    def __init__(self, cpus=None):
        self.cpus = cpus  # None: every core

    def busy(self):
        total = 0
        try:
            with open("/proc/stat") as f:
                for line in f:
                    name = line.split(" ", 1)[0]
                    if not name.startswith("cpu") or name == "cpu":
                        continue
                    if self.cpus is not None and int(name[3:]) not in self.cpus:
                        continue
                    fields = [int(v) for v in line.split()[1:]]
                    total += sum(fields[:3]) + sum(fields[5:8])  # user nice system, irq softirq steal
        except (OSError, ValueError):
            return None
        return total / float(os.sysconf("SC_CLK_TCK"))

    @staticmethod
    def ours():
        usage = resource.getrusage(resource.RUSAGE_CHILDREN)
        return usage.ru_utime + usage.ru_stime

    def start(self):
        self.began = (time.monotonic(), self.busy(), self.ours())

    def others_share(self):
        """The share of the cores' time other processes took since start(); None when unknown."""
        wall0, busy0, ours0 = self.began
        busy1 = self.busy()
        if busy0 is None or busy1 is None:
            return None
        count = len(self.cpus) if self.cpus is not None else (os.cpu_count() or 1)
        span = (time.monotonic() - wall0) * count
        if span <= 0:
            return None
        return max(0.0, (busy1 - busy0) - (self.ours() - ours0)) / span


def load_average():
    try:
        return os.getloadavg()[0]
    except OSError:
        return None


def run_program(path, out, extra, prefix=(), env=None, repetitions=REPETITIONS):
    result = run(list(prefix) + [path, "--benchmark_repetitions=%d" % repetitions,
                                 "--benchmark_display_aggregates_only=true",
                                 "--benchmark_out=" + out, "--benchmark_out_format=json"] + extra, env=env)
    return result.returncode == 0 and os.path.exists(out)


def measure(path, out, extra, prefix=(), env=None):
    """Runs a program's benchmarks; their median entries, with the load averages around them."""
    before = load_average()
    if not run_program(path, out, extra, prefix, env):
        return None
    return medians(out, (before, load_average()))


# How each program is run: (the real program, a prefix, extra environment, the cores it may use).
def core_times():
    """Each core's busy and total time so far (clock ticks), from /proc/stat; {} when unknown."""
    times = {}
    try:
        with open("/proc/stat") as f:
            for line in f:
                name = line.split(" ", 1)[0]
                if name.startswith("cpu") and name != "cpu":
                    fields = [int(v) for v in line.split()[1:]]
                    times[int(name[3:])] = (sum(fields[:3]) + sum(fields[5:8]), sum(fields))
    except (OSError, ValueError):
        return {}
    return times


def idlest_cores(count, span=0.3):
    """The count cores other processes use least just now (a shared machine keeps some cores busier
    than others); the first ones when that cannot be told."""
    allowed = sorted(os.sched_getaffinity(0))
    before = core_times()
    time.sleep(span)
    after = core_times()
    if not before or not after:
        return allowed[:count]

    def busy_share(cpu):
        busy = after[cpu][0] - before[cpu][0]
        total = after[cpu][1] - before[cpu][1]
        return busy / total if total > 0 else 1.0

    return sorted(sorted((c for c in allowed if c in before and c in after), key=busy_share)[:count])


def launch(build, program):
    if program == "bench_render_2cores":
        cpus = idlest_cores(2)
        return (os.path.join(build, "bench", "bench_render"), ["taskset", "-c", ",".join(map(str, cpus))],
                {"LP_NUM_THREADS": "2"}, set(cpus))
    return os.path.join(build, "bench", program), [], {}, None


def two_core_render(build, work, extra):
    """The renderer held to two cores, as on a low-end phone: the software rasteriser's threads and the
    process both, on the two cores least busy at the start (results under the program name
    bench_render_2cores)."""
    path, prefix, env, _ = launch(build, "bench_render_2cores")
    if not os.access(path, os.X_OK) or not shutil.which("taskset") or (os.cpu_count() or 1) < 2:
        return None
    return measure(path, os.path.join(work, "bench_render_2cores.json"), extra, prefix, dict(os.environ, **env))


def quiet_samples(build, work, program, benchmark, figure, unit, extra):
    """Runs one benchmark a repetition at a time until QUIET_SAMPLES ran on quiet cores. Returns the
    quiet values, the tries made and the busiest share others took of a refused try."""
    out = os.path.join(work, "%s-sample.json" % program)
    quiet, tries, busiest = [], 0, 0.0
    while len(quiet) < QUIET_SAMPLES and tries < MAX_SAMPLE_TRIES:
        tries += 1
        # The cores are chosen again for each try: the quietest ones change as other work comes and goes.
        path, prefix, env, cpus = launch(build, program)
        cores = Cores(cpus)
        cores.start()
        ok = run_program(path, out, extra + ["--benchmark_filter=^%s" % re.escape(benchmark)], prefix,
                         dict(os.environ, **env), repetitions=1)
        share = cores.others_share()
        if not ok:
            break
        entry = next((e for n, e in medians(out).items() if n.startswith(benchmark)), None)
        if entry is None:
            break
        if share is not None and share <= QUIET_SHARE:
            quiet.append(figure_of(entry, figure, unit))
        else:
            busiest = max(busiest, share or 0.0)
    return quiet, tries, busiest


def figure_of(entry, figure, unit):
    if figure in ("real_time", "cpu_time"):
        seconds = entry[figure] * UNIT_SCALE[entry.get("time_unit", "ns")]
        return seconds / UNIT_SCALE[unit]
    return entry.get(figure)


# The instruction counts: name -> (program, its options for a count over n units, units counted).
def callgrind_runs(quick):
    frames = 120 if quick else LAP_FRAMES
    steps = 100 if quick else 1000
    return {
        "heavy": ("bench_heavy", ["--callgrind-frames=%d" % frames], frames),
        "physics_moving": ("bench_physics", ["--callgrind-steps=%d" % steps, "--movers=100"], steps),
        "physics_standing": ("bench_physics", ["--callgrind-steps=%d" % steps, "--movers=0"], steps),
    }


def callgrind_counts(build, work, quick):
    """Instructions per unit (frame, step) of each count; name -> (value or None, note)."""
    if not shutil.which("valgrind"):
        return {name: (None, "valgrind is not installed") for name in callgrind_runs(quick)}
    counts = {}
    for name, (program, args, units) in callgrind_runs(quick).items():
        out = os.path.join(work, "%s.callgrind" % name)
        result = run(["valgrind", "--tool=callgrind", "--instr-atstart=no", "--callgrind-out-file=" + out,
                      os.path.join(build, "bench", program)] + args,
                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        total = read_totals(out + ".1") if result.returncode == 0 else None
        counts[name] = (total / units, None) if total is not None else (None, "callgrind did not finish")
    return counts


def heavy_instructions(build, work, name, args, frames):
    """Starts callgrind on the heavy frame with the given shape; returns the process and its dump."""
    out = os.path.join(work, "scale-%s.callgrind" % name)
    command = ["valgrind", "--tool=callgrind", "--instr-atstart=no", "--callgrind-out-file=" + out,
               os.path.join(build, "bench", "bench_heavy")] + args + ["--callgrind-frames=%d" % frames]
    print("perf:", " ".join(command), file=sys.stderr, flush=True)
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return process, out + ".1"


def read_totals(dump):
    try:
        with open(dump) as f:
            for line in f:
                if line.startswith("totals:") or line.startswith("summary:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def scaling(build, work, quick):
    """Instructions per heavy frame (callgrind: the same count on any load) against each size."""
    if not shutil.which("valgrind"):
        return {}
    frames = 120 if quick else LAP_FRAMES
    jobs = []
    for name, points, label, fixed in CURVES:
        if quick:
            points = points[::3]
        for x in points:
            shape = dict(fixed)
            shape[name] = x
            args = ["--%s=%d" % (k, v) for k, v in sorted(shape.items())]
            jobs.append((name, x, args))
    results = {}
    parallel = max(1, (os.cpu_count() or 2) // 2)
    for start in range(0, len(jobs), parallel):
        running = [(name, x, heavy_instructions(build, work, "%s-%d" % (name, x), args, frames))
                   for name, x, args in jobs[start:start + parallel]]
        for name, x, (process, dump) in running:
            process.wait()
            total = read_totals(dump) if process.returncode == 0 else None
            if total is not None:
                results[(name, x)] = total / frames / 1000.0
    curves = {}
    for name, points, label, fixed in CURVES:
        rows = [(x, results[(name, x)], None) for x in points if (name, x) in results]
        curves[name] = (label, rows)
    return curves


def fit_line(rows):
    """Least-squares line through (x, y); returns slope, intercept, R squared."""
    n = len(rows)
    if n < 2:
        return None
    xs = [r[0] for r in rows]
    ys = [r[1] for r in rows]
    mx, my = sum(xs) / n, sum(ys) / n
    sxx = sum((x - mx) ** 2 for x in xs)
    if sxx == 0:
        return None
    slope = sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sxx
    intercept = my - slope * mx
    total = sum((y - my) ** 2 for y in ys)
    residual = sum((y - (intercept + slope * x)) ** 2 for x, y in zip(xs, ys))
    r2 = 1.0 - residual / total if total > 0 else 1.0
    return slope, intercept, r2


def plot(name, label, rows, docs, work):
    if not shutil.which("gnuplot") or len(rows) < 2:
        return None
    data = os.path.join(work, "curve-%s.dat" % name)
    with open(data, "w") as f:
        for x, y, _ in rows:
            f.write("%g %g\n" % (x, y))
    png = os.path.join(docs, "perf-%s.png" % name)
    fit = fit_line(rows)
    script = [
        "set terminal pngcairo size 800,500 font 'DejaVu Sans,11'" if has_cairo() else "set terminal png size 800,500",
        "set output '%s'" % png,
        "set title 'Heavy frame against %s'" % label,
        "set xlabel '%s'" % label,
        "set ylabel 'thousand instructions per frame'",
        "set grid",
        "set key left top",
        "set yrange [0:*]",
    ]
    if fit:
        script.append("plot '%s' using 1:2 with linespoints pt 7 title 'measured', %g + %g*x with lines dt 2 title 'straight line fit'"
                      % (data, fit[1], fit[0]))
    else:
        script.append("plot '%s' using 1:2 with linespoints pt 7 title 'measured'" % data)
    result = run(["gnuplot"], input="\n".join(script) + "\n")
    return os.path.basename(png) if result.returncode == 0 else None


def has_cairo():
    result = subprocess.run(["gnuplot", "-e", "set terminal"], capture_output=True, text=True)
    return "pngcairo" in (result.stdout + result.stderr)


def machine():
    model = platform.processor() or "unknown"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return model, os.cpu_count()


def verdict(value, op, limit):
    if value is None:
        return "not measured"
    ok = value <= limit if op == "<=" else value >= limit
    return "within" if ok else "**over**" if op == "<=" else "**under**"


def fmt(value):
    if value is None:
        return "—"
    if isinstance(value, float):
        if value == 0:
            return "0"
        if abs(value) >= 100:
            return "{:,.0f}".format(value)
        return "{:.3g}".format(value)
    return str(value)


def linearity(fit, rows):
    if not fit:
        return "too few points"
    slope, intercept, r2 = fit
    # The last segment's slope against the first: a straight line keeps it.
    first = (rows[1][1] - rows[0][1]) / (rows[1][0] - rows[0][0])
    last = (rows[-1][1] - rows[-2][1]) / (rows[-1][0] - rows[-2][0])
    shape = "linear" if r2 >= 0.97 else "not linear"
    return "%s (R² = %.3f; %.3g thousand instructions per unit; first step %.3g, last step %.3g)" % (
        shape, r2, slope, first, last)


def slope_ratio(rows, low, high):
    """Cost per added unit over the last step [high] against the first [low], or None."""
    points = dict((x, y) for x, y, _ in rows)
    if not all(x in points for x in low + high):
        return None
    first = (points[low[1]] - points[low[0]]) / (low[1] - low[0])
    last = (points[high[1]] - points[high[0]]) / (high[1] - high[0])
    return last / first if first > 0 else None


def budget_entry(budget, results):
    for name, candidate in results.get(budget["program"], {}).items():
        if name.startswith(budget["benchmark"]):
            return candidate
    return None


def spread(entry, figure, unit):
    """The range of a timed figure over the entry's repetitions, as text."""
    values = [figure_of(sample, figure, unit) for sample in entry.get("samples", [])]
    if len(values) < 2:
        return ""
    return " (%s–%s over %d)" % (fmt(min(values)), fmt(max(values)), len(values))


def load_text(load):
    if not load or load[0] is None:
        return "—"
    return "%.1f–%.1f" % (min(load), max(load)) if load[1] is not None else "%.1f" % load[0]


def figures(budgets, results, counts, curves, resample):
    """Each budget's row: (what, measured text, value, budget text, verdict, load text)."""
    rows = []
    for budget in budgets:
        unit = (" " + budget["unit"]) if budget["unit"] else ""
        note = ""
        load = None
        if budget["program"] == "callgrind":
            value, why = counts.get(budget["benchmark"], (None, "not counted"))
            note = " (%s)" % why if why else ""
            text = fmt(value)
        elif budget["program"] == "curve":
            label, points = curves.get(budget["benchmark"], ("", []))
            value = slope_ratio(points, budget["first_step"], budget["last_step"])
            text = fmt(value)
        else:
            entry = budget_entry(budget, results)
            value = figure_of(entry, budget["figure"], budget["unit"]) if entry else None
            if value is not None and "scale" in budget:
                value *= budget["scale"]
            text = fmt(value) + (unit if value is not None else "")
            if entry and budget["figure"] in TIMED_FIGURES:
                text += spread(entry, budget["figure"], budget["unit"])
                load = entry.get("load")
        result = verdict(value, budget["op"], budget["limit"])
        if entry_is_timed(budget) and result != "within" and value is not None and resample:
            quiet, tries, busiest = resample(budget)
            if len(quiet) >= QUIET_SAMPLES:
                value = median(quiet)
                text = "%s%s (%s–%s over %d quiet samples)" % (fmt(value), unit, fmt(min(quiet)), fmt(max(quiet)),
                                                               len(quiet))
                result = verdict(value, budget["op"], budget["limit"])
            else:
                result += " — machine too busy to tell: %d of %d samples on quiet cores in %d tries " \
                          "(others took up to %.0f %% of them)" % (len(quiet), QUIET_SAMPLES, tries, 100 * busiest)
        rows.append((budget["what"], text + note, "%s %s%s" % (budget["op"], fmt(budget["limit"]), unit), result,
                     load_text(load)))
    return rows


def entry_is_timed(budget):
    return budget["program"] not in ("callgrind", "curve") and budget["figure"] in TIMED_FIGURES


# Figures an issue changed, before and after, kept by hand beside the budgets (a table in Markdown):
# copied into the report so that a new run does not lose them.
CHANGES = os.path.join(HERE, "before-after.md")


def changes_section():
    try:
        with open(CHANGES) as f:
            text = f.read().strip()
    except OSError:
        return []
    return ["", "## Before and after", "", text]


def write_report(docs, results, rows, curves, plots, started, quick, loads):
    model, cores = machine()
    date = started.split(" ")[0]
    lines = [
        "# Performance",
        "",
        "Written by `make bench` (tools/perf/perf_suite.py) on %s UTC%s." % (started, " — quick run" if quick else ""),
        "",
        "Machine: %s, %d cores; build %s; 1-minute load average %s during the run. "
        "Times are the medians of %d repetitions of Google Benchmark, with the range of the repetitions, and the "
        "load average while their program ran; a timed figure over its budget was measured again, one "
        "repetition at a time, until %d samples ran on quiet cores (other processes took at most %d %% of the "
        "cores the benchmark used), or the row says the machine was too busy. Instruction counts come from "
        "valgrind's callgrind and repeat exactly on any load: they are the primary figures for CPU work."
        % (model, cores, "RelWithDebInfo", load_text(loads), REPETITIONS, QUIET_SAMPLES, int(QUIET_SHARE * 100)),
        "",
        "## Budgets",
        "",
        "| figure | measured | budget | | date | load |",
        "|---|---|---|---|---|---|",
    ]
    for what, text, limit, result, load in rows:
        lines.append("| %s | %s | %s | %s | %s | %s |" % (what, text, limit, result, date, load))
    lines += changes_section()
    lines += ["", "## Scaling of the heavy frame", "",
              "The heavy frame (bench/bench_heavy.cpp: level index 9, the battle steered in wide circles, "
              "enemies, projectiles, strikes, streaming) counted in instructions under callgrind (the same count on "
              "any load) over one lap of the circle after six laps of warm-up, while one of its sizes changes and the others stay (40 segments, the level's enemy cap, 600 "
              "scenery objects placed over the ground the snake circles). Each point is its own game: the world it "
              "draws differs a little from point to point, so the curves are not perfectly smooth.", ""]
    for name, (label, points) in curves.items():
        fit = fit_line(points)
        lines.append("**%s** — %s." % (label[0].upper() + label[1:], linearity(fit, points)))
        lines.append("")
        lines.append("| %s | thousand instructions per frame |" % label)
        lines.append("|---|---|")
        for x, y, _ in points:
            lines.append("| %s | %s |" % (x, fmt(y)))
        lines.append("")
        if plots.get(name):
            lines += ["![%s](%s)" % (label, plots[name]), ""]
    lines += ["## Every benchmark", "", "| program | benchmark | time | CPU | counters | load |",
              "|---|---|---|---|---|---|"]
    for program in sorted(results):
        for name, entry in sorted(results[program].items()):
            counters = ", ".join("%s=%s" % (k, fmt(v)) for k, v in sorted(entry.items())
                                 if isinstance(v, (int, float)) and k not in (
                                     "real_time", "cpu_time", "iterations", "repetitions", "repetition_index",
                                     "threads", "family_index", "per_family_instance_index"))
            unit = entry.get("time_unit", "ns")
            lines.append("| %s | %s | %s %s%s | %s %s%s | %s | %s |" % (
                program, name, fmt(entry["real_time"]), unit, spread(entry, "real_time", unit), fmt(entry["cpu_time"]),
                unit, spread(entry, "cpu_time", unit), counters, load_text(entry.get("load"))))
    lines.append("")
    with open(os.path.join(docs, "performance.md"), "w") as f:
        f.write("\n".join(lines))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--docs", default="docs")
    parser.add_argument("--quick", action="store_true", help="short runs and fewer curve points (a smoke test)")
    args = parser.parse_args()
    started = datetime.datetime.utcnow().strftime("%Y-%m-%d %H:%M")
    os.makedirs(args.docs, exist_ok=True)
    work = tempfile.mkdtemp(prefix="hexsnake-perf-")
    extra = ["--benchmark_min_time=0.05"] if args.quick else ["--benchmark_min_time=0.2"]
    results = {}
    failed = []
    first_load = load_average()
    for name, path in bench_programs(args.build):
        out = os.path.join(work, name + ".json")
        # The heavy frame's repetitions continue one game: longer ones get it past the last pool
        # growths (a pool cloning once when more effects than ever are alive at once).
        longer = ["--benchmark_min_time=1"] if name == "bench_heavy" and not args.quick else []
        found = measure(path, out, extra + longer)
        if found is not None:
            results[name] = found
        else:
            failed.append(name)
    two_cores = two_core_render(args.build, work, extra)
    if two_cores is not None:
        results["bench_render_2cores"] = two_cores
    counts = callgrind_counts(args.build, work, args.quick)
    curves = scaling(args.build, work, args.quick)
    plots = {name: plot(name, label, points, args.docs, work) for name, (label, points) in curves.items()}
    with open(os.path.join(HERE, "budgets.json")) as f:
        budgets = json.load(f)["budgets"]

    def resample(budget):
        longer = ["--benchmark_min_time=1"] if budget["program"] == "bench_heavy" and not args.quick else []
        return quiet_samples(args.build, work, budget["program"], budget["benchmark"], budget["figure"],
                             budget["unit"], extra + longer)

    rows = figures(budgets, results, counts, curves, None if args.quick else resample)
    write_report(args.docs, results, rows, curves, plots, started, args.quick, (first_load, load_average()))
    shutil.rmtree(work, ignore_errors=True)
    print("perf: wrote %s" % os.path.join(args.docs, "performance.md"), file=sys.stderr)
    if failed:
        print("perf: these programs failed: %s" % ", ".join(failed), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
