/*
 * Prints what a host learns of a loaded plug-in through dispatcher calls and the AEffect record,
 * and its meter readings. print writes identity, category, channel counts, flags, latency and
 * program, then one table row per parameter. Helpers turn IDs, categories, flag bits and
 * fixed-size property fields into text. printMeters reads the meters once. When meterNames knows
 * the plug-in's unique ID, it adds a line per named meter, in dB or as a raw value.
 */
#include "PluginReport.h"

#include "MeterNames.h"
#include "VstOpcodes.h"
#include "VstStructs.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

std::string fourChars(int32_t id)
{
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((static_cast<uint32_t>(id) >> shift) & 0xffu);
        s += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return s;
}

const char* categoryName(intptr_t category)
{
    static const char* const names[] = {"unknown", "effect", "synth", "analysis", "mastering", "spacializer",
                                        "room fx", "surround fx", "restoration", "offline process", "shell",
                                        "generator"};
    // A value outside 0..generator, negative ones included, gives "?" instead of indexing past the
    // table.
    return category >= 0 && category <= plugcategory::generator ? names[category] : "?";
}

std::string flagNames(int32_t flags)
{
    static const struct {
        int32_t bit;
        const char* name;
    } known[] = {{effflags::hasEditor, "hasEditor"},       {effflags::canReplacing, "canReplacing"},
                 {effflags::programChunks, "programChunks"}, {effflags::isSynth, "isSynth"},
                 {effflags::noSoundInStop, "noSoundInStop"}, {effflags::canDoubleReplacing, "canDoubleReplacing"}};
    std::string s;
    // rest keeps the bits that no table entry names; they print together in hex after the known
    // names. Flags of 0 print "none".
    int32_t rest = flags;
    for (const auto& k : known) {
        if ((flags & k.bit) != 0) {
            s += s.empty() ? "" : " ";
            s += k.name;
            rest &= ~k.bit;
        }
    }
    if (rest != 0) {
        char other[32];
        std::snprintf(other, sizeof other, "%sother 0x%x", s.empty() ? "" : " ", static_cast<unsigned>(rest));
        s += other;
    }
    return s.empty() ? "none" : s;
}

// A fixed-size text field of a record, which need not be terminated.
std::string field(const char* text, size_t size)
{
    // strnlen stops at size, so a full field without a terminator is not read past its end.
    return std::string(text, strnlen(text, size));
}

std::string quoted(const std::string& s)
{
    return "\"" + s + "\"";
}

std::string properties(HostedPlugin& plugin, int32_t index)
{
    VstParameterProperties p;
    // Zeroed so that any field the plug-in does not fill reads as 0 and any label as empty.
    std::memset(&p, 0, sizeof p);
    // A result of 0 means the plug-in gives no properties for this index.
    if (plugin.dispatch(effop::getParameterProperties, index, 0, &p) == 0) {
        return "-";
    }
    std::string s;
    auto add = [&s](const std::string& part) { s += (s.empty() ? "" : ", ") + part; };
    // Each part is added only under its flag, in this fixed order, joined with ", ".
    if ((p.flags & paramflags::isSwitch) != 0) {
        add("switch");
    }
    if ((p.flags & paramflags::usesIntegerMinMax) != 0) {
        add("integer " + std::to_string(p.integerMin) + ".." + std::to_string(p.integerMax));
    }
    if ((p.flags & paramflags::usesFloatStep) != 0) {
        add("float steps");
    }
    if ((p.flags & paramflags::usesIntStep) != 0) {
        add("integer steps " + std::to_string(p.integerStep) + "/" + std::to_string(p.integerLargeStep));
    }
    if ((p.flags & paramflags::supportsDisplayIndex) != 0) {
        add("display index " + std::to_string(p.displayIndex));
    }
    if ((p.flags & paramflags::supportsDisplayCategory) != 0) {
        add("category " + std::to_string(p.category) + " of " + std::to_string(p.parametersInCategory) + " " +
            quoted(field(p.categoryLabel, sizeof p.categoryLabel)));
    }
    if ((p.flags & paramflags::canRamp) != 0) {
        add("can ramp");
    }
    // Both labels are always added, quoted, even when empty.
    add("short " + quoted(field(p.shortLabel, sizeof p.shortLabel)));
    add("long " + quoted(field(p.label, sizeof p.label)));
    return s;
}

}  // namespace

void PluginReport::print(HostedPlugin& plugin, const char* path, std::FILE* out)
{
    AEffect* e = plugin.effect();
    std::fprintf(out, "plugin: %s\n", path);
    std::fprintf(out, "entry: %s\n", plugin.entryName().c_str());
    std::fprintf(out, "effect name: %s\n", quoted(plugin.text(effop::getEffectName)).c_str());
    std::fprintf(out, "vendor: %s\n", quoted(plugin.text(effop::getVendorString)).c_str());
    std::fprintf(out, "product: %s\n", quoted(plugin.text(effop::getProductString)).c_str());
    std::fprintf(out, "vendor version: %ld\n", static_cast<long>(plugin.dispatch(effop::getVendorVersion)));
    std::fprintf(out, "unique ID: '%s' (0x%08x)\n", fourChars(e->uniqueID).c_str(), static_cast<unsigned>(e->uniqueID));
    const intptr_t category = plugin.dispatch(effop::getPlugCategory);
    std::fprintf(out, "category: %ld (%s)\n", static_cast<long>(category), categoryName(category));
    std::fprintf(out, "VST version: %ld\n", static_cast<long>(plugin.dispatch(effop::getVstVersion)));
    std::fprintf(out, "version: %d\n", e->version);
    std::fprintf(out, "inputs: %d\n", e->numInputs);
    std::fprintf(out, "outputs: %d\n", e->numOutputs);
    std::fprintf(out, "flags: 0x%x %s\n", static_cast<unsigned>(e->flags), flagNames(e->flags).c_str());

    // initialDelay is read both before and after a resume, so a latency the plug-in sets only on
    // resume prints next to the earlier value.
    const int32_t before = e->initialDelay;
    const bool wasResumed = plugin.isResumed();
    plugin.resume();
    std::fprintf(out, "latency: %d samples (initialDelay after resume; %d before)\n", e->initialDelay, before);
    // Suspends only when print did the resume itself, so an already resumed plug-in stays as it
    // was.
    if (!wasResumed) {
        plugin.suspend();
    }

    std::fprintf(out, "programs: %d, current %ld %s\n", e->numPrograms, static_cast<long>(plugin.dispatch(effop::getProgram)),
                 quoted(plugin.text(effop::getProgramName)).c_str());
    std::fprintf(out, "parameters: %d\n", e->numParams);
    std::fprintf(out, "%5s  %-24s %-9s %-12s %-22s %-5s %s\n", "index", "name", "value", "display", "label",
                 "auto", "properties");
    // Each row makes six requests for index i: automation, name, value, display, label and
    // properties.
    for (int32_t i = 0; i < e->numParams; ++i) {
        const bool automatable = plugin.dispatch(effop::canBeAutomated, i) != 0;
        std::fprintf(out, "%5d  %-24s %-9.6f %-12s %-22s %-5s %s\n", i, quoted(plugin.text(effop::getParamName, i)).c_str(),
                     static_cast<double>(plugin.getParameter(i)), quoted(plugin.text(effop::getParamDisplay, i)).c_str(),
                     quoted(plugin.text(effop::getParamLabel, i)).c_str(), automatable ? "yes" : "no",
                     properties(plugin, i).c_str());
    }
}

void PluginReport::printMeters(HostedPlugin& plugin, std::FILE* out)
{
    // One meter request per call. An empty result prints nothing at all, named lines included.
    const std::vector<float> values = plugin.meters();
    if (values.empty()) {
        return;
    }
    std::fprintf(out, "meters (%zu):", values.size());
    for (float v : values) {
        std::fprintf(out, " %.6f", static_cast<double>(v));
    }
    std::fprintf(out, "\n");
    // Names pair with values by position and stop at the shorter list; an unknown ID gives no
    // named lines.
    const std::vector<MeterName>& names = meterNames(plugin.effect()->uniqueID);
    for (size_t i = 0; i < names.size() && i < values.size(); ++i) {
        const double v = values[i];
        switch (names[i].kind) {
        case MeterName::Kind::level:
            // Linear peak to dB: 1.0 prints 0.00 dB and 0.5 prints -6.02 dB. Zero or negative has
            // no logarithm and prints -inf.
            if (v > 0.0) {
                std::fprintf(out, "meter %s: %.2f dB\n", names[i].name, 20.0 * std::log10(v));
            } else {
                std::fprintf(out, "meter %s: -inf dB\n", names[i].name);
            }
            break;
        case MeterName::Kind::balance:
            std::fprintf(out, "meter %s: %.4f (0 left, 0.5 centre, 1 right)\n", names[i].name, v);
            break;
        case MeterName::Kind::correlation:
            std::fprintf(out, "meter %s: %.4f (0 opposite, 0.5 unrelated, 1 identical)\n", names[i].name, v);
            break;
        }
    }
}
