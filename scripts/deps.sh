#!/usr/bin/env bash
# Installs, from Debian's packages, what building, testing and running the program need.
# The one list of the project's dependencies: the README's commands and CI both call this script.
set -euo pipefail

packages=(
  build-essential cmake ninja-build
  qt6-base-dev
  fonts-liberation2 fonts-dejavu-core
  xvfb xauth xdotool time imagemagick
  clang libclang-rt-14-dev
  libxcb1-dev libxcb-damage0-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
