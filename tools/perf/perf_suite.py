#!/usr/bin/env python3
"""Runs the whole benchmark suite and writes docs/performance.md.

Every bench/bench_* program runs once with three repetitions (medians reported); the heavy frame
is also counted in instructions under callgrind, and measured against the scene's size for the
scaling curves, which gnuplot draws into docs/. Each figure is set beside its budget from
tools/perf/budgets.json.

    tools/perf/perf_suite.py --build build [--docs docs] [--quick]
"""
import argparse
import datetime
import json
import os
import platform
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
UNIT_SCALE = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
# One lap of the heavy scene's steering circle (20 s at 60 frames a second): its cost varies round
# the lap, so instruction counts cover a whole one.
LAP_FRAMES = 1200
CURVES = [
    ("segments", [5, 10, 20, 30, 40, 50, 60], "segments in the body", {"scenery": 600}),
    ("enemies", [0, 10, 20, 30, 40, 50, 60], "enemies", {"scenery": 600}),
    ("scenery", [100, 300, 600, 1000, 1500, 2000, 3000], "standing scenery objects placed", {}),
]


def run(command, **kwargs):
    print("perf:", " ".join(command), file=sys.stderr, flush=True)
    return subprocess.run(command, check=False, text=True, **kwargs)


def bench_programs(build):
    folder = os.path.join(build, "bench")
    names = sorted(n for n in os.listdir(folder) if n.startswith("bench_") and
                   os.access(os.path.join(folder, n), os.X_OK) and not n.endswith((".json", ".cmake")))
    return [(n, os.path.join(folder, n)) for n in names]


def medians(path):
    """Benchmark name -> its median entry (or the single entry without repetitions)."""
    with open(path) as f:
        data = json.load(f)
    found = {}
    for entry in data.get("benchmarks", []):
        name = entry.get("run_name", entry["name"])
        if entry.get("run_type") == "aggregate":
            if entry.get("aggregate_name") == "median":
                found[name] = entry
        elif name not in found:
            found[name] = entry
    return found


def run_program(path, out, extra, prefix=(), env=None):
    result = run(list(prefix) + [path, "--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true",
                                 "--benchmark_out=" + out, "--benchmark_out_format=json"] + extra, env=env)
    return result.returncode == 0 and os.path.exists(out)


def two_core_render(build, work, extra):
    """The renderer held to two cores, as on a low-end phone: the software rasteriser's threads and the
    process both (results under the program name bench_render_2cores)."""
    path = os.path.join(build, "bench", "bench_render")
    if not os.access(path, os.X_OK) or not shutil.which("taskset") or (os.cpu_count() or 1) < 2:
        return None
    out = os.path.join(work, "bench_render_2cores.json")
    env = dict(os.environ, LP_NUM_THREADS="2")
    return medians(out) if run_program(path, out, extra, ["taskset", "-c", "0,1"], env) else None


def figure_of(entry, figure, unit):
    if figure in ("real_time", "cpu_time"):
        seconds = entry[figure] * UNIT_SCALE[entry.get("time_unit", "ns")]
        return seconds / UNIT_SCALE[unit]
    return entry.get(figure)


def callgrind_instructions(build, work, frames):
    if not shutil.which("valgrind"):
        return None, "valgrind is not installed"
    out = os.path.join(work, "heavy.callgrind")
    result = run(["valgrind", "--tool=callgrind", "--instr-atstart=no", "--callgrind-out-file=" + out,
                  os.path.join(build, "bench", "bench_heavy"), "--callgrind-frames=%d" % frames],
                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    dump = out + ".1"
    if result.returncode != 0 or not os.path.exists(dump):
        return None, "callgrind did not finish"
    with open(dump) as f:
        for line in f:
            if line.startswith("totals:") or line.startswith("summary:"):
                return int(line.split()[1]) / frames, None
    return None, "no totals in the callgrind dump"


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


def write_report(docs, results, instructions, instructions_note, curves, plots, started, quick):
    with open(os.path.join(HERE, "budgets.json")) as f:
        budgets = json.load(f)["budgets"]
    model, cores = machine()
    lines = [
        "# Performance",
        "",
        "Written by `make bench` (tools/perf/perf_suite.py) on %s UTC%s." % (started, " — quick run" if quick else ""),
        "",
        "Machine: %s, %d cores; build %s. Times are medians of three repetitions of Google Benchmark; "
        "instruction counts come from valgrind's callgrind and repeat exactly on any load." % (model, cores, "RelWithDebInfo"),
        "",
        "## Budgets",
        "",
        "| figure | measured | budget | |",
        "|---|---|---|---|",
    ]
    for budget in budgets:
        if budget["program"] == "callgrind":
            value = instructions
        else:
            entry = None
            for name, candidate in results.get(budget["program"], {}).items():
                if name.startswith(budget["benchmark"]):
                    entry = candidate
                    break
            value = figure_of(entry, budget["figure"], budget["unit"]) if entry else None
            if value is not None and "scale" in budget:
                value *= budget["scale"]
        unit = (" " + budget["unit"]) if budget["unit"] else ""
        lines.append("| %s | %s%s | %s %s%s | %s |" % (budget["what"], fmt(value), unit if value is not None else "",
                                                      budget["op"], fmt(budget["limit"]), unit,
                                                      verdict(value, budget["op"], budget["limit"])))
    if instructions_note:
        lines += ["", "Instructions: " + instructions_note + "."]
    lines += ["", "## Scaling of the heavy frame", "",
              "The heavy frame (bench/bench_heavy.cpp: level index 9, the battle steered in wide circles, "
              "enemies, projectiles, strikes, streaming) counted in instructions under callgrind (the same count on "
              "any load) over one lap of the circle after six laps of warm-up, while one of its sizes changes and the others stay (40 segments, the level's enemy cap, 600 "
              "scenery objects placed over the ground the snake circles). Each point is its own game: the world it "
              "draws differs a little from point to point, so the curves are not perfectly smooth.", ""]
    for name, (label, rows) in curves.items():
        fit = fit_line(rows)
        lines.append("**%s** — %s." % (label[0].upper() + label[1:], linearity(fit, rows)))
        lines.append("")
        lines.append("| %s | thousand instructions per frame |" % label)
        lines.append("|---|---|")
        for x, y, _ in rows:
            lines.append("| %s | %s |" % (x, fmt(y)))
        lines.append("")
        if plots.get(name):
            lines += ["![%s](%s)" % (label, plots[name]), ""]
    lines += ["## Every benchmark", "", "| program | benchmark | time | CPU | counters |", "|---|---|---|---|---|"]
    for program in sorted(results):
        for name, entry in sorted(results[program].items()):
            counters = ", ".join("%s=%s" % (k, fmt(v)) for k, v in sorted(entry.items())
                                 if isinstance(v, (int, float)) and k not in (
                                     "real_time", "cpu_time", "iterations", "repetitions", "repetition_index",
                                     "threads", "family_index", "per_family_instance_index"))
            unit = entry.get("time_unit", "ns")
            lines.append("| %s | %s | %s %s | %s %s | %s |" % (program, name, fmt(entry["real_time"]), unit,
                                                           fmt(entry["cpu_time"]), unit, counters))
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
    for name, path in bench_programs(args.build):
        out = os.path.join(work, name + ".json")
        # The heavy frame's repetitions continue one game: longer ones get it past the last pool
        # growths (a pool cloning once when more effects than ever are alive at once).
        longer = ["--benchmark_min_time=1"] if name == "bench_heavy" and not args.quick else []
        if run_program(path, out, extra + longer):
            results[name] = medians(out)
        else:
            failed.append(name)
    two_cores = two_core_render(args.build, work, extra)
    if two_cores is not None:
        results["bench_render_2cores"] = two_cores
    instructions, note = callgrind_instructions(args.build, work, 120 if args.quick else LAP_FRAMES)
    curves = scaling(args.build, work, args.quick)
    plots = {name: plot(name, label, rows, args.docs, work) for name, (label, rows) in curves.items()}
    write_report(args.docs, results, instructions, note, curves, plots, started, args.quick)
    shutil.rmtree(work, ignore_errors=True)
    print("perf: wrote %s" % os.path.join(args.docs, "performance.md"), file=sys.stderr)
    if failed:
        print("perf: these programs failed: %s" % ", ".join(failed), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
