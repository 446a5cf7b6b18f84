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
# value), and sets one parameter through Ardour. Then a session at 44.1 kHz per bundle is saved
# and loaded again: "zk_tovrin 2.0" with its links off and left and right apart, "zk_tovrin
# 1.0" with a few values, each between a fixed test signal and a meter (two small Lua
# processors of the script's own); the script checks that the saved session holds the plug-in's
# chunk, that every parameter reads back as saved and that the meter reads the same peaks and
# levels. Everything runs in a throw-away home folder, so the user's Ardour settings, plug-in
# cache and blacklist stay untouched.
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

# The reload check's Lua processors: a fixed periodic signal (4096 samples, other on each channel)
# in place of the track's input, and a meter over whole periods of it.
mkdir -p "$home/.config/ardour7/scripts"
cat > "$home/.config/ardour7/scripts/zk_probe_signal.lua" <<'LUA'
ardour { ["type"] = "dsp", name = "zk probe signal", category = "Utility", license = "MIT", author = "zk_tovrin",
         description = [[A fixed periodic test signal in place of the input]] }
function dsp_ioconfig () return { { audio_in = -1, audio_out = -1 } } end
local period = 4096
local tables = {}
function dsp_init (rate)
  local seed = 12345
  for c = 1, 2 do
    tables[c] = ARDOUR.DSP.DspShm (period)
    local a = tables[c]:to_float (0):array ()
    for i = 1, period do
      seed = (seed * 1103515245 + 12345) % 2147483648
      a[i] = (seed / 2147483648 - 0.5) * 0.5
    end
  end
  pos = 0
end
function dsp_run (ins, outs, n)
  for c = 1, #outs do
    local o = outs[c]:array ()
    local t = tables[math.min (c, 2)]:to_float (0):array ()
    for i = 1, n do o[i] = t[(pos + i - 1) % period + 1] end
  end
  pos = (pos + n) % period
end
LUA
cat > "$home/.config/ardour7/scripts/zk_probe_meter.lua" <<'LUA'
ardour { ["type"] = "dsp", name = "zk probe meter", category = "Utility", license = "MIT", author = "zk_tovrin",
         description = [[Sum of squares and peak per channel over 16 periods of the probe signal]] }
function dsp_ioconfig () return { { audio_in = -1, audio_out = -1 } } end
local window = 16 * 4096
-- shared memory: [1], [2] sums of squares, [3], [4] peaks, [5] samples taken
function dsp_init (rate) self:shmem ():allocate (8) self:shmem ():clear () end
function dsp_run (ins, outs, n)
  local m = self:shmem ():to_float (0):array ()
  local take = math.min (n, window - m[5])
  for c = 1, #ins do
    local x = ins[c]:array ()
    local s, p = 0, m[2 + c]
    for i = 1, take do
      local v = x[i]
      s = s + v * v
      if math.abs (v) > p then p = math.abs (v) end
    end
    m[c] = m[c] + s
    m[2 + c] = p
    if ins[c] ~= outs[c] then ARDOUR.DSP.copy_vector (outs[c], ins[c], n) end
  end
  m[5] = m[5] + take
end
LUA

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
-- Saved and loaded again: the chunk in the session, every value and the sound come back.
local function chain(route) return route:nth_plugin(0), route:nth_plugin(1), route:nth_plugin(2) end
local function values(proc)
  local insert = proc:to_insert()
  local v = {}
  for i = 0, insert:plugin(0):parameter_count() - 1 do v[i] = ARDOUR.LuaAPI.get_plugin_insert_param(insert, i, true) end
  return v
end
local function measure(meter)
  local shm = meter:to_insert():plugin(0):to_luaproc():shmem()
  ARDOUR.LuaAPI.usleep(3000000)   -- the filters settle on the periodic signal
  shm:clear()
  ARDOUR.LuaAPI.usleep(2500000)
  local m = shm:to_float(0):array()
  local r = {}
  for c = 1, 2 do r[c] = { level = 10 * math.log(m[c] / m[5], 10), peak = m[2 + c] } end
  r.samples = m[5]
  return r
end
local function show(tag, r, channels)
  local line = tag .. ":"
  for c = 1, channels do line = line .. string.format(" channel %d level %.4f dBFS, peak %.6f;", c, r[c].level, r[c].peak) end
  print(line .. string.format(" %d samples", r.samples))
end
local cases = {
  {"zk_tovrin 2.0", 2, "stereo", {{5,0},{6,0},{7,0},{8,0},{9,0},{10,0},{11,0},{12,0},{13,0},{14,0},{15,0},{16,0},
    {38,1},{37,0.3},{30,0.8},{18,0.6},{26,0.3},{70,0.2},{69,0.6},{62,0.1},{20,0.4},{58,0.5},{78,0.9},{23,0.7}}},
  {"zk_tovrin 1.0", 1, "mono", {{3,0.4},{11,0.8},{18,0.3},{19,0.9},{30,0.6},{29,0.75},{5,1}}},
}
for _, case in ipairs(cases) do
  local name, channels, folder, settings = case[1], case[2], case[3], case[4]
  print("== " .. name .. " saved and loaded again")
  local s = create_session(work .. "/reload-" .. folder, "zk", 44100)
  if not s then fail("no session for " .. name); goto next_case end
  do
    local track = Session:new_audio_track(channels, 2, nil, 1, "eq", ARDOUR.PresentationInfo.max_order,
                                          ARDOUR.TrackMode.Normal, true, false):front()
    local procs = {ARDOUR.LuaAPI.new_luaproc(Session, "zk probe signal"),
                   ARDOUR.LuaAPI.new_plugin(Session, name, ARDOUR.PluginType.LXVST, ""),
                   ARDOUR.LuaAPI.new_luaproc(Session, "zk probe meter")}
    for i, p in ipairs(procs) do
      if p:isnil() or track:add_processor_by_index(p, i - 1, nil, true) ~= 0 then
        fail("cannot insert processor " .. i .. " for " .. name); close_session(); goto next_case
      end
    end
    local _, plugin, meter = chain(track)
    for _, kv in ipairs(settings) do ARDOUR.LuaAPI.set_plugin_insert_param(plugin:to_insert(), kv[1], kv[2]) end
    local saved = values(plugin)
    local before = measure(meter)
    show("  saved", before, channels)
    Session:save_state("", false, false, false, false, false)
    close_session()
    if not load_session(work .. "/reload-" .. folder, "zk") then fail("cannot load the session of " .. name); goto next_case end
    local _, plugin2, meter2 = chain(Session:route_by_name("eq"))
    local loaded = values(plugin2)
    local differ = 0
    for i = 0, #saved do
      if loaded[i] ~= saved[i] then
        differ = differ + 1
        fail(string.format("%s parameter %d: saved %.9f, loaded %.9f", name, i, saved[i], loaded[i]))
      end
    end
    print(string.format("  %d parameters, %d differ after loading", #saved + 1, differ))
    local after = measure(meter2)
    show("  loaded", after, channels)
    for c = 1, channels do
      if after[c].peak ~= before[c].peak or math.abs(after[c].level - before[c].level) > 1e-4 then
        fail(string.format("%s channel %d sounds otherwise after loading", name, c))
      end
    end
    close_session()
  end
  ::next_case::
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
# What the saved sessions hold: the plug-in's chunk (base64 in the processor's lxvst node).
for folder in stereo mono; do
  chunk=$(sed -n 's:.*<chunk program="0">\([^<]*\)</chunk>.*:\1:p' "$work/reload-$folder/zk.ardour")
  if [ -z "$chunk" ]; then
    echo "try-in-ardour: the $folder session holds no chunk" >&2
    exit 1
  fi
  echo "$folder session: chunk of $(printf %s "$chunk" | base64 -d | wc -c) bytes," \
    "header $(printf %s "$chunk" | base64 -d | head -c 16 | od -An -tx1 | tr -s ' ')"
done
echo "editor: the bundles' editors are not opened here (that needs Ardour's window); see the closing notes"
