#!/usr/bin/env python3
"""Peak memory of a long headless session: the real qorvin plays level after level for 30 minutes of game time
while its resident set is sampled from /proc; prints the peak and whether it kept growing after the first level,
and what the runner said the script could not do (taps it refused, walks that timed out).

Not part of CTest (it runs for a while). Usage:
  bench/game/memory_session.py --qorvin build/app/qorvin [--seconds 1800] [--ads refresh=1] [--csv rss.csv]

Each level is one block of script lines: leave whatever screen the last block ended on (back from the level,
retry after a loss, carry on after a win, each after its interstitial), then one map's committed route, shifted to
the block's start (after closing the rate popup, which later floors open over Home). The blocks follow the
campaign (Map0 to Map9 in order) and then cycle over the maps the game repeats, so a level whose map differs from
the route's ends lost or abandoned: both are part of a session too.
"""

import argparse
import collections
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ROUTES = ROOT / "tests/game/e2e/routes"
LEAVE = ["MenuGame/bBack", "MenuLose/bRetry", "MenuWin/bNoThanks", "MenuWin/bNext"]
# From floor 5 Home opens the rate popup over everything; routes of the early maps, repeated on later floors, do
# not close it themselves.
CLOSE_POPUP = {"at": 0.5, "tap": "StarsWindow/bStarClose"}
LEAVE_TIME = 8.0  # an interstitial's latency and length, and the way back to Home
REPEATED_FROM = 3  # past the campaign the game picks among Map3 and later
QUIT_TIME = 0.5  # seconds of real time at the end of the run counted as its quit


def routes():
    found = {}
    for f in ROUTES.glob("Map*.jsonl"):
        m = re.fullmatch(r"Map(\d+)\.jsonl", f.name)
        if m:
            found[int(m.group(1))] = [json.loads(line) for line in f.read_text().splitlines() if line.strip()]
    return found


def block_length(lines):
    """The longest the route can take: its last timed line plus every walk's timeout."""
    last = max(line["at"] for line in lines)
    return last + sum(line.get("timeout", 0) for line in lines if "walkTo" in line) + 2.0


def session_script(seconds):
    by_map = routes()
    if not by_map:
        sys.exit(f"no routes in {ROUTES}")
    order = sorted(by_map)
    repeated = [n for n in order if n >= REPEATED_FROM] or order
    out, start, blocks, planned = [], 0.0, 0, []
    while start < seconds:
        n = order[blocks] if blocks < len(order) else repeated[(blocks - len(order)) % len(repeated)]
        lines = by_map[n]
        if not any(line.get("tap") == CLOSE_POPUP["tap"] for line in lines):
            lines = [CLOSE_POPUP] + lines
        if blocks:
            out += [{"at": round(start, 3), "tap": t} for t in LEAVE]
            start += LEAVE_TIME
        for line in lines:
            shifted = dict(line)
            shifted["at"] = round(start + line["at"], 3)
            out.append(shifted)
        planned.append(n)
        start += block_length(lines)
        blocks += 1
    return out, planned


def status(pid):
    try:
        text = Path(f"/proc/{pid}/status").read_text()
    except OSError:
        return None
    fields = dict(re.findall(r"^(Vm\w+):\s+(\d+) kB", text, re.M))
    return int(fields.get("VmRSS", 0)), int(fields.get("VmHWM", 0))


def last_time(trace, state):
    """The game time of the newest trace line, read incrementally."""
    chunk = trace.read()
    if chunk:
        state["tail"] += chunk
        lines = state["tail"].split("\n")
        state["tail"] = lines.pop()
        for line in lines:
            try:
                j = json.loads(line)
            except ValueError:
                continue
            state["t"] = j.get("t", state["t"])
            if j.get("kind") == "state":
                state["states"].append((j.get("t", 0.0), j.get("state"), j.get("map")))
    return state["t"]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--qorvin", default=str(ROOT / "build/app/qorvin"))
    ap.add_argument("--seconds", type=float, default=1800)
    ap.add_argument("--ads", default="", help="simulated ad network settings, e.g. refresh=1")
    ap.add_argument("--seed", default="7")
    ap.add_argument("--interval", type=float, default=0.02, help="seconds of real time between samples")
    ap.add_argument("--csv", help="write game time, VmRSS and VmHWM (kB) of every sample here")
    args = ap.parse_args()

    script, planned = session_script(args.seconds)
    with tempfile.TemporaryDirectory(prefix="qorvin-memory-") as tmp:
        tmp = Path(tmp)
        (tmp / "session.jsonl").write_text("".join(json.dumps(line) + "\n" for line in script))
        cmd = ["/usr/bin/time", "-v", args.qorvin, "--headless", "--seed", args.seed, "--seconds", str(args.seconds),
               "--script", str(tmp / "session.jsonl"), "--trace", str(tmp / "trace.jsonl"), "--data-dir",
               str(tmp / "data"), "--api-base", "http://127.0.0.1:9"]
        if args.ads:
            cmd += ["--ads", args.ads]
        began = time.monotonic()
        proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        # Read while it runs: a build that logs much would fill the pipe and block the game in a write. The
        # tail holds /usr/bin/time's report (or the reason of a failure).
        tail, said = collections.deque(maxlen=200), collections.Counter()

        def drain():
            for line in proc.stderr:
                tail.append(line)
                if line.startswith("script: "):
                    said[line.strip()] += 1

        reader = threading.Thread(target=drain, daemon=True)
        reader.start()
        # /usr/bin/time forks the game: sample the child, not time itself.
        child = None
        while child is None and proc.poll() is None:
            kids = Path(f"/proc/{proc.pid}/task/{proc.pid}/children")
            if kids.exists() and kids.read_text().split():
                child = int(kids.read_text().split()[0])
            else:
                time.sleep(0.001)
        samples = []  # (game time, rss kB, hwm kB, real time)
        state = {"tail": "", "t": 0.0, "states": []}
        while not (tmp / "trace.jsonl").exists() and proc.poll() is None:
            time.sleep(0.001)
        with open(tmp / "trace.jsonl") as trace:
            while proc.poll() is None:
                s = status(child) if child else None
                if s:
                    samples.append((last_time(trace, state), *s, time.monotonic()))
                time.sleep(args.interval)
            last_time(trace, state)
        ended = time.monotonic()
        reader.join()
        err = "".join(tail)
        wall = ended - began
    if proc.returncode != 0:
        sys.exit(f"qorvin failed ({proc.returncode}):\n{err[-3000:]}")
    time_max = re.search(r"Maximum resident set size \(kbytes\): (\d+)", err)
    states = state["states"]

    # The first level ends at the first state after the first Playing (won, lost or abandoned back to Home).
    first_play = next((t for t, s, _ in states if s == "Playing"), None)
    first_end = next((t for t, s, _ in states if first_play is not None and t > first_play and s != "Playing"), None)
    after = [rss for t, rss, _, at in samples if first_end is not None and t >= first_end and at < ended - QUIT_TIME]
    peak_hwm = max((h for _, _, h, _ in samples), default=0)
    # The quit posts the session report, which is when the HTTP client and its TLS library first load.
    before_quit = [rss for _, rss, _, at in samples if at < ended - QUIT_TIME]

    def mb(kb):
        return kb / 1024.0

    print(f"session: {args.seconds:.0f} s of game time in {wall:.1f} s real, {len(planned)} levels planned, "
          f"{sum(1 for _, s, _ in states if s == 'Playing')} played, {sum(1 for _, s, _ in states if s == 'Win')} won, "
          f"{sum(1 for _, s, _ in states if s == 'Lose')} lost; {len(samples)} samples")
    print(f"peak (VmHWM): {mb(peak_hwm):.1f} MB" +
          (f"; /usr/bin/time max RSS {mb(int(time_max.group(1))):.1f} MB" if time_max else "") + " (goal: 60 MB)" +
          (f"; highest RSS before the quit: {mb(max(before_quit)):.1f} MB" if before_quit else ""))
    if after:
        # Growth: the resident set at the end of the first level against the highest one seen in each later tenth.
        tenth = max(1, len(after) // 10)
        maxima = [max(after[i:i + tenth]) for i in range(0, len(after), tenth)]
        print(f"after the first level (t={first_end:.1f} s): RSS {mb(after[0]):.1f} MB; highest per tenth of the rest: "
              + ", ".join(f"{mb(m):.1f}" for m in maxima) + " MB")
        print(f"growth after the first level (the quit left out): {mb(max(after) - after[0]):+.1f} MB at most, "
              f"last tenth against the first: {mb(maxima[-1] - maxima[0]):+.1f} MB, "
              f"median RSS {mb(statistics.median(after)):.1f} MB")
    if said:
        print(f"the runner said {sum(said.values())} times what the script could not do; most often:")
        for line, n in said.most_common():
            print(f"  {n} x {line}")
    if args.csv:
        with open(args.csv, "w") as f:
            f.write("game_time,vm_rss_kb,vm_hwm_kb\n")
            f.writelines(f"{t:.3f},{r},{h}\n" for t, r, h, _ in samples)


if __name__ == "__main__":
    main()
