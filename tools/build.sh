#!/usr/bin/env bash
# Configures and builds into build/ the targets named (e.g. kompilasi-generate), or, without any,
# everything: the three programs, the tools, the tests and the benchmarks.
#   bash tools/build.sh [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ $# -gt 0 ]; then
  cmake --build build --target "$@"
else
  cmake --build build
fi
