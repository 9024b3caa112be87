# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by tray-process-bench.sh (--floating): what the floating panel
# costs beside the bare program, without and with a compositor (xcompmgr),
# during a countdown showing seconds and during a looping completion
# animation. First wakeups and CPU time over each window, then user-space
# instructions a second under callgrind (valgrind) over the same scenes,
# each held against its goal.
#
# Uses the script's start, launch, stop, set_key, measure, ratio, row, header,
# by_thread and wait_for, and its $root, $store, $kelvane, $bare and $groups.

# Goals: kelvane with the panel shown over the bare program's wakeups, and
# the instructions one second of the panel costs (over kelvane's own
# without the panel, in the same scene).
floating_wakeup_goal=1.5
floating_instructions_goal=1000000
# A countdown's first minute draws each digit of the seconds for the first time.
floating_warmup=${FLOATING_WARMUP:-65}

# floating_scene <countdown|animation>: the store set for a scene, before the
# program starts. The animation loops from the start: its countdown is 1 s.
floating_scene() {
  set_key com.morrowfen.kelvane.appearance.displayType dotMatrix
  set_key com.morrowfen.kelvane.appearance.timeFormat standard
  set_key com.morrowfen.kelvane.completion.displayBehavior playAnimation
  set_key com.morrowfen.kelvane.completion.selectedAnimationID builtin.pacman-chomp
  set_key com.morrowfen.kelvane.completion.animationLoopsEnabled 1 bool
  if [ "$1" = animation ]; then
    set_key com.morrowfen.kelvane.customDuration 1 double
  else
    set_key com.morrowfen.kelvane.customDuration 1500 double
  fi
}

# floating_start <panel: 0|1> <scene> <command...>: kelvane in the scene last set,
# its timer started, the panel shown or not; sets `pid`.
floating_start() {
  local panel=$1 scene=$2
  shift 2
  set_key com.morrowfen.kelvane.floatingDisplay.enabled "$panel" bool
  launch kelvane '^kelvane$' "$@"
  sleep 2 # past start-up
  "$kelvane" kelvane://timer/reset
  sleep 1.1
  "$kelvane" 'kelvane://timer/preset?id=preset.custom'
  sleep 1.1
  "$kelvane" kelvane://timer/start
  wait_for "the timer" sh -c "sqlite3 '$store' \"SELECT value FROM entries WHERE key = 'com.morrowfen.kelvane.timerState'\" | grep -q '\"mode\":\"\\(running\\|completed\\)\"'"
  if [ "$panel" = 1 ]; then
    wait_for "the floating panel" xdotool search --onlyvisible --name '^Kelvane$'
  fi
  # Off the panel (centred, where the pointer starts), which shows its close
  # button while the pointer is on it.
  xdotool mousemove 0 799
  # The animation loaded and playing; in a countdown, every digit the
  # seconds show drawn once (the look keeps each one's picture from then on).
  if [ "$scene" = animation ]; then sleep 3; else sleep "$floating_warmup"; fi
}

# floating_compositor <on|off>
floating_compositor_pid=
floating_compositor() {
  if [ "$1" = on ] && [ -z "$floating_compositor_pid" ]; then
    start xcompmgr xcompmgr
    floating_compositor_pid=${groups[-1]}
    sleep 1 # it takes the screen at once
    kill -0 "$floating_compositor_pid" 2>/dev/null || { echo "xcompmgr did not start" >&2; exit 1; }
  elif [ "$1" = off ] && [ -n "$floating_compositor_pid" ]; then
    stop "$floating_compositor_pid"
    floating_compositor_pid=
  fi
}

floating_callgrind_options() {
  echo --tool=callgrind --callgrind-out-file="$root/floating-callgrind.$1.%p" --dump-line=no --compress-strings=no
}

# floating_instructions_since_zero <pid>
floating_instructions_since_zero() {
  local p=$1 file=
  callgrind_control -d "$p" >/dev/null 2>&1
  for _ in $(seq 100); do
    file=$(ls -t "$root"/floating-callgrind.*."$p".[0-9]* 2>/dev/null | head -n1 || true)
    [ -n "$file" ] && grep -q '^\(totals\|summary\):' "$file" && break
    sleep 0.2
  done
  awk '/^(totals|summary):/ { n = $2 } END { print n }' "$file"
  [ -n "${KEEP_BENCH_DIR:-}" ] || rm -f "$root"/floating-callgrind.*."$p".*
}

# floating_count <seconds> <label=pid>...: instructions a second into `finstr`.
declare -A finstr
floating_count() {
  local window=$1 entry
  shift
  for entry in "$@"; do callgrind_control -z "${entry#*=}" >/dev/null 2>&1; done
  sleep "$window"
  for entry in "$@"; do
    finstr[${entry%%=*}]=$(awk -v n="$(floating_instructions_since_zero "${entry#*=}")" -v d="$window" \
      'BEGIN { printf "%.0f", n / d }')
  done
}

# floating_panel_bench <seconds>: every scene, then the same under callgrind.
floating_panel_bench() {
  local window=$1 compositor scene label rows=() verdict
  launch bare '^bare-tray$' "$bare"
  local bare_pid=$pid
  for compositor in off on; do
    floating_compositor "$compositor"
    for scene in countdown animation; do
      floating_scene "$scene"
      floating_start 1 "$scene" "$kelvane"
      label="panel-$scene-compositor-$compositor"
      measure "$window" "$label=$pid" "bare=$bare_pid"
      echo "the floating panel shown, $scene, compositor $compositor, over ${window} s:"
      header
      row "$label" "$window"
      row bare "$window"
      by_thread "$label" bare
      echo
      verdict=$(awk -v a="${sw[$label]}" -v b="${sw[bare]}" -v g="$floating_wakeup_goal" \
        'BEGIN { print (b > 0 && a / b <= g) ? "within" : "OVER" }')
      rows+=("$(printf "%-10s %-4s %8s %8s  %s" "$scene" "$compositor" "$(ratio "${cpu[$label]}" "${cpu[bare]}")" \
        "$(ratio "${sw[$label]}" "${sw[bare]}")" "$verdict")")
      stop "$pid"
    done
  done
  floating_compositor off
  stop "$bare_pid"
  echo "the floating panel beside the bare program (ratios to bare; wakeups goal ${floating_wakeup_goal}):"
  printf "%-10s %-4s %8s %8s\n" scene comp CPU wakeups
  printf "%s\n" "${rows[@]}"
  echo

  command -v valgrind >/dev/null && command -v callgrind_control >/dev/null ||
    { echo "not installed: valgrind (callgrind): no instruction counts" >&2; return 0; }
  # shellcheck disable=SC2046
  launch bare-callgrind '^bare-tray$' valgrind $(floating_callgrind_options bare) "$bare"
  local bare_callgrind=$pid panel without with
  rows=()
  for compositor in off on; do
    floating_compositor "$compositor"
    for scene in countdown animation; do
      floating_scene "$scene"
      for panel in 0 1; do
        # shellcheck disable=SC2046
        floating_start "$panel" "$scene" valgrind $(floating_callgrind_options kelvane) "$kelvane"
        floating_count "$window" "kelvane-$panel=$pid" "bare=$bare_callgrind"
        stop "$pid"
      done
      without=${finstr[kelvane-0]} with=${finstr[kelvane-1]}
      verdict=$(awk -v a="$with" -v b="$without" -v g="$floating_instructions_goal" \
        'BEGIN { print (a - b <= g) ? "within" : "OVER" }')
      rows+=("$(printf "%-10s %-4s %12s %12s %12s %12s %8s  %s" "$scene" "$compositor" "${finstr[bare]}" "$without" \
        "$with" "$((with - without))" "$(ratio "$with" "${finstr[bare]}")" "$verdict")")
    done
  done
  floating_compositor off
  stop "$bare_callgrind"
  echo "user-space instructions a second under callgrind, over ${window} s (goal: the panel ${floating_instructions_goal}/s):"
  printf "%-10s %-4s %12s %12s %12s %12s %8s\n" scene comp "bare/s" "no panel/s" "panel/s" "the panel/s" "/bare"
  printf "%s\n" "${rows[@]}"
}
