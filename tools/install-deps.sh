#!/usr/bin/env bash
# Installs what building and testing need on Debian 12 (tools/packages.txt), when it is
# missing (run as root).
set -euo pipefail
cd "$(dirname "$0")"
missing=()
for p in $(cat packages.txt); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
