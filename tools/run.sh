#!/usr/bin/env bash
# Installs what is missing, builds the program of a level (and the tool that writes an empty
# working database file; nothing else), copies the program into the office's own folder
# $HOME/kompilasi-<level>, outside the build tree, and starts it there, with that folder as its
# current folder, on the office's working database file, creating an empty one when the office
# has none. Cleaning or deleting build/ leaves the office's folder and its data alone.
#   bash tools/run.sh koordinator|universitas|fakultas
set -euo pipefail
cd "$(dirname "$0")/.."
level="${1:-fakultas}"
case "$level" in
  koordinator) ext=ext3 ;;
  universitas) ext=ext2 ;;
  fakultas) ext=ext1 ;;
  *) echo "usage: bash tools/run.sh koordinator|universitas|fakultas" >&2; exit 2 ;;
esac
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target "kompilasi-$level" kompilasi-newdb
bin="$PWD/build/bin"
office="$HOME/kompilasi-$level"
program="kompilasi-$level"

has_working_file() { find "$1" -maxdepth 1 -type f -iname "*.$ext" | grep -q .; }

mkdir -p "$office"
# The new build takes the old one's place by a rename, so that a copy still running keeps its file.
cp "$bin/$program" "$office/.$program.baru"
mv -f "$office/.$program.baru" "$office/$program"
if ! has_working_file "$office"; then
  # An office that kept its working database file in build/bin before takes it along (a copy).
  if has_working_file "$bin"; then
    find "$bin" -maxdepth 1 -type f -iname "*.$ext" -exec cp -p -n {} "$office/" \;
    echo "working database file copied from $bin into $office"
  else
    "$bin/kompilasi-newdb" "$level" "$office"
  fi
fi
echo "office folder: $office"
# The office's folder is the program's current folder: the folder pickers and save dialogs that
# start from it open among the office's files, not inside the source checkout.
cd "$office"
exec "$office/$program"
