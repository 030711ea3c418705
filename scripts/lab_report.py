#!/usr/bin/python3
"""Turns the lines of a velmor-sim batch into a page of pictures and a summary table.

Usage: scripts/lab_report.py GAMES.jsonl [--html REPORT.html] [--pictures FOLDER]

GAMES.jsonl holds one game a line, as `velmor-sim --games N --jsonl FILE` writes them (a
CSV file from --csv reads as well). The page shows, for each profile of finished games:
how many games were still not lost on each 1 January (by strategy, one panel a
difficulty), the share of games won, the spread of the credits earned and the years the
games ended in. The page holds its pictures, so it can be mailed or opened anywhere;
--pictures also keeps each picture as a PNG file. The summary table goes to the terminal.
"""

import argparse
import base64
import csv
import html
import io
import json
import os
import statistics
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (the backend is chosen first)

DIFFICULTIES = {-1: "Sandbox", 0: "Novice", 1: "Easy", 2: "Normal", 3: "Hard", 4: "Extreme"}
# The order velmor-sim lists its strategies in; others after them, by name.
STRATEGIES = ["passive", "index", "momentum", "landlord", "leveraged", "manager", "mixed"]


def read_games(path):
    """The games of a JSON lines or CSV file, as dictionaries with typed values."""
    games = []
    with open(path, encoding="utf-8") as f:
        if path.endswith(".csv"):
            for row in csv.DictReader(f):
                games.append({
                    "seed": int(row["seed"]),
                    "difficulty": int(row["difficulty"]),
                    "opponents": int(row["opponents"]),
                    "profile": row["profile"],
                    "strategy": row["strategy"],
                    "end_date": row["end_date"],
                    "end_year": int(row["end_year"]),
                    "ended": row["ended"] == "1",
                    "won": row["won"] == "1",
                    "rank": int(row["rank"]),
                    "credits": float(row["credits"]),
                    "net_worth": float(row["net_worth"]),
                    "books": row["books"],
                })
        else:
            for number, line in enumerate(f, 1):
                if line.strip():
                    try:
                        games.append(json.loads(line))
                    except json.JSONDecodeError as e:
                        sys.exit(f"{path}:{number}: not a game's line: {e}")
    if not games:
        sys.exit(f"{path}: no games in it")
    return games


def strategy_order(names):
    known = [s for s in STRATEGIES if s in names]
    return known + sorted(n for n in names if n not in STRATEGIES)


def difficulty_name(d):
    return DIFFICULTIES.get(d, str(d))


def lost(game):
    return game["ended"] and not game["won"]


def summary_rows(games):
    """One row per profile, strategy and difficulty, in that order."""
    rows = []
    for profile in sorted({g["profile"] for g in games}):
        mine = [g for g in games if g["profile"] == profile]
        for strategy in strategy_order({g["strategy"] for g in mine}):
            for difficulty in sorted({g["difficulty"] for g in mine}):
                group = [g for g in mine
                         if g["strategy"] == strategy and g["difficulty"] == difficulty]
                if not group:
                    continue
                rows.append({
                    "profile": profile,
                    "strategy": strategy,
                    "difficulty": difficulty,
                    "games": len(group),
                    "won": 100.0 * sum(g["won"] for g in group) / len(group),
                    "end_year": statistics.median(g["end_year"] for g in group),
                    "credits": statistics.median(g["credits"] for g in group),
                    "broken": sum(g["books"] != "sound" for g in group),
                })
    return rows


def print_summary(rows, out):
    header = f"{'profile':<11}{'strategy':<11}{'difficulty':<11}{'games':>7}{'won':>8}" \
             f"{'ends (median)':>15}{'credits (median)':>18}  books"
    print(header, file=out)
    for r in rows:
        books = "sound" if r["broken"] == 0 else f"{r['broken']} broken"
        print(f"{r['profile']:<11}{r['strategy']:<11}{difficulty_name(r['difficulty']):<11}"
              f"{r['games']:>7}{r['won']:>7.1f}%{r['end_year']:>15.0f}{r['credits']:>18.1f}  "
              f"{books}", file=out)


def survival_figure(games, strategies, difficulties):
    """Share of games not lost by each 1 January, one panel a difficulty."""
    columns = min(3, len(difficulties))
    rows = (len(difficulties) + columns - 1) // columns
    fig, axes = plt.subplots(rows, columns, figsize=(4.2 * columns, 3.4 * rows), sharey=True,
                             squeeze=False)
    panels = [ax for row in axes for ax in row]
    for ax in panels[len(difficulties):]:
        ax.set_visible(False)
    first = min(g["end_year"] for g in games)
    last = max(g["end_year"] for g in games)
    years = list(range(min(first, 2018), last + 2))
    for ax, difficulty in zip(panels, difficulties):
        for strategy in strategies:
            group = [g for g in games
                     if g["strategy"] == strategy and g["difficulty"] == difficulty]
            if not group:
                continue
            # A game lost on 1 January of a year is out from that year on; won games and
            # those stopped early are never counted out.
            share = [100.0 * sum(not (lost(g) and g["end_year"] <= y) for g in group) / len(group)
                     for y in years]
            ax.step(years, share, where="post", label=strategy)
        ax.set_title(difficulty_name(difficulty))
        ax.set_xlabel("1 January of")
        ax.grid(alpha=0.3)
    for row in axes:
        row[0].set_ylabel("games not lost (%)")
    panels[0].legend(fontsize="small")
    fig.tight_layout()
    return fig


def finish_grouped(fig, ax, strategies, groups, width, ylabel):
    """Labels a figure of one cluster per strategy, each of `groups` bars `width` wide."""
    ax.set_xticks([i + width * (groups - 1) / 2 for i in range(len(strategies))])
    ax.set_xticklabels(strategies)
    ax.set_ylabel(ylabel)
    ax.legend(fontsize="small")
    ax.grid(axis="y", alpha=0.3)
    fig.tight_layout()
    return fig


def win_figure(games, strategies, difficulties):
    fig, ax = plt.subplots(figsize=(12, 3.8))
    width = 0.8 / len(difficulties)
    for k, difficulty in enumerate(difficulties):
        rates = []
        for strategy in strategies:
            group = [g for g in games
                     if g["strategy"] == strategy and g["difficulty"] == difficulty]
            rates.append(100.0 * sum(g["won"] for g in group) / len(group) if group else 0)
        ax.bar([i + k * width for i in range(len(strategies))], rates, width,
               label=difficulty_name(difficulty))
    return finish_grouped(fig, ax, strategies, len(difficulties), width, "games won (%)")


def credits_figure(games, strategies, difficulties):
    fig, ax = plt.subplots(figsize=(12, 3.8))
    width = 0.8 / len(difficulties)
    colours = plt.rcParams["axes.prop_cycle"].by_key()["color"]
    for k, difficulty in enumerate(difficulties):
        data, positions = [], []
        for i, strategy in enumerate(strategies):
            group = [g["credits"] for g in games
                     if g["strategy"] == strategy and g["difficulty"] == difficulty]
            if group:
                data.append(group)
                positions.append(i + k * width)
        if not data:
            continue
        parts = ax.boxplot(data, positions=positions, widths=width * 0.9, patch_artist=True,
                           showfliers=False, manage_ticks=False)
        for box in parts["boxes"]:
            box.set_facecolor(colours[k % len(colours)])
        ax.plot([], [], color=colours[k % len(colours)], linewidth=6,
                label=difficulty_name(difficulty))
    ax.set_yscale("log")
    return finish_grouped(fig, ax, strategies, len(difficulties), width, "credits earned")


def end_year_figure(games, strategies):
    fig, ax = plt.subplots(figsize=(8, 3.8))
    first = min(g["end_year"] for g in games)
    last = max(g["end_year"] for g in games)
    bins = [y - 0.5 for y in range(first, last + 2)]
    for strategy in strategies:
        years = [g["end_year"] for g in games if g["strategy"] == strategy]
        ax.hist(years, bins=bins, histtype="step", linewidth=1.5, label=strategy)
    ax.set_xlabel("year the game ended in")
    ax.set_ylabel("games")
    ax.legend(fontsize="small")
    ax.grid(alpha=0.3)
    fig.tight_layout()
    return fig


def png(fig):
    buffer = io.BytesIO()
    fig.savefig(buffer, format="png", dpi=100)
    plt.close(fig)
    return buffer.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("games", help="a batch's lines: JSON lines (--jsonl) or CSV (--csv)")
    parser.add_argument("--html", help="the page to write (default: beside the lines, .html)")
    parser.add_argument("--pictures", help="a folder to keep each picture in as a PNG file too")
    args = parser.parse_args()

    games = read_games(args.games)
    rows = summary_rows(games)
    print_summary(rows, sys.stdout)

    page = args.html or os.path.splitext(args.games)[0] + ".html"
    if args.pictures:
        os.makedirs(args.pictures, exist_ok=True)
    body = []
    for profile in sorted({g["profile"] for g in games}):
        mine = [g for g in games if g["profile"] == profile]
        strategies = strategy_order({g["strategy"] for g in mine})
        difficulties = sorted({g["difficulty"] for g in mine})
        body.append(f"<h2>Profile {html.escape(profile)}: {len(mine)} games</h2>")
        pictures = [
            ("survival", "Games not lost by each 1 January",
             survival_figure(mine, strategies, difficulties)),
            ("wins", "Games won", win_figure(mine, strategies, difficulties)),
            ("credits", "Credits earned (the middle half of the games in the box, "
                        "the whiskers to 1.5 times its height)",
             credits_figure(mine, strategies, difficulties)),
            ("end-years", "The years the games ended in", end_year_figure(mine, strategies)),
        ]
        for name, title, fig in pictures:
            data = png(fig)
            if args.pictures:
                with open(os.path.join(args.pictures, f"{profile}-{name}.png"), "wb") as f:
                    f.write(data)
            encoded = base64.b64encode(data).decode("ascii")
            body.append(f"<h3>{html.escape(title)}</h3>"
                        f"<img alt=\"{html.escape(title)}\" src=\"data:image/png;base64,{encoded}\">")

    table = ["<table><tr><th>profile</th><th>strategy</th><th>difficulty</th><th>games</th>"
             "<th>won</th><th>ends (median)</th><th>credits (median)</th><th>books</th></tr>"]
    for r in rows:
        books = "sound" if r["broken"] == 0 else f"{r['broken']} broken"
        table.append(f"<tr><td>{html.escape(r['profile'])}</td><td>{html.escape(r['strategy'])}</td>"
                     f"<td>{difficulty_name(r['difficulty'])}</td><td>{r['games']}</td>"
                     f"<td>{r['won']:.1f}%</td><td>{r['end_year']:.0f}</td>"
                     f"<td>{r['credits']:.1f}</td><td>{books}</td></tr>")
    table.append("</table>")
    with open(page, "w", encoding="utf-8") as f:
        f.write("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                "<title>Velmor: what wins</title><style>"
                "body{font-family:sans-serif;margin:2em;max-width:90em}"
                "table{border-collapse:collapse}td,th{border:1px solid #bbb;padding:0.2em 0.6em;"
                "text-align:right}img{max-width:100%}</style></head><body>"
                f"<h1>Velmor: what wins</h1><p>{len(games)} games from "
                f"{html.escape(os.path.basename(args.games))}.</p>")
        f.write("".join(table))
        f.write("".join(body))
        f.write("</body></html>\n")
    print(f"report: {page}")


if __name__ == "__main__":
    main()
