#!/usr/bin/env bash
# Installs what the build needs (Debian packages) when it is missing, then configures and builds.
#   scripts/setup.sh [preset]      preset: release (default), debug, asan or fuzz (clang, libFuzzer)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"

packages=(cmake g++ ninja-build pkg-config libbullet-dev libsdl2-dev libepoxy-dev libglm-dev
  libimgui-dev libopenal-dev librecast-dev libtweeny-dev nlohmann-json3-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core xvfb xauth libgl1-mesa-dri mesa-utils)
# The fuzz targets need clang and its sanitizer and fuzzer runtimes.
[ "$preset" != fuzz ] || packages+=(clang libclang-rt-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

jobs="$(nproc)"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
