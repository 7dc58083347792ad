#!/usr/bin/env bash
# Installs what Pelk needs to build, test and run on Debian 12, and the packages named as
# arguments (what a further check needs). Does nothing when all is there.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libcurl4-openssl-dev libboost-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcsv-dev
  qt6-base-dev qt6-svg-dev libqt6svg6
  qt6-charts-dev libqt6opengl6-dev libqt6charts6 libsqlite3-dev
  fonts-nanum-coding dbus-daemon qt6-translations-l10n clang-format
  "$@"
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
