#!/usr/bin/env bash
# Writes the game's screenshots from the real executable in a 540x960 window on a virtual display (Xvfb, Mesa's
# software renderer): Home, the upgrade screen, the settings window, the power selection, a floor in play with a
# guard's cone, the win screen's multiplier and the rewarded ad over it.
#
#   tools/screenshots.sh [OUT_DIR] [QORVIN]
#
# OUT_DIR defaults to docs/screenshots, QORVIN to $QORVIN or build/app/qorvin. Exits 77 when Xvfb is missing
# (scripts/install-deps.sh installs it), 1 when a run fails or a picture was not written.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/docs/screenshots}"
qorvin="${2:-${QORVIN:-$root/build/app/qorvin}}"

if ! command -v Xvfb >/dev/null; then
  echo "screenshots skipped: no Xvfb" >&2
  exit 77
fi
for tool in sqlite3 "$qorvin"; do
  command -v "$tool" >/dev/null || { echo "screenshots: $tool not found" >&2; exit 1; }
done
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The window takes a phone's shape fitted to nine tenths of the screen's height: 1067 rows make it 540x960.
screen="600x1067x24"

# One run of the game in a fresh store: run NAME LEVEL MUTANT SCRIPT_LINES
run() {
  local name=$1 level=$2 mutant=$3 lines=$4
  local data="$work/$name"
  mkdir -p "$data"
  sqlite3 "$data/prefs.db" \
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);
     INSERT OR REPLACE INTO prefs VALUES ('LEVEL1', 'int', $level), ('CURRENCY_MUTANT1', 'int', $mutant);"
  printf '%s\n' "$lines" | sed "s|@OUT@|$out|g" >"$data/script.jsonl"
  # Port 9 refuses at once: the session reports fail fast instead of reaching out.
  if ! LIBGL_ALWAYS_SOFTWARE=1 "$root/tests/support/on-virtual-display.sh" "$screen" "$qorvin" --resources "$root/resources" \
      --data-dir "$data" --seed 7 --api-base http://127.0.0.1:9 --script "$data/script.jsonl" --seconds 40 \
      >"$data/log.txt" 2>&1; then
    cat "$data/log.txt" >&2
    echo "screenshots: the $name run failed" >&2
    exit 1
  fi
}

routes="$root/tests/game/e2e/routes"
# The walks of a committed route; with AT, every one due then (the lines after a walk wait for it anyway).
walks() {
  if [ -n "${2:-}" ]; then
    grep '"walkTo"' "$routes/$1" | sed -E "s/\"at\": *[0-9.]+/\"at\":$2/"
  else
    grep '"walkTo"' "$routes/$1"
  fi
}

# Floor 2 (Map1): Home, upgrade and settings, then the floor played past its barrel to the win screen; the
# multiplier swings once the loot is counted (some three seconds after the win, here near nine seconds in), and its
# rewarded ad covers it. The last walk ends on the way into the exit (the win takes the player before its centre);
# the lines after it wait for it, then come at their own times.
run floor2 2 120 "
{\"at\":1.2,\"screenshot\":\"@OUT@/home.png\"}
{\"at\":1.4,\"tap\":\"MenuHome/bOpenUpgrade\"}
{\"at\":1.8,\"tap\":\"UpgradeGhost\"}
{\"at\":3.0,\"screenshot\":\"@OUT@/upgrade.png\"}
{\"at\":3.2,\"tap\":\"MenuUpgradePower/bBack\"}
{\"at\":3.5,\"tap\":\"MenuHome/bSetting\"}
{\"at\":4.0,\"screenshot\":\"@OUT@/settings.png\"}
{\"at\":4.2,\"tap\":\"SettingsWindow/Window/Header/bClose\"}
{\"at\":4.5,\"tap\":\"MenuHome/bPlay\"}
{\"at\":5.0,\"tap\":\"SelectGhost\"}
{\"at\":5.4,\"tap\":\"MenuSelectPower/bPlay\"}
$(walks Map1-barrel.jsonl 5.8)
$(walks Map1.jsonl 5.8 | tail -n 1 | sed -E 's/"within": *[0-9.]+/"within":1.0/')
{\"at\":16.0,\"screenshot\":\"@OUT@/win-multiplier.png\"}
{\"at\":16.3,\"tap\":\"MenuWin/WinMiniGame/bGetIt\"}
{\"at\":17.3,\"screenshot\":\"@OUT@/ad-rewarded.png\"}
{\"at\":17.4,\"quit\":true}"

# Floor 4 (Map3): the powers to choose from, then the route's first walk into the hall, which ends with the patrol's
# cone across the floor ahead. The picture is taken as the next walk starts again after a moment of it: the floating
# joystick shows from the frame after it is first held, and is held in that one. The taps keep the route's own
# times (its walks are timed against the patrol); the lines after the walk keep its time, so they stay after it.
first="$(walks Map3.jsonl | sed -n 1p | sed -E 's/.*"at": *([0-9.]+).*/\1/')"
run floor4 4 0 "
{\"at\":1.0,\"tap\":\"MenuHome/bPlay\"}
{\"at\":2.0,\"tap\":\"SelectGhost\"}
{\"at\":2.5,\"screenshot\":\"@OUT@/selection.png\"}
{\"at\":3.0,\"tap\":\"MenuSelectPower/bPlay\"}
$(walks Map3.jsonl | sed -n 1p)
$(walks Map3.jsonl "$first" | sed -n 2p | sed -E 's/"timeout": *[0-9.]+/"timeout":0.15/')
{\"at\":$first,\"screenshot\":\"@OUT@/level-cone.png\"}
$(walks Map3.jsonl "$first" | sed -n 2p)
{\"at\":$first,\"quit\":true}"

for shot in home upgrade settings selection level-cone win-multiplier ad-rewarded; do
  [ -s "$out/$shot.png" ] || { echo "screenshots: $out/$shot.png was not written" >&2; exit 1; }
done
echo "screenshots written to $out"
