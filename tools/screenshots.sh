#!/usr/bin/env bash
# Looks at the programs as an office worker does: starts each program on a virtual screen
# (1024 x 768 unless --screen gives another size) with a window manager, drives it with the
# keyboard and the mouse through the main window's states and every window of the main menu, and
# saves a screenshot (PNG) of the whole screen at each step. --display chooses the X display the
# virtual screen takes; it must be free (no lock file, no socket of another X server). Without it
# the first free display from :50 on is taken.
#   bash tools/screenshots.sh [--screen WIDTHxHEIGHT] [--display :N] [out-folder] [koordinator|universitas|fakultas ...]
# Every wait (for the virtual screen, the window manager, a program's window, a program's end)
# has a limit; when it runs out the script says what it waited for, ends what it started and
# fails. KOMPILASI_SCREENSHOTS_BIN names a folder of programs built already (kompilasi-<level>,
# kompilasi-newdb, kompilasi-generate) to take instead of building them into build/bin.
# Needs xvfb, openbox, xdotool, imagemagick, x11-utils, zip, unzip and sqlite3:
#   apt-get install -y xvfb openbox xdotool imagemagick x11-utils zip unzip sqlite3
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

fail() { echo "screenshots.sh: $*" >&2; exit 1; }

screen=1024x768
display=
while [ $# -gt 0 ]; do
  case "$1" in
    --screen) [ $# -ge 2 ] || fail "--screen takes WIDTHxHEIGHT, e.g. 1366x768"; screen="$2"; shift 2 ;;
    --display) [ $# -ge 2 ] || fail "--display takes an X display number, e.g. :57"; display="$2"; shift 2 ;;
    *) break ;;
  esac
done
[[ "$screen" =~ ^[0-9]+x[0-9]+$ ]] || fail "--screen takes WIDTHxHEIGHT, e.g. 1366x768"
[ -z "$display" ] || [[ "$display" =~ ^:[0-9]+$ ]] || fail "--display takes an X display number, e.g. :57"
out="${1:-/tmp/kompilasi-screens}"
shift || true
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(koordinator universitas fakultas)
for level in "${levels[@]}"; do
  case "$level" in
    koordinator | universitas | fakultas) ;;
    *) fail "unknown level $level (koordinator, universitas or fakultas)" ;;
  esac
done
for tool in Xvfb openbox xdotool import convert xwininfo xprop zip unzip sqlite3; do
  command -v "$tool" >/dev/null ||
    fail "$tool is missing: apt-get install -y xvfb openbox xdotool imagemagick x11-utils zip unzip sqlite3"
done

# A display is free when no X server holds it: no lock file and no socket of its number.
display_taken() {  # display_taken N: says by what display :N is taken, or fails when it is free
  local n="$1"
  if [ -e "/tmp/.X$n-lock" ]; then echo "/tmp/.X$n-lock exists"
  elif [ -e "/tmp/.X11-unix/X$n" ]; then echo "/tmp/.X11-unix/X$n exists"
  else return 1
  fi
}
if [ -n "$display" ]; then
  if taken="$(display_taken "${display#:}")"; then
    fail "display $display is taken ($taken): give a free one with --display, or leave --display out"
  fi
fi

if [ -n "${KOMPILASI_SCREENSHOTS_BIN:-}" ]; then
  bin="$(cd "$KOMPILASI_SCREENSHOTS_BIN" && pwd)"
else
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build --target kompilasi-koordinator kompilasi-universitas kompilasi-fakultas kompilasi-newdb \
    kompilasi-generate
  bin="$root/build/bin"
fi
mkdir -p "$out"
rm -f "$out/frames.txt"
work="$(mktemp -d)"
pids=()

# alive PID: the process runs (a process that ended but was not yet waited for does not).
alive() {
  local state
  state="$(ps -o stat= -p "$1" 2>/dev/null || true)"
  [ -n "$state" ] && [ "${state:0:1}" != Z ]
}
# end PID: asks the process to end, and kills it when it has not ended within five seconds.
end() {
  local pid="$1" tries=0
  kill "$pid" 2>/dev/null || true
  while alive "$pid" && [ $tries -lt 25 ]; do sleep 0.2; tries=$((tries + 1)); done
  if alive "$pid"; then kill -9 "$pid" 2>/dev/null || true; fi
  wait "$pid" 2>/dev/null || true
}
# forget PID: a process that ended and was waited for, whose number may come to name another one.
forget() {
  local kept=() pid
  for pid in "${pids[@]}"; do [ "$pid" = "$1" ] || kept+=("$pid"); done
  pids=("${kept[@]}")
}
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do end "${pids[i]}"; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# wait_for SECONDS WHAT COMMAND...: runs COMMAND every fifth of a second until it succeeds. When
# the seconds pass first, says what it waited for and ends the script.
wait_for() {
  local limit="$1" what="$2" deadline
  shift 2
  deadline=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "gave up after $limit s waiting for $what"
    sleep 0.2
  done
}

# The virtual screen: Xvfb on display :N, up once its lock file names it and its socket is there.
xvfb_up() {  # xvfb_up N PID
  alive "$2" || return 2
  [ -S "/tmp/.X11-unix/X$1" ] && [ "$(tr -d ' \n' <"/tmp/.X$1-lock" 2>/dev/null)" = "$2" ]
}
start_xvfb() {  # start_xvfb N: succeeds when Xvfb runs on display :N
  local n="$1" pid
  Xvfb ":$n" -screen 0 "${screen}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pid=$!
  pids+=("$pid")
  wait_for 10 "Xvfb to start on display :$n" xvfb_up_or_ended "$n" "$pid"
  xvfb_up "$n" "$pid"
}
xvfb_up_or_ended() { xvfb_up "$1" "$2" || ! alive "$2"; }
if [ -n "$display" ]; then
  start_xvfb "${display#:}" || fail "Xvfb could not take display $display: $(tail -n 3 "$work/xvfb.log" | tr '\n' ' ')"
else
  for ((n = 50; ; n++)); do
    [ $n -lt 150 ] || fail "no free display between :50 and :149"
    display_taken "$n" >/dev/null && continue
    start_xvfb "$n" && break  # another server may have taken it meanwhile: then the next
  done
  display=":$n"
fi
export DISPLAY="$display"
echo "virtual screen $display"

openbox >/dev/null 2>&1 &
pids+=($!)
window_manager_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 10 "the window manager openbox to start on $display" window_manager_up

step=0
shot() {  # shot NAME: the whole screen, and where the active window stands, frame included
  step=$((step + 1))
  sleep "${2:-0.6}"
  local name frame
  name="$(printf '%s-%02d' "$level" "$step")-$1"
  import -window root "$out/$name.png"
  await_active_window
  frame="$(frame_on_screen "$window")"
  echo "$name: $frame" >>"$out/frames.txt"
}
# The active window, in `window`: waited for, never empty.
active_window_found() {
  window="$(xdotool getactivewindow 2>/dev/null || true)"
  [[ "$window" =~ ^[1-9][0-9]*$ ]]
}
await_active_window() { wait_for 10 "an active window on $display" active_window_found; }
# The frame of WINDOW as the window manager draws it, "x,y WIDTHxHEIGHT", and whether it leaves
# the screen.
frame_on_screen() {  # frame_on_screen WINDOW
  local extents
  extents="$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ' || true)"
  xwininfo -id "$1" 2>/dev/null | awk -v screen="$screen" -v extents="${extents:-0,0,0,0}" '
    /Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2}
    END {
      split(screen, s, "x")
      split(extents, e, ",")  # left, right, top, bottom
      x -= e[1]; y -= e[3]; w += e[1] + e[2]; h += e[3] + e[4]
      out = (x < 0 || y < 0 || x + w > s[1] || y + h > s[2]) ? " LEAVES THE SCREEN" : ""
      printf "%d,%d %dx%d%s", x, y, w, h, out
    }'
}
click() {  # click X Y: inside the active window
  await_active_window
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.4
}
typein() { xdotool type --delay 15 "$1"; }
key() { xdotool key "$@"; sleep 0.3; }
# run_limited SECONDS WHAT COMMAND...: runs COMMAND, ended when it takes longer than the seconds.
run_limited() {
  local limit="$1" what="$2" status=0
  shift 2
  timeout "$limit" "$@" || status=$?
  [ $status -ne 124 ] || fail "gave up after $limit s waiting for $what to end"
  return $status
}

# The working database files of an office of `level`: empty, or one with data compiled from
# below, generated (the coordinator's from a university's, with its identity record retyped).
# Sets `password` to the login password of the office with data.
new_office() {  # new_office LEVEL FOLDER empty|data
  local level="$1" folder="$2" kind="$3"
  mkdir -p "$folder"
  cp "$bin/kompilasi-$level" "$folder/"
  if [ "$kind" = empty ]; then
    run_limited 30 kompilasi-newdb "$bin/kompilasi-newdb" "$level" "$folder" >/dev/null
    return
  fi
  local above ext type
  case "$level" in
    fakultas) above=universitas; ext=ext1; type=IDENTITAS ;;
    universitas) above=koordinator; ext=ext2; type=IDEN ;;
    koordinator) above=koordinator; ext=ext2; type=IDEN ;;
  esac
  run_limited 120 kompilasi-generate "$bin/kompilasi-generate" --level "$above" --out "$folder/gen" --files 1 --lecturers 4 --evidence-size 1K \
    --evidence-per-activity 1 >/dev/null
  (cd "$folder/gen" && unzip -q -o ./*."$ext" ds.dat)
  if [ "$level" = koordinator ]; then
    sqlite3 "$folder/gen/ds.dat" "update xy set a='IDE' where a='IDEN' and user='admin';"
    type=IDE
    ext=ext3
  fi
  password="$(sqlite3 "$folder/gen/ds.dat" "select passdb from xy where a='$type' and user='admin' limit 1;")"
  (cd "$folder/gen" && zip -q -j "../kantor.$ext" ds.dat)
  rm -rf "$folder/gen"
}

# The program of LEVEL started in FOLDER, in `program`; it has shown a window when this returns.
start() {  # start FOLDER LEVEL
  (cd "$1" && KOMPILASI_WINDATA="$1/windata" exec "./kompilasi-$2" >"$1/program.log" 2>&1) &
  program=$!
  pids+=("$program")
  wait_for 20 "a window of kompilasi-$2 (pid $program)" program_window_shown "$1/program.log"
  sleep 1
}
program_window_shown() {  # program_window_shown LOG
  if ! alive "$program"; then
    fail "kompilasi-$level (pid $program) ended before it showed a window; it wrote: $(tail -n 5 "$1" | tr '\n' ' ')"
  fi
  xdotool search --onlyvisible --pid "$program" >/dev/null 2>&1
}
program_ended() { ! alive "$program"; }
stop() {
  kill "$program" 2>/dev/null || true
  wait_for 10 "kompilasi-$level (pid $program) to end" program_ended
  wait "$program" 2>/dev/null || true
  forget "$program"
  sleep 0.5
}

# Positions inside the windows (pixels from the top-left of the client area).
menu_button() {  # menu_button N: centre of menu button N (1 to 7)
  echo "68 $((113 + 28 + ($1 - 1) * 40))"
}

convert -size 160x160 xc:navy -fill yellow -draw "circle 80,80 80,20" "$work/logo.jpg"

for level in "${levels[@]}"; do
  step=0
  echo "== $level"

  # A new office: first user, then the identity panel.
  office="$work/$level-new"
  new_office "$level" "$office" empty
  start "$office" "$level"
  shot first-user-panel
  typein admin; key Tab; typein rahasia
  key Tab space
  shot first-user-saved
  key Return
  shot identity-panel-first 1.5
  key Return
  shot identity-panel
  stop

  # An office with data from below.
  office="$work/$level-data"
  new_office "$level" "$office" data
  start "$office" "$level"
  shot login-panel
  key Tab; typein "$password"
  key Return  # Enter in the password box logs in
  shot main-menu 1
  await_active_window
  xdotool mousemove --window "$window" 600 500  # out of the way of the captions

  click $(menu_button 1)
  shot identity-panel-loaded
  click 110 462  # "Insert Logo"
  shot logo-file-dialog 1
  key Escape
  click 340 462  # "Simpan Data"
  shot identity-saved
  key Return
  shot main-menu-again

  click $(menu_button 2)
  shot compilation-window
  click 60 365  # "Kembali" of the compilation window
  click $(menu_button 3)
  shot workload-recap 1
  click 130 125  # "Cari Data"
  shot workload-recap-listed
  click 40 125  # "Kembali"
  click $(menu_button 4)
  shot obligation-recap 1
  click 130 101
  shot obligation-recap-listed
  click 40 101
  click $(menu_button 5)
  shot individual-search 1
  click 130 125
  shot individual-search-listed
  click 220 125  # "Detail Data"
  shot conclusion-detail 1
  key Escape  # Esc prints: the report preview
  shot conclusion-detail-preview 2
  stop

  start "$office" "$level"
  key Tab; typein "$password"; key Return
  sleep 1
  click $(menu_button 6)
  shot obligation-search 1
  click 130 125
  shot obligation-search-listed
  click 220 125
  shot obligation-conclusion 1
  stop
done
echo "screenshots in $out, the active window's frame at each in $out/frames.txt"
