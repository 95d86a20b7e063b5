#!/usr/bin/env python3
"""The balance report: many autopilot runs of each bot style over seeds, played in parallel on all
cores, summed up in docs/balance.md with gnuplot plots (docs/balance-*.png) and the numbers behind
them in docs/balance.csv.

Each run is `hexsnake --autopilot STYLE --seed N --frames F --play-log FILE` on a store of its own;
the play log (one JSON object a line: samples every 5 s of play, card choices, cards taken, won
levels, deaths, shop visits) is all the report reads besides the run's summary line.

    python3 tools/balance/balance.py --build build --docs docs [--seeds 24] [--minutes 30]
"""
import argparse
import csv
import json
import multiprocessing
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
from collections import Counter, defaultdict

STYLES = ("careful", "newcomer")
FPS = 60
CAUSE_NAMES = {"arrow": "arrow", "laser": "laser", "bomb": "missile", "unknown": "unknown"}
SAMPLE_BUCKET = 60.0  # seconds of play per point of the curves over time


def run_one(job):
    hexsnake, content, style, seed, frames, work = job
    data = os.path.join(work, "%s-%d" % (style, seed))
    os.makedirs(data, exist_ok=True)
    log = data + ".jsonl"
    command = [hexsnake, "--autopilot", style, "--seed", str(seed), "--frames", str(frames),
               "--data-dir", data, "--play-log", log, "--content", content]
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        return {"style": style, "seed": seed, "error": result.stderr.strip()[-400:]}
    summary = json.loads(result.stdout.strip().splitlines()[-1])
    with open(log) as f:
        events = [json.loads(line) for line in f if line.strip()]
    return {"style": style, "seed": seed, "summary": summary, "events": events}


def median(values):
    return statistics.median(values) if values else float("nan")


def card_table_share(content):
    """Each ordinary card type's share of the rows a card choice draws from (the first six)."""
    with open(os.path.join(content, "refdata", "card.txt")) as f:
        rows = [line.rstrip("\n").split("\t") for line in f.readlines()[2:] if line.strip()]
    ordinary = [row[1] for row in rows[:6]]
    counts = Counter(ordinary)
    return {kind: counts[kind] / len(ordinary) for kind in counts}


class Report:
    def __init__(self, runs, minutes, content):
        self.runs = runs
        self.minutes = minutes
        self.content = content
        self.plotted = []  # the CSV: plot, style, x, column, value

    def of(self, style):
        return [r for r in self.runs if r["style"] == style and "events" in r]

    # ---- Figures ---------------------------------------------------------------------------

    def level_times(self, style, first_only=False):
        """Minutes of play each won level took, by level; first_only: a run's first win of it."""
        by_level = defaultdict(list)
        for run in self.of(style):
            seen = set()
            for e in run["events"]:
                if e["e"] == "won" and not (first_only and e["won"] in seen):
                    seen.add(e["won"])
                    by_level[e["won"]].append(e["seconds"] / 60.0)
        return by_level

    def over_time(self, style, key):
        buckets = defaultdict(list)
        for run in self.of(style):
            for e in run["events"]:
                if e["e"] == "sample":
                    buckets[int(e["t"] // SAMPLE_BUCKET)].append(e[key])
        return {b: median(v) for b, v in sorted(buckets.items())}

    def deaths(self, style):
        by = Counter()
        for run in self.of(style):
            for e in run["events"]:
                if e["e"] == "death":
                    by[(e["level"], CAUSE_NAMES.get(e["cause"], e["cause"]))] += 1
        return by

    def first_card_choice(self, style):
        times = []
        for run in self.of(style):
            opened = [e["t"] for e in run["events"] if e["e"] == "cardChoice"]
            if opened:
                times.append(opened[0])
        return times

    def first_death_level(self, style):
        levels = []
        for run in self.of(style):
            deaths = [e["level"] for e in run["events"] if e["e"] == "death"]
            if deaths:
                levels.append(deaths[0])
        return levels

    def level_at(self, style, minutes):
        """The level each run is on (1 + levels won) after the given minutes of play."""
        reached = []
        for run in self.of(style):
            won = [e for e in run["events"] if e["e"] == "won" and e["t"] <= minutes * 60.0]
            reached.append(1 + len(won))
        return reached

    def shop_visits(self, style):
        visits = []
        for run in self.of(style):
            for e in run["events"]:
                if e["e"] == "shop":
                    prices = e["prices"] or [0]
                    visits.append((e["level"] - 1, e["gold"], min(prices), median(prices), max(prices)))
        return visits

    def bought_per_shop(self, style):
        """(level just won, items bought) for each shop visit."""
        visits = []
        for run in self.of(style):
            for e in run["events"]:
                if e["e"] == "shop":
                    visits.append([e["level"] - 1, 0])
                elif e["e"] == "card" and e["shop"] and visits:
                    visits[-1][1] += 1
        return visits

    def newcomer_cards(self):
        chosen = Counter()
        for run in self.of("newcomer"):
            for e in run["events"]:
                if e["e"] == "card" and not e["shop"]:
                    chosen[e["type"]] += 1
        return chosen


def gnuplot(script, docs, name):
    if not shutil.which("gnuplot"):
        return None
    png = os.path.join(docs, "balance-%s.png" % name)
    cairo = "pngcairo" in subprocess.run(["gnuplot", "-e", "set terminal"], capture_output=True, text=True).stdout
    head = ["set terminal pngcairo size 800,450 font 'DejaVu Sans,11'" if cairo else "set terminal png size 800,450",
            "set output '%s'" % png, "set grid", "set key outside bottom center horizontal"]
    result = subprocess.run(["gnuplot"], input="\n".join(head + script) + "\n", capture_output=True, text=True)
    if result.returncode != 0:
        print("balance: gnuplot failed for %s: %s" % (name, result.stderr.strip()), file=sys.stderr)
        return None
    return os.path.basename(png)


def write_data(report, work, name, lines, columns):
    """A plot's gnuplot data; its numbers also go to the CSV, one row a plotted value. Blocks split by
    two blank lines are the bot styles in order; a plot of one block covers both."""
    path = os.path.join(work, name + ".dat")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    blocks = "\n".join(lines).strip("\n").split("\n\n\n")
    for index, block in enumerate(blocks):
        style = STYLES[index] if len(blocks) > 1 else "both"
        for line in block.splitlines():
            x, *values = line.split()
            report.plotted.extend((name, style, x, column, value) for column, value in zip(columns[1:], values))
    return path


def per_level_plot(report, docs, work, name, value, title, ylabel, yrange):
    """Median and range by won level of a value of each "won" event, both styles."""
    lines = []
    for style in STYLES:
        by_level = defaultdict(list)
        for run in report.of(style):
            for e in run["events"]:
                if e["e"] == "won":
                    by_level[e["won"]].append(value(e))
        lines += ["%d %g %g %g" % (lv, median(v), min(v), max(v)) for lv, v in sorted(by_level.items())]
        lines += ["", ""]
    data = write_data(report, work, name, lines, ("level", "median", "min", "max"))
    return gnuplot(["set title '%s'" % title, "set xlabel 'level won'", "set ylabel '%s'" % ylabel,
                    "set yrange %s" % yrange, "set xtics 1",
                    "plot '%s' index 0 using 1:2:3:4 with yerrorlines title 'careful', "
                    "'%s' index 1 using ($1+0.15):2:3:4 with yerrorlines title 'newcomer'" % (data, data)],
                   docs, name)


# ---- One line under each plot: what it shows in this report's numbers -----------------------

def level_times_caption(report):
    careful = report.level_times("careful")
    newcomer = report.level_times("newcomer", first_only=True)
    last = max(careful, default=1)
    return ("Level 1 takes the newcomer %.1f min and the careful bot %.1f; the careful bot's level %d takes %.1f "
            "(medians): the kill goal grows by 30 a level, and the time with it."
            % (median(newcomer.get(1, [])), median(careful.get(1, [])), last, median(careful.get(last, []))))


def body_caption(report):
    def at(style, key, minute):
        curve = report.over_time(style, key)
        return curve.get(int(minute * 60 // SAMPLE_BUCKET), float("nan"))
    return ("After 10 minutes the careful bot has %g segments, the highest of level %g, and the newcomer %g of "
            "level %g: merging keeps the count small while the levels climb."
            % (at("careful", "segments", 10), at("careful", "highestLevel", 10),
               at("newcomer", "segments", 10), at("newcomer", "highestLevel", 10)))


def hp_caption(report):
    def ends(style, level=None):
        return [100.0 * e["hp"] / max(e["maxHp"], 1) for run in report.of(style) for e in run["events"]
                if e["e"] == "won" and (level is None or e["won"] == level)]
    lowest = min(ends("careful") + ends("newcomer"), default=float("nan"))
    return ("Level 1 ends with %.0f %% of the head's hit points for the careful bot and %.0f %% for the newcomer "
            "(medians); the closest call of any won level left %.0f %%."
            % (median(ends("careful", 1)), median(ends("newcomer", 1)), lowest))


def deaths_caption(report):
    by_cause = Counter()
    by_level = Counter()
    for style in STYLES:
        for (level, cause), n in report.deaths(style).items():
            by_cause[cause] += n
            by_level[level] += n
    total = sum(by_cause.values())
    if not total:
        return "No bot died."
    worst = by_level.most_common(1)[0]
    return ("%d deaths in all, %d by missiles, %d by arrows and %d by lasers; %d of them on level %d."
            % (total, by_cause["missile"], by_cause["arrow"], by_cause["laser"], worst[1], worst[0]))


def gold_caption(report):
    visits = report.shop_visits("careful")
    first = [v for v in visits if v[0] == 1]
    last_level = max((v[0] for v in visits), default=1)
    last = [v for v in visits if v[0] == last_level]
    return ("After level 1 the careful bot brings %.0f gold to a shop whose cheapest item costs %.0f; after level "
            "%d it brings %.0f: gold grows with the kill goal while the prices stay (medians)."
            % (median([v[1] for v in first]), median([v[2] for v in first]), last_level,
               median([v[1] for v in last])))


def speed_caption(report):
    def final(style):
        curve = report.over_time(style, "speed")
        return curve[max(curve)] if curve else float("nan")
    return ("Speed climbs from 4 to %.1f units a second for the careful bot and %.1f for the newcomer in %g minutes "
            "(medians), one speed card at a time." % (final("careful"), final("newcomer"), report.minutes))


def cards_caption(chosen, share):
    total = sum(chosen.values()) or 1
    spread = max((abs(100.0 * chosen[kind] / total - 100.0 * share[kind]) for kind in share), default=0.0)
    return ("The newcomer's %d picks lie within %.1f points of each card's share of the table: the draw is "
            "uniform over the ordinary cards." % (sum(chosen.values()), spread))


def plots(report, docs, work):
    made = []
    made.append((per_level_plot(report, docs, work, "level-times", lambda e: e["seconds"] / 60.0,
                                "Minutes of play to win each level (median, min-max)", "minutes", "[0:*]"),
                 level_times_caption(report)))
    # Segments and the highest segment level over play time.
    lines = []
    for style in STYLES:
        segments = report.over_time(style, "segments")
        highest = report.over_time(style, "highestLevel")
        lines += ["%g %g %g" % ((b + 0.5) * SAMPLE_BUCKET / 60.0, segments[b], highest.get(b, 0)) for b in segments]
        lines += ["", ""]
    data = write_data(report, work, "body", lines, ("minute", "segments", "highest_level"))
    made.append((gnuplot(["set title 'The body over play time (median of the runs alive then)'",
                          "set xlabel 'minutes of play'", "set ylabel 'segments / level'", "set yrange [0:*]",
                          "plot '%s' index 0 using 1:2 with lines lw 2 title 'careful: segments', "
                          "'%s' index 0 using 1:3 with lines dt 2 lw 2 title 'careful: highest level', "
                          "'%s' index 1 using 1:2 with lines lw 2 title 'newcomer: segments', "
                          "'%s' index 1 using 1:3 with lines dt 2 lw 2 title 'newcomer: highest level'"
                          % (data, data, data, data)], docs, "body"),
                 body_caption(report)))
    made.append((per_level_plot(report, docs, work, "hp", lambda e: 100.0 * e["hp"] / max(e["maxHp"], 1),
                                "Head hit points left at the end of each won level (% of max)", "% of max",
                                "[0:105]"),
                 hp_caption(report)))
    # Deaths by cause and level.
    lines = []
    causes = ("arrow", "laser", "missile", "unknown")
    for style in STYLES:
        deaths = report.deaths(style)
        levels = sorted({lv for lv, _ in deaths}) or [1]
        lines += ["%s-L%d %s" % (style[0], lv, " ".join(str(deaths[(lv, c)]) for c in causes)) for lv in levels]
    data = write_data(report, work, "deaths", lines, ("style_level",) + causes)
    made.append((gnuplot(["set title 'Deaths by cause and level (c- careful, n- newcomer)'",
                          "set style data histograms", "set style histogram rowstacked", "set style fill solid 0.8",
                          "set boxwidth 0.7", "set ylabel 'deaths'", "set yrange [0:*]", "set xtics rotate by -45",
                          "plot '%s' using 2:xtic(1) title 'arrow', '' using 3 title 'laser', "
                          "'' using 4 title 'missile', '' using 5 title 'unknown'" % data], docs, "deaths"),
                 deaths_caption(report)))
    # Gold at the shop against its prices.
    lines = []
    for style in STYLES:
        by_level = defaultdict(list)
        for level, *gold_and_prices in report.shop_visits(style):
            by_level[level].append(gold_and_prices)
        lines += [" ".join(["%d" % lv] + ["%g" % median([v[i] for v in vs]) for i in range(4)])
                  for lv, vs in sorted(by_level.items())]
        lines += ["", ""]
    data = write_data(report, work, "gold", lines, ("level", "gold", "cheapest", "median_price", "dearest"))
    made.append((gnuplot(["set title 'Gold on entering the shop against what it asks (medians)'",
                          "set xlabel 'level just won'", "set ylabel 'gold'", "set yrange [0:*]", "set xtics 1",
                          "plot '%s' index 0 using 1:2 with linespoints lw 2 title 'careful: gold', "
                          "'%s' index 1 using 1:2 with linespoints lw 2 title 'newcomer: gold', "
                          "'%s' index 0 using 1:3 with lines dt 2 title 'cheapest item', "
                          "'%s' index 0 using 1:4 with lines dt 3 title 'median item', "
                          "'%s' index 0 using 1:5 with lines dt 4 title 'dearest item (the hat)'"
                          % (data, data, data, data, data)],
                         docs, "gold"),
                 gold_caption(report)))
    # Speed reached.
    lines = []
    for style in STYLES:
        speed = report.over_time(style, "speed")
        lines += ["%g %g" % ((b + 0.5) * SAMPLE_BUCKET / 60.0, v) for b, v in speed.items()]
        lines += ["", ""]
    data = write_data(report, work, "speed", lines, ("minute", "speed"))
    made.append((gnuplot(["set title 'Snake speed over play time (median)'", "set xlabel 'minutes of play'",
                          "set ylabel 'units per second'", "set yrange [0:*]",
                          "plot '%s' index 0 using 1:2 with lines lw 2 title 'careful', "
                          "'%s' index 1 using 1:2 with lines lw 2 title 'newcomer'" % (data, data)], docs, "speed"),
                 speed_caption(report)))
    # Cards the newcomer chose against their share of the table.
    chosen = report.newcomer_cards()
    share = card_table_share(report.content)
    total = sum(chosen.values()) or 1
    lines = ["%s %g %g" % (kind, 100.0 * chosen[kind] / total, 100.0 * share[kind]) for kind in share]
    data = write_data(report, work, "cards", lines, ("card", "taken_percent", "table_percent"))
    made.append((gnuplot(["set title 'Cards the newcomer took against their share of the table'",
                          "set style data histograms", "set style histogram clustered", "set style fill solid 0.8",
                          "set ylabel '% of cards'", "set yrange [0:*]",
                          "plot '%s' using 2:xtic(1) title 'taken', '' using 3 title 'share of the table'" % data],
                         docs, "cards"),
                 cards_caption(chosen, share)))
    return made


def targets(report):
    """Each target of the tuning with its measured value and whether it holds."""
    result = []
    n_new = len(report.of("newcomer")) or 1
    n_care = len(report.of("careful")) or 1
    l1 = report.level_times("newcomer", first_only=True).get(1, [])
    in_window = sum(1 for m in l1 if 2.0 <= m <= 4.0)
    result.append(("newcomer wins level 1 in 2-4 minutes, most of the time",
                   "%d of %d runs (median %.1f min)" % (in_window, n_new, median(l1)), in_window * 2 > n_new))
    first = report.first_card_choice("newcomer")
    early = sum(1 for t in first if t <= 60.0)
    result.append(("newcomer reaches its first card choice within its first minute",
                   "%d of %d runs (median %.0f s)" % (early, n_new, median(first)), early * 2 > n_new))
    died = report.first_death_level("newcomer")
    mean_level = statistics.mean(died) if died else float("nan")
    result.append(("newcomer dies on average somewhere in levels 2-4",
                   "%d of %d runs died; first death on level %.1f on average" % (len(died), n_new, mean_level),
                   len(died) * 2 >= n_new and 2.0 <= mean_level <= 4.99))
    reached = report.level_at("careful", 30)
    result.append(("careful bot reaches level 8-12 within 30 minutes",
                   "median level %g (range %d-%d)" % (median(reached), min(reached), max(reached)),
                   8 <= median(reached) <= 12))
    careful_deaths = sum(r["summary"]["deaths"] for r in report.of("careful"))
    result.append(("careful bot dies now and then (not never)",
                   "%d deaths in %d runs" % (careful_deaths, n_care), careful_deaths > 0))
    slowest = max((max(v) for v in report.level_times("careful").values()), default=float("nan"))
    result.append(("no level takes the careful bot longer than 6 minutes", "slowest %.1f min" % slowest,
                   slowest <= 6.0))
    bought = [n for _, n in report.bought_per_shop("careful") + report.bought_per_shop("newcomer")]
    result.append(("the shop is affordable about once per level",
                   "%.2f items bought per shop visit (%d visits; by level below)" % (statistics.mean(bought) if bought else 0, len(bought)),
                   bool(bought) and 0.6 <= statistics.mean(bought) <= 1.6))
    return result


def write_markdown(report, made, docs, args, wall):
    lines = ["# Balance", "",
             "Written by `make balance` (tools/balance/balance.py): %d runs of each bot style, seeds 1-%d, "
             "%d minutes of game time each, played through the touch input by the autopilot "
             "(`hexsnake --autopilot careful|newcomer`). %.0f s of wall time on %d cores. "
             "The numbers every plot shows are in `balance.csv` (plot, style, x, column, value)."
             % (args.seeds, args.seeds, args.minutes, wall, os.cpu_count() or 1), "",
             "- careful: steers at the nearest enemy anywhere, away from every falling bomb, takes the first card, "
             "buys in the shop's order, revives once per run.",
             "- newcomer: steers at the nearest enemy on the screen, notices half the bombs and those only in their "
             "last %.1f s, takes a random card and random shop items, revives once per run." % 0.4, "",
             "## Targets", "", "| target | measured | holds |", "|---|---|---|"]
    for target, measured, holds in targets(report):
        lines.append("| %s | %s | %s |" % (target, measured, "yes" if holds else "**no**"))
    errors = [r for r in report.runs if "error" in r]
    if errors:
        lines += ["", "%d runs failed: %s" % (len(errors), "; ".join("%s %d: %s" % (r["style"], r["seed"], r["error"]) for r in errors[:3]))]
    lines += ["", "Items bought per shop visit, by the level just won (the shop offers three):", "",
              "| level won | careful | newcomer |", "|---|---|---|"]
    per_level = {style: defaultdict(list) for style in STYLES}
    for style in STYLES:
        for level, n in report.bought_per_shop(style):
            per_level[style][level].append(n)
    for level in sorted(set(per_level["careful"]) | set(per_level["newcomer"])):
        cells = ["%.2f (%d)" % (statistics.mean(per_level[s][level]), len(per_level[s][level]))
                 if per_level[s][level] else "-" for s in STYLES]
        lines.append("| %d | %s |" % (level, " | ".join(cells)))
    lines += ["", "## Plots", ""]
    for png, caption in made:
        if png:
            lines += ["![%s](%s)" % (caption, png), "", caption, ""]
    with open(os.path.join(docs, "balance.md"), "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--docs", default="docs")
    parser.add_argument("--content", default="content")
    parser.add_argument("--seeds", type=int, default=24)
    parser.add_argument("--minutes", type=float, default=30.0)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()
    hexsnake = os.path.abspath(os.path.join(args.build, "app", "hexsnake"))
    if not os.access(hexsnake, os.X_OK):
        sys.exit("balance: %s is missing; build first (make build)" % hexsnake)
    if args.seeds < 1 or args.minutes <= 0:
        sys.exit("balance: --seeds takes a whole number >= 1 and --minutes a positive number")
    frames = int(args.minutes * 60 * FPS)
    import time
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="hexsnake-balance-") as work:
        jobs = [(hexsnake, os.path.abspath(args.content), style, seed, frames, work)
                for style in STYLES for seed in range(1, args.seeds + 1)]
        with multiprocessing.Pool(max(1, args.jobs)) as pool:
            runs = pool.map(run_one, jobs)
        report = Report(runs, args.minutes, args.content)
        os.makedirs(args.docs, exist_ok=True)
        made = plots(report, args.docs, work)
        with open(os.path.join(args.docs, "balance.csv"), "w", newline="") as f:
            writer = csv.writer(f)
            writer.writerow(("plot", "style", "x", "column", "value"))
            writer.writerows(report.plotted)
        write_markdown(report, made, args.docs, args, time.monotonic() - started)
    for target, measured, holds in targets(report):
        print("%-62s %-50s %s" % (target, measured, "ok" if holds else "MISSED"))
    print("balance: %s" % os.path.join(args.docs, "balance.md"))


if __name__ == "__main__":
    main()
