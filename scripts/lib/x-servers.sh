# Private X servers for the scripts (sourced): Xvfb, or Xorg with the dummy video driver and
# output DUMMY0 made primary, each on the first free display number. They never touch the
# desktop's server and stop with stop_x_servers (the caller's EXIT trap).
# Needs: root of the checkout in $root, a scratch folder in $scratch.

x_server_pids=()

# Waits for the display number a server writes to its -displayfd file; prints ":N".
_wait_display_number() {
  local file=$1 pid=$2 i
  for i in $(seq 1 200); do
    if [ -s "$file" ]; then echo ":$(tr -d '[:space:]' <"$file")"; return 0; fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# start_xvfb WxHxD: sets x_display.
start_xvfb() {
  local screen=$1 fd_file="$scratch/xvfb.display"
  : >"$fd_file"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$fd_file" 2>"$scratch/xvfb.log" &
  x_server_pids+=($!)
  x_display=$(_wait_display_number "$fd_file" $!) || { echo "Xvfb did not start:" >&2; tail -5 "$scratch/xvfb.log" >&2; return 1; }
}

# start_xorg_dummy WxH: sets x_display; DUMMY0 at that mode, primary, at 0,0.
start_xorg_dummy() {
  local mode=$1 fd_file="$scratch/xorg.display"
  : >"$fd_file"
  mkdir -p "$scratch/xorg.conf.d"
  Xorg -displayfd 3 -config "$root/tests/data/xorg-dummy.conf" -configdir "$scratch/xorg.conf.d" \
    -logfile "$scratch/xorg.log" -noreset +extension RANDR -nolisten tcp -novtswitch -sharevts -keeptty \
    3>"$fd_file" 2>"$scratch/xorg.stderr" &
  x_server_pids+=($!)
  x_display=$(_wait_display_number "$fd_file" $!) || { echo "Xorg with the dummy driver did not start:" >&2; tail -5 "$scratch/xorg.log" >&2; return 1; }
  # A dummy output offers no modes until one is added.
  DISPLAY=$x_display xrandr --addmode DUMMY0 "$mode" 2>/dev/null || true
  DISPLAY=$x_display xrandr --output DUMMY0 --mode "$mode" --pos 0x0 --primary
}

stop_x_servers() {
  local pid
  for pid in "${x_server_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${x_server_pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  x_server_pids=()
}

# fresh_home DIR: HOME and the XDG folders inside DIR, exported.
fresh_home() {
  local dir=$1
  mkdir -p "$dir/config" "$dir/data" "$dir/cache" "$dir/state" "$dir/runtime"
  chmod 700 "$dir/runtime"
  export HOME=$dir XDG_CONFIG_HOME=$dir/config XDG_DATA_HOME=$dir/data XDG_CACHE_HOME=$dir/cache \
    XDG_STATE_HOME=$dir/state XDG_RUNTIME_DIR=$dir/runtime
}

# preset_servers: the calibration program's preferences name local addresses for every server
# it asks at start, so a run never reaches out.
preset_servers() {
  local folder="$XDG_CONFIG_HOME/Orvanta/ZentyrCal"
  mkdir -p "$folder"
  cat >"$folder/Preferences.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<Preferences App="ZentyrCal">
    <SoftwareUpdateServer>https://127.0.0.1:9</SoftwareUpdateServer>
    <ReportServer>https://127.0.0.1:9</ReportServer>
    <MonitorDatabaseServer>https://127.0.0.1:9</MonitorDatabaseServer>
</Preferences>
XML
}
