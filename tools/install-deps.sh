#!/usr/bin/env bash
# Installs what building and testing need on Debian 12, when it is missing (run as root).
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libsqlitecpp-dev libsqlite3-dev
          libzip-dev zlib1g-dev libsodium-dev fonts-liberation poppler-utils zip unzip sqlite3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
