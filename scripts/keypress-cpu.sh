#!/usr/bin/env bash
# Processor time per key of the program at 120x40 in tmux, read from /proc:
# Down and Up in turn on the tree screen, then after Tab on the spine-group
# screen and after Enter on the path screen. The configuration directory is a
# fresh temporary one, so the start-up configuration is the built-in one.
# usage: scripts/keypress-cpu.sh [BINARY] [KEYS_PER_SCREEN]
set -euo pipefail
bin=$(realpath -m "${1:-build/release/quillfen-optimizer}")
keys=${2:-2000}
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
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
settle() {
  local before after
  before=$(ticks)
  while sleep 0.5; after=$(ticks); [ "$before" != "$after" ]; do before=$after; done
}
moves=()
for ((i = 0; i < keys / 2; i++)); do moves+=(Down Up); done
measure() {
  settle
  local before after
  before=$(ticks)
  tmux -L "$socket" send-keys -t "$session" "${moves[@]}"
  settle
  after=$(ticks)
  awk -v screen="$1" -v t=$((after - before)) -v n=${#moves[@]} -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%s: %.3f ms per key (%d ticks over %d keys)\n", screen, t * 1000 / hz / n, t, n }'
}
measure "tree"
tmux -L "$socket" send-keys -t "$session" Tab
measure "spine groups"
tmux -L "$socket" send-keys -t "$session" Enter
measure "paths"
tmux -L "$socket" send-keys -t "$session" q
