#!/usr/bin/env bash
# Processor time per key of the program at 120x40 in tmux, read from /proc:
# Down and Up in turn on the tree screen, then after Tab on the spine-group
# screen and after Enter on the path screen. Each screen is measured twice:
# at a person's pace (one key at a time, about 10 ms apart, so that every key
# is drawn on its own) and with all its keys sent at once. On the tree screen
# also: FLOOD Up keys on the top row, which change nothing, against FLOOD Down
# and Up keys; FLOOD_MIB MiB of the unbound key x typed at once; and DIGITS
# digits typed at once on the budget screen. The configuration directory is a
# fresh temporary one, so the start-up configuration is the built-in one.
# usage: scripts/keypress-cpu.sh [BINARY] [KEYS_AT_ONCE] [KEYS_AT_PACE] [FLOOD] [FLOOD_MIB] [DIGITS]
set -euo pipefail
bin=$(realpath -m "${1:-build/release/quillfen-optimizer}")
keys=${2:-2000}
paced=${3:-400}
flood=${4:-10000}
flood_mib=${5:-4}
digits=${6:-100000}
if [ ! -x "$bin" ]; then
  echo "keypress-cpu: no program at $bin (scripts/run.sh builds it there)" >&2
  exit 1
fi
home=$(mktemp -d)
socket=keypress-cpu-$$
session=keys
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$home"' EXIT

tmux -L "$socket" new-session -d -s "$session" -x 120 -y 40 \
  "exec env HOME=$home XDG_CONFIG_HOME=$home/.config TERM=xterm-256color $bin"
sleep 3
pid=$(tmux -L "$socket" list-panes -t "$session" -F '#{pane_pid}')
# Processor time in nanoseconds where the kernel keeps it, else in clock ticks.
if [ -r "/proc/$pid/schedstat" ]; then
  cpu() { awk '{print $1}' "/proc/$pid/schedstat"; }
  per_second=1000000000
else
  cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  per_second=$(getconf CLK_TCK)
fi
settle() {
  local before after
  before=$(cpu)
  while sleep 0.5; after=$(cpu); [ "$before" != "$after" ]; do before=$after; done
}
# usage: keys_at_once COUNT KEY...: COUNT keys, the KEYs in turn, in as few
# commands as tmux takes.
keys_at_once() {
  local count=$1 moves=() i
  shift
  local -a cycle=("$@")
  for ((i = 0; i < count; i++)); do
    moves+=("${cycle[i % ${#cycle[@]}]}")
    if ((${#moves[@]} == 2000)); then
      tmux -L "$socket" send-keys -t "$session" "${moves[@]}"
      moves=()
    fi
  done
  if ((${#moves[@]} > 0)); then tmux -L "$socket" send-keys -t "$session" "${moves[@]}"; fi
  sent=$count
}
# usage: bytes_at_once COUNT CHARACTER: the bytes go in as typed, since a
# paste without bracketing is no paste to the program.
bytes_at_once() {
  head -c "$1" /dev/zero | tr '\0' "$2" >"$home/typed"
  tmux -L "$socket" load-buffer "$home/typed"
  tmux -L "$socket" paste-buffer -t "$session"
  sent=$1
}
at_once() { keys_at_once "$keys" Down Up; }
top_row_ups() { keys_at_once "$flood" Up; }
downs_and_ups() { keys_at_once "$flood" Down Up; }
x_flood() { bytes_at_once $((flood_mib << 20)) x; }
budget_digits() { bytes_at_once "$digits" 7; }
# One key every 10 ms by the clock, however long tmux takes to send one.
at_pace() {
  local i wait
  local -a moves=(Down Up)
  local next=${EPOCHREALTIME/./}
  for ((i = 0; i < paced; i++)); do
    tmux -L "$socket" send-keys -t "$session" "${moves[i % 2]}"
    next=$((next + 10000))
    wait=$((next - ${EPOCHREALTIME/./}))
    if ((wait > 0)); then sleep "$(printf '0.%06d' "$wait")"; fi
  done
  sent=$paced
}
# usage: measure SCREEN WAY: WAY is the function above that sends the keys and sets sent
measure() {
  settle
  local before after start end
  before=$(cpu)
  start=$(date +%s%N)
  "$2"
  end=$(date +%s%N)
  settle
  after=$(cpu)
  awk -v screen="$1" -v way="${2//_/ }" -v t=$((after - before)) -v n="$sent" \
    -v per="$per_second" -v gap=$(((end - start) / sent / 1000)) \
    'BEGIN { printf "%s, %s: %.2f us per key (%d keys, %.1f ms apart)\n",
             screen, way, t * 1000000 / per / n, n, gap / 1000 }'
}
measure_screen() {
  measure "$1" at_pace
  measure "$1" at_once
}
measure_screen "tree"
measure "tree, top row, Up" top_row_ups
measure "tree, Down and Up" downs_and_ups
measure "tree, unbound x" x_flood
tmux -L "$socket" send-keys -t "$session" b
measure "budget, digits" budget_digits
tmux -L "$socket" send-keys -t "$session" Escape
tmux -L "$socket" send-keys -t "$session" Tab
measure_screen "spine groups"
tmux -L "$socket" send-keys -t "$session" Enter
measure_screen "paths"
tmux -L "$socket" send-keys -t "$session" q
