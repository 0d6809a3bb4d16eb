#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing pivek need,
# skipping the package manager when everything is already there.
set -euo pipefail

packages=(
  # build
  g++ cmake make pkg-config
  # tests and benchmarks of the core
  libgtest-dev libgmock-dev libbenchmark-dev
  # the window
  qt6-base-dev libgl-dev fonts-liberation fonts-dejavu-core
  # the real-display test
  xvfb xauth xdotool x11-apps imagemagick
  # sanitizers and fuzzing with clang
  clang libclang-rt-14-dev
  # timing whole commands in the benchmarks
  hyperfine
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
