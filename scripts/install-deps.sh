#!/usr/bin/env bash
# The Debian packages the build and the tests need. Run as root, it installs those missing; run
# as another user on a machine that lacks some, it stops at once with the list and the command
# that installs them (exit status 1), so that nothing fails later inside CMake.
set -eu
pkgs=(cmake g++ clang libclang-rt-dev binutils pkg-config locales libgtest-dev libbenchmark-dev libsndfile1-dev libcairo2-dev libx11-dev lsp-plugins-vst libxtst-dev libfontconfig-dev fonts-liberation2 xvfb qemu-user)
missing=()
for p in "${pkgs[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi
if [ "$(id -u)" -ne 0 ]; then
  {
    echo "missing Debian packages: ${missing[*]}"
    echo "install them as root, then run this again:"
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}"
  } >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
