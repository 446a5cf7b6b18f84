#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only when run as root and missing).
set -eu
pkgs=(cmake g++ clang libclang-rt-dev binutils pkg-config locales libgtest-dev libbenchmark-dev libsndfile1-dev libcairo2-dev libx11-dev lsp-plugins-vst qemu-user)
missing=()
for p in "${pkgs[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi
if [ "$(id -u)" -ne 0 ]; then
  echo "missing packages (install as root): ${missing[*]}" >&2
  exit 0
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
