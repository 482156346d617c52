#!/usr/bin/env bash
# CI: builds the Debian package, installs it with apt on this machine and starts the installed
# program once, headless: it must still be running after two seconds, and is then ended.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

dir=build-package
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$dir" --parallel
rm -f "$dir"/morvalistre_*.deb
(cd "$dir" && cpack -G DEB)
debs=("$dir"/morvalistre_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "ci-package: expected one package in $dir" >&2; exit 1; }
deb=$(realpath "${debs[0]}")

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# Reinstall, so that a machine that already has this version gets the package just built; read the
# archive's lists only when apt cannot resolve the dependencies without them.
install_package() { $sudo apt-get install -y -q --reinstall "$deb"; }
install_package || { $sudo apt-get update -q && install_package; }
dpkg-query -L morvalistre

program=$(dpkg-query -L morvalistre | grep -x '.*/bin/morvalistre')
# A process that has ended but is not yet reaped still answers kill -0: read its state instead.
running() { [ -r "/proc/$1/stat" ] && [ "$(sed 's/.*) //' "/proc/$1/stat" | cut -d' ' -f1)" != Z ]; }

QT_QPA_PLATFORM=offscreen "$program" &
pid=$!
sleep 2
if ! running "$pid"; then
  status=0
  wait "$pid" || status=$?
  echo "ci-package: $program ended within two seconds (status $status)" >&2
  exit 1
fi
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "ci-package: $program installed from $(basename "$deb") ran headless for two seconds"
