#!/usr/bin/env bash
# The start check: the calibration program started through scripts/run.sh, as a user would,
# on a fresh home (only the servers preset to 127.0.0.1), once under Xvfb and once under Xorg
# with the dummy driver. It waits for the main window (its title, through xwininfo), answers
# the welcome window (OK, with Space on its focused button), the update and share-information prompts with No and the
# other first-run prompts with Escape
# (No: nothing reaches out), chooses "Display Analysis" (the hand-off to the analysis program,
# whose window it waits for through xwininfo and xprop _NET_WM_PID, then quits by its Quit button),
# quits with Ctrl+Q (keys through xdotool) and fails on a time-out, a
# non-zero exit or a named mutex left behind.
# With --installed PREFIX it starts the installed programs instead, PREFIX/bin/zentyrcal beside
# the simulated monitor's controls (PREFIX/lib/zentyr/zentyr_sim_monitor) on the simulated rig,
# checks that the analysis program is the one under PREFIX, and then starts PREFIX/bin/zentyrtray
# in a panel's tray (tint2): its icon shown and the notifier it starts from beside itself running.
# Each run has a session bus of its own and its programs in process groups of their own, all
# ended with the run, or with the check however it ends.
#   scripts/start-check.sh [--installed PREFIX] [seconds per start, default 60]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
prefix=""
if [ "${1:-}" = "--installed" ]; then
  prefix=$(realpath "$2")
  shift 2
fi
limit=${1:-60}

if [ -n "$prefix" ]; then
  for program in bin/zentyrcal bin/zentyrtray lib/zentyr/zentyr_sim_monitor; do
    if [ ! -x "$prefix/$program" ]; then
      echo "start check: $prefix/$program is not installed" >&2
      exit 1
    fi
  done
elif [ ! -x build/bin/zentyrcal ]; then
  echo "start check: skipped, the calibration program (build/bin/zentyrcal) is not built yet"
  exit 0
fi

scratch=$(mktemp -d)
source scripts/lib/x-servers.sh
program_pid=""
# What a run starts ends with it: each program in a process group of its own (setsid, so the
# group's id is the pid here), and a session bus of the run's own, which a program would
# otherwise get from the bus's X11 autolaunch, which nothing ends.
run_pids=()
stop_run() {
  local pid
  for pid in "${run_pids[@]}"; do
    kill -- "-$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true
  done
  for pid in "${run_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  run_pids=()
  program_pid=""
}
# start_session_bus NAME: the run's session bus, its address in DBUS_SESSION_BUS_ADDRESS.
start_session_bus() {
  local file="$scratch/bus-$1.address" i
  : >"$file"
  dbus-daemon --session --nofork --nosyslog --print-address=3 3>"$file" >/dev/null 2>&1 &
  run_pids+=($!)
  for i in $(seq 1 100); do
    if [ -s "$file" ]; then
      export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$file")
      return 0
    fi
    sleep 0.1
  done
  echo "start check ($1): the session bus did not start" >&2
  return 1
}
cleanup() {
  stop_run
  stop_x_servers
  rm -rf "$scratch"
}
trap cleanup EXIT

main_title='^ZentyrCal [0-9]'
prompts_at_most=2
# The welcome window carries the main window's title; it is the narrow one (659 × 455). The
# splash screen (660 × 249) carries it too and goes by itself, so a low window is neither.
main_min_width=900
welcome_min_height=400

width_of() { xdotool getwindowgeometry "$1" 2>/dev/null | awk '/Geometry:/ { split($2, a, "x"); print a[1] }'; }
height_of() { xdotool getwindowgeometry "$1" 2>/dev/null | awk '/Geometry:/ { split($2, a, "x"); print a[2] }'; }

# The visible windows with the program's title, the main window's (wide) or the welcome
# window's (narrow), one id a line.
titled_windows() {  # titled_windows wide|narrow
  local id width
  for id in $(xdotool search --onlyvisible --name "$main_title" 2>/dev/null); do
    width=$(width_of "$id")
    [ -n "$width" ] || continue
    if [ "$1" = wide ] && [ "$width" -ge "$main_min_width" ]; then echo "$id"; fi
    if [ "$1" = narrow ] && [ "$width" -lt "$main_min_width" ] &&
      [ "$(height_of "$id")" -ge "$welcome_min_height" ]; then echo "$id"; fi
  done
}

# The program's visible windows other than the main and welcome windows, one id a line.
other_windows() {
  local id
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    # The simulated monitor's controls come with the simulated rig and stay open.
    xdotool getwindowname "$id" 2>/dev/null | grep -Eq "$main_title|^Simulated Monitor Controls$" || echo "$id"
  done
}

main_window_up() { [ -n "$(titled_windows wide)" ]; }

# The first-run prompts (software update, then sharing information) carry the program's title
# too, at 600 x 300; no key but a button's own answers them (Yes has the focus, No is the next).
update_prompts() {
  local id
  for id in $(xdotool search --onlyvisible --name "$main_title" 2>/dev/null); do
    [ "$(width_of "$id")" = 600 ] && [ "$(height_of "$id")" = 300 ] && echo "$id"
  done
  return 0
}

press() {  # press WINDOW KEYS
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  xdotool key --clearmodifiers "$2"
}

# The visible top-level windows of a zentyrcalqorvel process (its _NET_WM_PID), one id a line.
analysis_windows() {
  local id pid
  for id in $(xwininfo -root -tree 2>/dev/null | awk '$1 ~ /^0x/ { print $1 }'); do
    pid=$(xprop -id "$id" _NET_WM_PID 2>/dev/null | awk '/= / { print $3 }')
    [ -n "$pid" ] && [ "$(basename "$(readlink "/proc/$pid/exe" 2>/dev/null)")" = zentyrcalqorvel ] || continue
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$id"
  done
  return 0
}

# analysis NAME WINDOW: "Display Analysis", the shortcuts popup's last row, chosen in the main
# window (the popup, 135 x 20, stands at 14, 615 of the window, under its menu bar: a click
# opens its list, End and Return choose the row); then a window of the analysis program, which
# quits by its Quit button, and the main window back.
analysis() {
  local name=$1 main=$2 id="" pid="" deadline
  echo "start check ($name): choosing \"Display Analysis\" in the shortcuts popup"
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  xdotool mousemove --window "$main" 80 625 click 1
  sleep 1
  xdotool key End Return
  deadline=$((SECONDS + limit))
  while [ -z "$id" ]; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "start check ($name): no window of the analysis program after ${limit} s" >&2
      return 1
    fi
    sleep 0.5
    id=$(analysis_windows | head -1)
  done
  pid=$(xprop -id "$id" _NET_WM_PID | awk '{ print $3 }')
  if [ -n "$prefix" ] && [ "$(readlink "/proc/$pid/exe")" != "$prefix/lib/zentyr/Support/zentyrcalqorvel" ]; then
    echo "start check ($name): the analysis program started is $(readlink "/proc/$pid/exe"), not the installed one" >&2
    return 1
  fi
  echo "start check ($name): the analysis program is up (pid $pid); its Quit button"
  # Let its start-up's queued steps run before the click. The Quit button is 115 x 22 at 822,
  # 592 of the window's 1280 x 677 content, which stands below the window's menu bar.
  sleep 2
  local height bar
  height=$(height_of "$id")
  bar=$((${height:-677} - 677))
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  xdotool mousemove --window "$id" 879 $((603 + bar)) click 1
  deadline=$((SECONDS + limit))
  while kill -0 "$pid" 2>/dev/null; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "start check ($name): the analysis program still runs ${limit} s after its Quit" >&2
      kill "$pid" 2>/dev/null || true
      return 1
    fi
    sleep 0.2
  done
  # The hand-off shows the main window again at its next look at the mutex.
  deadline=$((SECONDS + limit))
  until main_window_up; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "start check ($name): the main window did not come back after the analysis program" >&2
      return 1
    fi
    sleep 0.2
  done
  echo "start check ($name): the analysis program quit, the main window is back"
}

# check NAME: one start on the server in $x_display.
check() {
  local name=$1 home="$scratch/home-$1" log="$scratch/run-$1.log" answered=0 welcomed=0 welcome_seen="" prompt_seen="" prompts_answered="" prompted=0 id code
  echo "start check ($name, $x_display): starting"
  start_session_bus "$name" || return 1
  (
    fresh_home "$home"
    preset_servers
    export DISPLAY=$x_display QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY XDG_SESSION_TYPE
    if [ -z "$prefix" ]; then
      exec setsid bash scripts/run.sh
    fi
    # As scripts/run.sh starts the built programs on the simulated rig.
    export ZENTYR_SIMULATE=1
    exec setsid bash -c '"$1/lib/zentyr/zentyr_sim_monitor" >/dev/null 2>&1 & monitor=$!
      status=0; "$1/bin/zentyrcal" || status=$?; kill "$monitor"; exit "$status"' start "$prefix"
  ) >"$log" 2>&1 &
  program_pid=$!
  run_pids+=("$program_pid")
  export DISPLAY=$x_display
  # Up to the main window, answering what comes first; then the prompts over it, until it
  # has stood alone for 3 s.
  local deadline=$((SECONDS + limit)) quiet=0
  while [ "$quiet" -lt 6 ]; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "start check ($name): time-out after ${limit} s" >&2
      tail -20 "$log" >&2
      return 1
    fi
    if ! kill -0 "$program_pid" 2>/dev/null; then
      echo "start check ($name): the program ended before its main window was answered" >&2
      tail -20 "$log" >&2
      return 1
    fi
    quiet=$((quiet + 1))
    for id in $(titled_windows narrow); do
      quiet=0
      if [ "$welcomed" -ge 3 ]; then
        echo "start check ($name): the welcome window does not close" >&2
        return 1
      fi
      # Pressed a round after it came up, so that it has the focus.
      if [ "$welcomed" -gt 0 ] || [ "${welcome_seen:-}" = "$id" ]; then
        echo "start check ($name): closing the welcome window with OK (Space)"
        press "$id" space
        welcomed=$((welcomed + 1))
      fi
      welcome_seen=$id
    done
    for id in $(update_prompts); do
      quiet=0
      # As the welcome window: pressed a round after it came up.
      if [ "$prompted" -ge 8 ]; then
        echo "start check ($name): the first-run prompts do not close" >&2
        return 1
      fi
      # Each prompt once only: a second Tab would bring the focus back to Yes.
      case " $prompts_answered " in
        *" $id "*) ;;
        *)
          if [ "$prompt_seen" = "$id" ]; then
            echo "start check ($name): answering a first-run prompt with No (Tab, Space)"
            press "$id" Tab
            press "$id" space
            prompts_answered="$prompts_answered $id"
          fi
          ;;
      esac
      [ "$prompt_seen" = "$id" ] && prompted=$((prompted + 1))
      prompt_seen=$id
    done
    for id in $(other_windows); do
      quiet=0
      if [ "$answered" -ge "$prompts_at_most" ]; then
        echo "start check ($name): an unexpected window \"$(xdotool getwindowname "$id")\"" >&2
        return 1
      fi
      echo "start check ($name): answering \"$(xdotool getwindowname "$id")\" with Escape"
      press "$id" Escape
      answered=$((answered + 1))
    done
    main_window_up || quiet=0
    sleep 0.5
  done
  id=$(titled_windows wide | head -1)
  echo "start check ($name): main window up, $answered prompt(s) answered, welcome closed $welcomed time(s)"
  analysis "$name" "$id" || return 1
  id=$(titled_windows wide | head -1)
  echo "start check ($name): Ctrl+Q"
  press "$id" ctrl+q
  for _ in $(seq 1 $((limit * 10))); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$program_pid" 2>/dev/null; then
    echo "start check ($name): still running after Ctrl+Q" >&2
    return 1
  fi
  code=0
  wait "$program_pid" || code=$?
  stop_run
  if [ "$code" -ne 0 ]; then
    echo "start check ($name): exit code $code" >&2
    tail -20 "$log" >&2
    return 1
  fi
  if ls "$home/runtime/Orvanta/"*.lock >/dev/null 2>&1; then
    echo "start check ($name): mutex left behind: $(ls "$home/runtime/Orvanta/")" >&2
    return 1
  fi
  echo "start check ($name): quit cleanly"
}

# The pid of the running program whose executable is $1, if there is one.
pid_of_executable() {
  local exe
  for exe in /proc/[0-9]*/exe; do
    [ "$(readlink "$exe" 2>/dev/null)" = "$1" ] && { basename "$(dirname "$exe")"; return 0; }
  done
  return 0
}

# tray_check NAME: the installed tray on the server in $x_display, with tint2's tray to show
# its icon in: up to its icon (a viewable window of its process) and the notifier it starts.
tray_check() {
  local name=$1 home="$scratch/tray-home-$1" log="$scratch/tray-$1.log" deadline pid="" engage="" icon=""
  echo "start check ($name, $x_display): starting the installed tray beside tint2"
  start_session_bus "tray-$name" || return 1
  DISPLAY=$x_display HOME="$scratch/tint2-home-$name" setsid tint2 >"$scratch/tint2-$name.log" 2>&1 &
  run_pids+=($!)
  (
    fresh_home "$home"
    preset_servers
    export DISPLAY=$x_display QT_QPA_PLATFORM=xcb ZENTYR_SIMULATE=1
    unset WAYLAND_DISPLAY XDG_SESSION_TYPE
    exec setsid "$prefix/bin/zentyrtray"
  ) >"$log" 2>&1 &
  run_pids+=($!)
  export DISPLAY=$x_display
  deadline=$((SECONDS + limit))
  while [ -z "$pid" ] || [ -z "$engage" ] || [ -z "$icon" ]; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "start check ($name): the tray is not up after ${limit} s (pid ${pid:-none}, icon ${icon:-none}, notifier ${engage:-none})" >&2
      tail -20 "$log" >&2
      return 1
    fi
    sleep 0.5
    pid=$(pid_of_executable "$prefix/lib/zentyr/zentyrtray")
    engage=$(pid_of_executable "$prefix/lib/zentyr/zentyrengage")
    [ -n "$pid" ] || continue
    for id in $(xdotool search --pid "$pid" 2>/dev/null); do
      xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && icon=$id
    done
  done
  if ! ls "$home/runtime/Orvanta/"*ZentyrAUtility* >/dev/null 2>&1; then
    echo "start check ($name): the tray holds no ZentyrAUtility mutex: $(ls "$home/runtime/Orvanta/" 2>/dev/null)" >&2
    return 1
  fi
  echo "start check ($name): the tray is up (pid $pid), its icon shown (window $icon), the notifier started (pid $engage)"
  kill "$pid" "$engage"
  stop_run
}

start_xvfb 1920x1080x24
check xvfb
[ -z "$prefix" ] || tray_check xvfb
stop_x_servers

start_xorg_dummy 1920x1080
check xorg
[ -z "$prefix" ] || tray_check xorg
echo "start check: passed"
