#!/usr/bin/env bash
# The main job: builds the VST bundles and the offline host (Release), then renders a generated
# test signal through the stereo bundle with a few settings, prints the meters and writes
# out/main-job.wav. Installs the Debian packages it needs when run as root.
set -eu
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DZK_BENCH=OFF >/dev/null
cmake --build build-release -j "$jobs" --target vst-stereo-plugin vst-mono-plugin zk-vst-host

# Host parameters of the stereo bundle (normalised 0..1; left channel, linked to the right):
#   25=0.7  HP slope 12 dB/oct      26=0.1934  HP at 80 Hz       27=1 HP on
#   37=0.5456 MF at 1 kHz           38=0.75    MF +6 dB          39=1 MF on
#   23=0.6  Stereo-Width 140 %      24=1 Stereo-Width on
mkdir -p out
build-release/hosts/vst/zk-vst-host build-release/vst/zktovrin20.so --quiet \
  --signal noise --seconds 5 --level -12 --rate 44100 --block 512 \
  --set 25=0.7 --set 26=0.1934 --set 27=1 \
  --set 37=0.5456 --set 38=0.75 --set 39=1 \
  --set 23=0.6 --set 24=1 \
  --out out/main-job.wav
