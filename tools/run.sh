#!/usr/bin/env bash
# Installs what is missing, builds the program of a level (and the tool that writes an empty
# working database file; nothing else), and starts it on the office database beside it
# (build/bin), creating an empty working database file when the office has none.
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
if ! find "$bin" -maxdepth 1 -type f -iname "*.$ext" | grep -q .; then
  "$bin/kompilasi-newdb" "$level" "$bin"
fi
exec "$bin/kompilasi-$level"
