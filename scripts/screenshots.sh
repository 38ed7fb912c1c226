#!/usr/bin/env bash
# Takes the manual's pictures of the window anew (docs/panel.png, docs/demo.png,
# docs/silent.png; docs/trend.png comes from its test): the program built in
# ${BUILD_DIR:-build} with the tests (for the Hungarian locale of the tests), on an X server
# of its own (Xvfb), driven by xdotool as the operator drives it, shot with ImageMagick's
# import and made small with optipng.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

if [ "${1-}" != --on-display ]; then
  "$root/scripts/ensure-packages.sh" xvfb xdotool imagemagick optipng
  exec xvfb-run -a -s '-screen 0 1024x768x24' "$0" --on-display
fi

work="$(mktemp -d)"
started=()
trap 'for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT
# Hungarian numbers ("87,6Hz"), as on the operator's desktop.
export LOCPATH="$build/tests/locale"
[ -d "$LOCPATH/hu_HU.UTF-8" ] || localedef -i hu_HU -f UTF-8 "$LOCPATH/hu_HU.UTF-8"
hungarian=(env LANG=hu_HU.UTF-8 LC_ALL=hu_HU.UTF-8)
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=xcb

# Starts the panel with these arguments and waits for its window; sets x and y to its corner.
panel() {
  "${hungarian[@]}" "$build/bin/drive-panel" "$@" >"$work/panel.log" 2>&1 &
  started+=($!)
  window="$(xdotool search --sync --onlyvisible --name Dravomat | head -1)"
  eval "$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^\([XY]\)=/\L\1=/p')"
  sleep 1
}
# A simulated drive on a new pseudo-terminal; sets pts to its path.
simulator() {
  rm -f "$work/sim.out"
  "$build/bin/drive-sim" "$@" >"$work/sim.out" 2>/dev/null &
  started+=($!)
  until [ -s "$work/sim.out" ]; do sleep 0.1; done
  pts="$(head -1 "$work/sim.out")"
}
# Clicks (or with a count, clicks that often) at a point of the window.
click() { xdotool mousemove $((x + $1)) $((y + $2)) click --repeat "${3:-1}" 1; }
# Types a setpoint over the setpoint label, as a double click opens it.
setpoint() {
  click 487 199 2
  xdotool type --delay 50 "$1"
  xdotool key Return
}
shot() {
  sleep "$2"
  import -window root -crop "${width}x${height}+$x+$y" +repage "$work/shot.png"
  # Over an existing file optipng would leave a .bak of it beside.
  rm -f "$root/docs/$1"
  optipng -quiet -o5 -out "$root/docs/$1" "$work/shot.png"
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  started=()
  sleep 0.5
}
width=601
height=567

# The panel talking to the simulated drive: started, a setpoint typed, the reply read back.
simulator
panel --port "$pts"
click 38 40
setpoint 87,6
xdotool mousemove $((x + 300)) $((y + 460))
shot panel.png 12

# Demo mode: the drive started at 100 Hz, then tripped by "Külső hiba"; the reply reports
# its status.
panel --simulate
click 38 40
setpoint 100
sleep 12
click 38 160
click 470 274
xdotool key Up Up  # from "frekvencia" to "Státusz", the first item
xdotool mousemove $((x + 300)) $((y + 460))
shot demo.png 3

# The silent drive: it answered 25 requests, then nothing; the reply label goes grey.
simulator --silent-after 25
panel --port "$pts"
shot silent.png 5
