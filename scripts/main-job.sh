#!/usr/bin/env bash
# The main job: builds the VST bundles and the offline host (Release), then renders generated
# test signals through the stereo and the mono bundle with a few settings, prints their meters by
# name, writes out/main-job.wav and out/main-job-mono.wav, and pictures of both editors showing
# those settings and meters (out/editor-stereo.png, out/editor-mono.png). Installs the Debian
# packages it needs when run as root; stops with the list of what is missing otherwise.
set -eu
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DZK_BENCH=OFF >/dev/null
cmake --build build-release -j "$jobs" --target vst-stereo-plugin vst-mono-plugin zk-vst-host

mkdir -p out
host=build-release/hosts/vst/zk-vst-host

# Renders through one bundle; a bundle without editor (exit status 4) is reported and the job
# goes on.
render() {
  local bundle=$1 picture=$2
  shift 2
  local status=0
  "$host" "$bundle" --quiet --editor-png "$picture" "$@" || status=$?
  if [ "$status" -eq 4 ]; then
    echo "main job: $(basename "$bundle") shows no editor yet; $picture not written"
  elif [ "$status" -ne 0 ]; then
    echo "main job: $(basename "$bundle") failed (exit status $status)" >&2
    exit "$status"
  fi
}

# Stereo bundle, host parameters (normalised 0..1; left channel, linked to the right):
#   25=0.7  HP slope 12 dB/oct      26=0.1934  HP at 80 Hz       27=1 HP on
#   37=0.5456 MF at 1 kHz           38=0.75    MF +6 dB          39=1 MF on
#   23=0.6  Stereo-Width 140 %      24=1 Stereo-Width on
echo "== stereo bundle"
render build-release/vst/zktovrin20.so out/editor-stereo.png \
  --signal noise --seconds 5 --level -12 --rate 44100 --block 512 \
  --set 25=0.7 --set 26=0.1934 --set 27=1 \
  --set 37=0.5456 --set 38=0.75 --set 39=1 \
  --set 23=0.6 --set 24=1 \
  --out out/main-job.wav

# Mono bundle:
#   10=0.411408 LF at 100 Hz (low shelf)   11=0.625 LF +3 dB
#   22=0.6406   HMF at 5.8 kHz             23=0.4167 HMF -2 dB
#   30=0.8922   LP at 12 kHz               29=0.8 LP slope 18 dB/oct
echo "== mono bundle"
render build-release/vst/zktovrin10.so out/editor-mono.png \
  --signal noise --seconds 5 --level -12 --rate 48000 --block 512 \
  --set 10=0.411408 --set 11=0.625 \
  --set 22=0.6406 --set 23=0.4167 \
  --set 29=0.8 --set 30=0.8922 \
  --out out/main-job-mono.wav
