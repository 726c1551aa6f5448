#!/usr/bin/env bash
# Runs a command on a virtual display of its own: Xvfb -displayfd picks a free display number itself, so window
# tests started together never race for one (as xvfb-run -a can).
#   on-virtual-display.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGS...]
set -u
screen="$1"
shift
if ! command -v Xvfb >/dev/null; then
  echo "Xvfb failed to start: no Xvfb on this machine" >&2
  exit 1
fi
tmp=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$tmp/display" 2>"$tmp/log" &
server=$!
cleanup() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
for _ in $(seq 200); do
  [ -s "$tmp/display" ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "Xvfb failed to start:" >&2
    cat "$tmp/log" >&2
    exit 1
  fi
  sleep 0.05
done
if [ ! -s "$tmp/display" ]; then
  echo "Xvfb failed to start: no display after 10 s" >&2
  exit 1
fi
DISPLAY=":$(head -n 1 "$tmp/display")" "$@"
status=$?
if [ "$status" -ne 0 ] && [ -s "$tmp/log" ]; then
  echo "Xvfb's log:" >&2
  tail -n 20 "$tmp/log" >&2
fi
exit "$status"
