#!/usr/bin/env bash
# Looks at the programs as an office worker does: starts each program on a virtual screen
# (1024 x 768 unless --screen gives another size) with a window manager, drives it with the
# keyboard and the mouse through the main window's states and every window of the main menu, and
# saves a screenshot (PNG) of the whole screen at each step. --display chooses the X display the
# virtual screen takes (a free one at random unless given).
#   bash tools/screenshots.sh [--screen WIDTHxHEIGHT] [--display :N] [out-folder] [koordinator|universitas|fakultas ...]
# Needs xvfb, openbox, xdotool, imagemagick, zip, unzip and sqlite3:
#   apt-get install -y xvfb openbox xdotool imagemagick zip unzip sqlite3
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
screen=1024x768
display=":$((50 + RANDOM % 40))"
while [ $# -gt 0 ]; do
  case "$1" in
    --screen) screen="$2"; shift 2 ;;
    --display) display="$2"; shift 2 ;;
    *) break ;;
  esac
done
[[ "$screen" =~ ^[0-9]+x[0-9]+$ ]] || { echo "--screen takes WIDTHxHEIGHT, e.g. 1366x768" >&2; exit 2; }
out="${1:-/tmp/kompilasi-screens}"
shift || true
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(koordinator universitas fakultas)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target kompilasi-koordinator kompilasi-universitas kompilasi-fakultas kompilasi-newdb \
  kompilasi-generate
bin="$root/build/bin"
mkdir -p "$out"
rm -f "$out/frames.txt"
work="$(mktemp -d)"
export DISPLAY="$display"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 1
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

step=0
shot() {  # shot NAME: the whole screen, and where the active window stands, frame included
  step=$((step + 1))
  sleep "${2:-0.6}"
  local name
  name="$(printf '%s-%02d' "$level" "$step")-$1"
  import -window root "$out/$name.png"
  echo "$name: $(frame_on_screen)" >>"$out/frames.txt"
}
active() { xdotool getactivewindow; }
# The active window's frame as the window manager draws it, "x,y WIDTHxHEIGHT", and whether it
# leaves the screen.
frame_on_screen() {
  local window extents
  window="$(active)"
  extents="$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')"
  xwininfo -id "$window" 2>/dev/null | awk -v screen="$screen" -v extents="${extents:-0,0,0,0}" '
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
  xdotool mousemove --window "$(active)" "$1" "$2" click 1
  sleep 0.4
}
typein() { xdotool type --delay 15 "$1"; }
key() { xdotool key "$@"; sleep 0.3; }

# The working database files of an office of `level`: empty, or one with data compiled from
# below, generated (the coordinator's from a university's, with its identity record retyped).
# Prints the login password of the office with data.
new_office() {  # new_office LEVEL FOLDER empty|data
  local level="$1" folder="$2" kind="$3"
  mkdir -p "$folder"
  cp "$bin/kompilasi-$level" "$folder/"
  if [ "$kind" = empty ]; then
    "$bin/kompilasi-newdb" "$level" "$folder" >/dev/null
    return
  fi
  local above ext type
  case "$level" in
    fakultas) above=universitas; ext=ext1; type=IDENTITAS ;;
    universitas) above=koordinator; ext=ext2; type=IDEN ;;
    koordinator) above=koordinator; ext=ext2; type=IDEN ;;
  esac
  "$bin/kompilasi-generate" --level "$above" --out "$folder/gen" --files 1 --lecturers 4 --evidence-size 1K \
    --evidence-per-activity 1 >/dev/null
  (cd "$folder/gen" && unzip -q -o ./*."$ext" ds.dat)
  if [ "$level" = koordinator ]; then
    sqlite3 "$folder/gen/ds.dat" "update xy set a='IDE' where a='IDEN' and user='admin';"
    type=IDE
    ext=ext3
  fi
  sqlite3 "$folder/gen/ds.dat" "select passdb from xy where a='$type' and user='admin' limit 1;"
  (cd "$folder/gen" && zip -q -j "../kantor.$ext" ds.dat)
  rm -rf "$folder/gen"
}

start() {  # start FOLDER LEVEL
  (cd "$1" && KOMPILASI_WINDATA="$1/windata" exec "./kompilasi-$2" >"$1/program.log" 2>&1) &
  program=$!
  pids+=($program)
  sleep 2
}
stop() { kill "$program" 2>/dev/null || true; wait "$program" 2>/dev/null || true; sleep 0.5; }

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
  password="$(new_office "$level" "$office" data)"
  start "$office" "$level"
  shot login-panel
  key Tab; typein "$password"
  key Return  # Enter in the password box logs in
  shot main-menu 1
  xdotool mousemove --window "$(active)" 600 500  # out of the way of the captions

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
