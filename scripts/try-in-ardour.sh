#!/usr/bin/env bash
# Loads the VST bundles in a real host: Debian's Ardour 7 without its window (the ardour7-lua
# session tool on Ardour's dummy audio engine). A manual check, not part of the test run.
#
#   bash scripts/try-in-ardour.sh [BUNDLE_DIR]
#
# BUNDLE_DIR holds zktovrin20.so and zktovrin10.so with their .resources folders (default:
# build-release/vst, built first as the main job builds it). For each bundle: Ardour's own VST
# scanner indexes it; then, at 44.1 kHz and at 96 kHz, a new session gets a stereo track with
# "zk_tovrin 2.0" and a mono track with "zk_tovrin 1.0", the transport rolls for a second, and
# the script prints each plug-in's latency as Ardour sees it and its parameters (index, name,
# value), and sets one parameter through Ardour. Everything runs in a throw-away home folder,
# so the user's Ardour settings, plug-in cache and blacklist stay untouched.
set -eu
cd "$(dirname "$0")/.."

lua=$(command -v ardour7-lua || true)
scanner=/usr/lib/ardour7/ardour-vst-scanner
if [ -z "$lua" ] || [ ! -x "$scanner" ]; then
  echo "try-in-ardour: Ardour 7 is not installed (Debian package ardour); as root:" >&2
  echo "  apt-get install -y ardour" >&2
  exit 1
fi

if [ $# -ge 1 ]; then
  bundles=$(cd "$1" && pwd)
else
  bash scripts/install-deps.sh
  cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DZK_BENCH=OFF >/dev/null
  cmake --build build-release -j "$(nproc)" --target vst-stereo-plugin vst-mono-plugin
  bundles=$PWD/build-release/vst
fi
for b in zktovrin20 zktovrin10; do
  [ -f "$bundles/$b.so" ] || { echo "try-in-ardour: no $bundles/$b.so" >&2; exit 1; }
done

work=$(mktemp -d /tmp/zk-ardour-XXXXXX)
trap 'rm -rf "$work"' EXIT
home=$work/home
mkdir -p "$home/.config/ardour7" "$home/.cache" "$work/vst"
# The dummy engine is hidden in release builds of Ardour; the plug-in cache version says the
# cache written by the scanner below is current, so a session loads from it without a rescan.
cat > "$home/.config/ardour7/config" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
    <Option name="plugin-cache-version" value="7002"/>
  </Config>
</Ardour>
XML
for b in zktovrin20 zktovrin10; do
  cp "$bundles/$b.so" "$work/vst/"
  [ -d "$bundles/$b.resources" ] && cp -r "$bundles/$b.resources" "$work/vst/"
done
# Ardour takes a cache entry only when it is strictly newer than the bundle.
touch -d "2 minutes ago" "$work/vst/"*.so

export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache LXVST_PATH=$work/vst
echo "== Ardour's VST scanner"
for b in zktovrin20 zktovrin10; do
  LD_LIBRARY_PATH=/usr/lib/ardour7 "$scanner" -f "$work/vst/$b.so" 2>&1 | sed 's/^/  /'
done
found=0
for f in "$home/.cache/ardour7/vst/"*.v2i; do
  [ -f "$f" ] || continue
  found=$((found + 1))
  grep -o '<VST2Info [^>]*>' "$f" | sed 's/^/  cache: /'
done
if [ "$found" -ne 2 ]; then
  echo "try-in-ardour: the scanner indexed $found of 2 bundles" >&2
  exit 1
fi
if [ -s "$home/.cache/ardour7/vst2_x64_blacklist.txt" ]; then
  echo "try-in-ardour: Ardour blacklisted:" >&2
  cat "$home/.cache/ardour7/vst2_x64_blacklist.txt" >&2
  exit 1
fi

cat > "$work/session.lua" <<'LUA'
io.stdout:setvbuf("no")
local work = os.getenv("ZK_WORK")
local failures = 0
local function fail(text) print("FAIL: " .. text); failures = failures + 1 end

AudioEngine:set_backend("None (Dummy)", "", "")
for _, rate in ipairs({44100, 96000}) do
  print(string.format("== session at %d Hz", rate))
  local s = create_session(work .. "/session-" .. rate, "zk", rate)
  if not s then fail("no session at " .. rate); goto next_rate end
  for _, v in ipairs({{"zk_tovrin 2.0", 2}, {"zk_tovrin 1.0", 1}}) do
    local name, channels = v[1], v[2]
    local tracks = Session:new_audio_track(channels, 2, nil, 1, name, ARDOUR.PresentationInfo.max_order,
                                           ARDOUR.TrackMode.Normal, true, false)
    local track = tracks:front()
    local proc = ARDOUR.LuaAPI.new_plugin(Session, name, ARDOUR.PluginType.LXVST, "")
    if proc:isnil() then fail("Ardour cannot instantiate " .. name); goto next_plugin end
    if track:add_processor_by_index(proc, 0, nil, true) ~= 0 then fail("cannot insert " .. name); goto next_plugin end
    do
      local insert = proc:to_insert()
      local plugin = insert:plugin(0)
      print(string.format("%s: %s by %s, %d parameters, latency %d samples", name, plugin:name(),
                          plugin:maker(), plugin:parameter_count(), proc:signal_latency()))
      local expected = rate < 64000 and 4 or 0
      if proc:signal_latency() ~= expected then fail(name .. " latency " .. proc:signal_latency()) end
      if rate == 44100 then
        for i = 0, plugin:parameter_count() - 1 do
          local ok, _ = plugin:get_parameter_descriptor(i, ARDOUR.ParameterDescriptor())
          print(string.format("  %3d %-8s %.6f", i, plugin:parameter_label(i),
                              ARDOUR.LuaAPI.get_plugin_insert_param(insert, i, ok)))
        end
      end
      -- the input gain (stereo: left, linked to the right) through Ardour's own control
      local index = channels == 2 and 17 or 3
      ARDOUR.LuaAPI.set_plugin_insert_param(insert, index, 0.75)
      local back = ARDOUR.LuaAPI.get_plugin_insert_param(insert, index, true)
      print(string.format("  set %d to 0.75 through Ardour, reads %.6f", index, back))
      if math.abs(back - 0.75) > 1e-4 then fail(name .. " parameter " .. index .. " reads " .. back) end
    end
    ::next_plugin::
  end
  Session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
  ARDOUR.LuaAPI.usleep(1000000)
  print("transport rolled: " .. tostring(Session:transport_rolling()))
  Session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
  ARDOUR.LuaAPI.usleep(200000)
  close_session()
  ::next_rate::
end
if failures > 0 then
  print(failures .. " checks failed")
  os.exit(1)
end
print("all checks passed")
LUA

echo "== Ardour session (headless, dummy engine)"
ZK_WORK=$work "$lua" "$work/session.lua" 2>&1 | grep -v -E "^\[WARNING\]: Falling back|Butler drops" | tee "$work/session.log"
grep -q "^all checks passed" "$work/session.log"
echo "editor: the bundles' editors are not opened here (that needs Ardour's window); see the closing notes"
