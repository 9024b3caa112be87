# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by tray-process-bench.sh (--instructions): the user-space
# instructions kelvane runs a second beside the bare program, both under
# callgrind over the same window. Unlike CPU time, the count does not move
# with the machine's load, so a change of a few per cent shows.
#
# Uses the script's start, launch, stop, set_key, get_key, start_countdown
# and ratio, and its $root, $kelvane and $bare.

# Goals, kelvane's instructions over the bare program's with seconds shown,
# and the flip clock's (which turns cards in between).
instructions_goal=1.5
instructions_goal_flip=3
# And the CPU time's, as the script measured it outside callgrind.
cpu_goal=1.25
cpu_goal_flip=2
# Seconds the countdown runs before the count: each look draws a character
# afresh the first time it shows it, and in ten seconds the seconds have
# shown every digit once (the tens draw the same ones). What is counted is
# then the steady state a running countdown stays in.
instructions_warm_up=${INSTRUCTIONS_WARM_UP:-12}

# callgrind_options <label>: each dump in $root/callgrind.<label>.<pid>.<n>.
callgrind_options() {
  echo --tool=callgrind --callgrind-out-file="$root/callgrind.$1.%p" --dump-line=no --compress-strings=no
}

# instructions_since_zero <pid>: dumps the counters and prints the
# instructions since the last zeroing.
instructions_since_zero() {
  local p=$1 file
  callgrind_control -d "$p" >/dev/null 2>&1
  for _ in $(seq 100); do
    file=$(ls -t "$root"/callgrind.*."$p".[0-9]* 2>/dev/null | head -n1 || true)
    [ -n "$file" ] && grep -q '^\(totals\|summary\):' "$file" && break
    sleep 0.2
  done
  awk '/^(totals|summary):/ { n = $2 } END { print n }' "$file"
  # Kept with the home (KEEP_BENCH_DIR) for callgrind_annotate.
  [ -n "${KEEP_BENCH_DIR:-}" ] || rm -f "$root"/callgrind.*."$p".*
}

# count_instructions <seconds> <label=pid>...: the instructions a second of
# each, into `instr[label]`. A command reaches a process under callgrind
# only when it next wakes, so each one's window runs from its own zeroing
# done to its own dump done, side by side.
declare -A instr
count_instructions() {
  local window=$1 entry counters=()
  shift
  for entry in "$@"; do
    (
      p=${entry#*=}
      callgrind_control -z "$p" >/dev/null 2>&1
      start=$(date +%s.%N)
      sleep "$window"
      n=$(instructions_since_zero "$p")
      awk -v n="$n" -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.0f\n", n / (e - s) }' \
        >"$root/instructions-${entry%%=*}"
    ) &
    counters+=("$!")
  done
  # Only these: the services run in the background too.
  wait "${counters[@]}"
  for entry in "$@"; do instr[${entry%%=*}]=$(cat "$root/instructions-${entry%%=*}"); done
}

# instructions_beside_bare <seconds> <looks>: every look in both formats,
# a countdown running, under callgrind beside the bare program; prints a
# table and whether each stays within its goal.
instructions_beside_bare() {
  local window=$1 looks=$2 look format label goal verdict
  command -v valgrind >/dev/null && command -v callgrind_control >/dev/null ||
    { echo "not installed: valgrind (callgrind)" >&2; exit 2; }
  # shellcheck disable=SC2046
  launch bare-callgrind '^bare-tray$' valgrind $(callgrind_options bare) "$bare"
  local bare_callgrind=$pid
  local rows=()
  for look in $looks; do
    for format in minimal standard; do
      set_key com.morrowfen.kelvane.appearance.displayType "$look"
      set_key com.morrowfen.kelvane.appearance.timeFormat "$format"
      # shellcheck disable=SC2046
      launch kelvane-callgrind '^kelvane$' valgrind $(callgrind_options kelvane) "$kelvane"
      sleep 3 # past start-up, which callgrind slows
      start_countdown
      sleep "$instructions_warm_up"
      if [ "$(get_key com.morrowfen.kelvane.appearance.timeFormat)" != "$format" ]; then
        rows+=("$(printf "%-16s %-9s %s" "$look" "$format" "(the program shows another format)")")
        stop "$pid"
        continue
      fi
      label="kelvane-$look-$format"
      count_instructions "$window" "$label=$pid" "bare=$bare_callgrind"
      local cpu_ratio=${cpu_over_bare[$label]:-n/a} instr_ratio
      instr_ratio=$(ratio "${instr[$label]}" "${instr[bare]}")
      if [ "$look" = flipClock ]; then goal="$instructions_goal_flip $cpu_goal_flip"; else goal="$instructions_goal $cpu_goal"; fi
      # The goals are for seconds shown; minutes only draws less and is held to them too.
      verdict=$(awk -v i="$instr_ratio" -v c="$cpu_ratio" -v g="$goal" 'BEGIN {
        split(g, goal, " ")
        printf "%s %s", (i <= goal[1] ? "within" : "OVER"), (c == "n/a" ? "(CPU not measured)" : (c <= goal[2] ? "within" : "OVER"))
      }')
      rows+=("$(printf "%-16s %-9s %12s %12s %8s %8s  %s" "$look" "$format" "${instr[$label]}" "${instr[bare]}" \
        "$instr_ratio" "$cpu_ratio" "$verdict")")
      stop "$pid"
    done
  done
  stop "$bare_callgrind"
  echo "user-space instructions a second under callgrind, countdown running, full tray display, over ${window} s after ${instructions_warm_up} s:"
  printf "%-16s %-9s %12s %12s %8s %8s  %s\n" look format "kelvane/s" "bare/s" "instr" "CPU" \
    "goal $instructions_goal, CPU $cpu_goal (flip clock $instructions_goal_flip, $cpu_goal_flip)"
  printf "%s\n" "${rows[@]}"
}
