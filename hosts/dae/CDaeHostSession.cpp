#include "CDaeHostSession.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iomanip>

#include "CPlugInMeter.h"
#include "CPluginControl.h"
#include "CPluginControl_Discrete.h"
#include "CPluginControl_List.h"
#include "CPluginControl_OnOff.h"
#include "CZktovrin10ProcessRTAS.h"
#include "CZktovrin20ProcessRTAS.h"
#include "ControlLists.h"
#include "ControlValueConversion.h"
#include "SFicPlugInChunk.h"

namespace {

std::string IDText(OSType id)
{
    return {static_cast<char>(id >> 24), static_cast<char>(id >> 16), static_cast<char>(id >> 8),
            static_cast<char>(id)};
}

std::string OneLine(const std::string& name)
{
    std::string line = name;
    for (char& c : line)
        if (c == '\n')
            c = '|';
    return line;
}

SFicPlugInChunk* AsChunk(std::vector<unsigned char>& bytes)
{
    return reinterpret_cast<SFicPlugInChunk*>(bytes.data());
}

} // namespace

CDaeHostSession::CDaeHostSession(bool stereo, int32_t sampleRate, int32_t variableQuantum)
    : fStereo(stereo), fSampleRate(sampleRate)
{
    CProcess::SetHostSampleRate(sampleRate);
    CEffectProcessRTAS::SetHostRTASQuantum(variableQuantum > 0, variableQuantum);
    CEffectProcess* created = stereo ? NewZktovrin20ProcessRTAS() : NewZktovrin10ProcessRTAS();
    fProcess.reset(dynamic_cast<CEffectProcessRTAS*>(created));
    fProcess->Initialize();
    Idle();
}

CDaeHostSession::~CDaeHostSession() = default;

int32_t CDaeHostSession::FindControl(const std::string& name) const
{
    if (name.size() == 4) {
        const OSType id = (static_cast<OSType>(static_cast<unsigned char>(name[0])) << 24) |
                          (static_cast<OSType>(static_cast<unsigned char>(name[1])) << 16) |
                          (static_cast<OSType>(static_cast<unsigned char>(name[2])) << 8) |
                          static_cast<OSType>(static_cast<unsigned char>(name[3]));
        for (int32_t i = 1; i <= fProcess->GetNumControls(); ++i)
            if (fProcess->GetControl(i)->GetID() == id)
                return i;
    }
    char* end = nullptr;
    errno = 0;
    const long index = std::strtol(name.c_str(), &end, 10);
    if (errno != 0 || end == name.c_str() || *end != '\0' || index < 1 ||
        index > fProcess->GetNumControls())
        return 0;
    return static_cast<int32_t>(index);
}

bool CDaeHostSession::ParseValue(int32_t index, const std::string& text, int32_t* value,
                                 std::string& error) const
{
    const CPluginControl* control = fProcess->GetControl(index);
    if (text == "on" || text == "off") {
        *value = text == "on" ? INT32_MAX : INT32_MIN;
        return true;
    }
    char* end = nullptr;
    if (text.rfind("norm:", 0) == 0) {
        const double v = std::strtod(text.c_str() + 5, &end);
        if (end == text.c_str() + 5 || *end != '\0') {
            error = "bad normalised value: " + text;
            return false;
        }
        *value = DoubleToLongControl(v);
        return true;
    }
    if (text.rfind("item:", 0) == 0) {
        const auto* discrete = dynamic_cast<const CPluginControl_Discrete*>(control);
        const long item = std::strtol(text.c_str() + 5, &end, 10);
        if (discrete == nullptr || end == text.c_str() + 5 || *end != '\0' || item < 0 ||
            item >= discrete->GetNumValues()) {
            error = "no such position: " + text;
            return false;
        }
        *value = discrete->ConvertDiscreteToControl(static_cast<int32_t>(item));
        return true;
    }
    errno = 0;
    const long long host = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || host < INT32_MIN || host > INT32_MAX) {
        error = "bad host value: " + text;
        return false;
    }
    *value = static_cast<int32_t>(host);
    return true;
}

void CDaeHostSession::PrintControl(std::ostream& out, int32_t index)
{
    int32_t value = 0;
    fProcess->GetControlValue(index, &value);
    char text[256];
    fProcess->MapControlValToString(index, value, text, 31);
    out << index << ' ' << IDText(fProcess->GetControl(index)->GetID()) << ' ' << value << " \""
        << text << "\"\n";
}

void CDaeHostSession::ListControls(std::ostream& out, const std::vector<int32_t>& rooms)
{
    const ControlList& rows = fStereo ? StereoControlList() : MonoControlList();
    out << "index\tID\tname\tkind\tautomatable\tsteps\tvalue\tdefault";
    for (int32_t room : rooms)
        out << "\ttext[" << room << ']';
    out << '\n';
    for (int32_t i = 1; i <= fProcess->GetNumControls(); ++i) {
        const CPluginControl* c = fProcess->GetControl(i);
        const ControlRow* row = ControlRowAt(rows, i);
        int32_t steps = 0;
        fProcess->GetNumControlSteps(i, &steps);
        std::string kind = row != nullptr ? ControlClassName(row->kind) : "?";
        if (const auto* list = dynamic_cast<const CPluginControl_List*>(c)) {
            kind += "(";
            for (int32_t item = 0; item < list->GetNumValues(); ++item)
                kind += (item > 0 ? "/" : "") + list->GetItem(item);
            kind += ")";
        }
        out << i << '\t' << IDText(c->GetID()) << '\t' << OneLine(c->GetName()) << '\t' << kind
            << '\t' << (c->IsAutomatable() ? "yes" : "no") << '\t' << steps << '\t'
            << c->GetValue() << '\t' << c->GetDefaultValue();
        for (int32_t room : rooms) {
            unsigned char text[257];
            fProcess->GetValueString(i, c->GetValue(), text, room);
            out << "\t\"" << std::string(reinterpret_cast<const char*>(text + 1), text[0]) << '"';
        }
        out << '\n';
    }
    out << "meters:";
    for (int32_t m = 0; m < fProcess->GetNumMeters(); ++m)
        out << ' ' << fProcess->GetMeter(m)->GetName();
    out << '\n';
}

int32_t CDaeHostSession::SetControl(int32_t index, int32_t value)
{
    const int32_t result = fProcess->UpdateControlValue(index, value);
    Idle();
    return result;
}

int32_t CDaeHostSession::Touch(int32_t index)
{
    const int32_t result = fProcess->TouchControl(index);
    Idle();
    return result;
}

int32_t CDaeHostSession::Release(int32_t index)
{
    const int32_t result = fProcess->ReleaseControl(index);
    Idle();
    return result;
}

void CDaeHostSession::Idle()
{
    fProcess->DoTokenIdle();
}

void CDaeHostSession::Render(const HostAudio& in, HostAudio& out)
{
    const long frames = in.Frames();
    const int channels = Channels();
    out.sampleRate = fSampleRate;
    out.channels.assign(static_cast<std::size_t>(channels),
                        std::vector<float>(static_cast<std::size_t>(frames)));
    const long quantum = fProcess->GetMaximumRTASQuantum();
    std::vector<std::vector<float>> inBlock(static_cast<std::size_t>(channels),
                                            std::vector<float>(static_cast<std::size_t>(quantum)));
    std::vector<float*> ins(static_cast<std::size_t>(channels));
    std::vector<float*> outs(static_cast<std::size_t>(channels));
    // The host's meter display polls about 30 times a second, as a real host's would; the
    // stereo correlation reading closes its window on these polls.
    const long pollFrames = std::max<long>(1, fSampleRate / 30);
    long sincePoll = 0;
    std::vector<int32_t> meters(static_cast<std::size_t>(fProcess->GetNumMeters()));
    for (long done = 0; done < frames; done += quantum) {
        const long n = std::min(quantum, frames - done);
        for (int c = 0; c < channels; ++c) {
            // A mono file feeds both inputs of the stereo process.
            const std::vector<float>& source =
                in.channels[std::min(static_cast<std::size_t>(c), in.channels.size() - 1)];
            std::memcpy(inBlock[static_cast<std::size_t>(c)].data(), source.data() + done,
                        sizeof(float) * static_cast<std::size_t>(n));
            ins[static_cast<std::size_t>(c)] = inBlock[static_cast<std::size_t>(c)].data();
            outs[static_cast<std::size_t>(c)] = out.channels[static_cast<std::size_t>(c)].data() + done;
        }
        fProcess->RenderAudio(ins.data(), outs.data(), static_cast<int32_t>(n));
        Idle();
        sincePoll += n;
        if (sincePoll >= pollFrames) {
            sincePoll = 0;
            fProcess->GetMetersAndClipIndicators(meters.data(), nullptr);
        }
    }
}

void CDaeHostSession::PrintMeters(std::ostream& out)
{
    const int32_t n = fProcess->GetNumMeters();
    std::vector<int32_t> meters(static_cast<std::size_t>(n));
    std::unique_ptr<bool[]> clips(new bool[static_cast<std::size_t>(n)]());
    fProcess->GetMetersAndClipIndicators(meters.data(), clips.get());
    for (int32_t m = 0; m < n; ++m) {
        const int32_t host = meters[static_cast<std::size_t>(m)];
        const double level = host == -1 ? 1.0 : host * 4.656612873077393e-10;
        out << fProcess->GetMeter(m)->GetName() << '\t' << host << '\t'
            << (clips[static_cast<std::size_t>(m)] ? "clip" : "-") << '\t' << std::fixed
            << std::setprecision(6) << level;
        if (fProcess->GetMeter(m)->GetType() != 4)
            out << '\t' << std::setprecision(2)
                << (level > 0.0 ? 20.0 * std::log10(level) : -INFINITY) << " dBFS";
        out << std::defaultfloat << '\n';
    }
    bool clipped = false;
    fProcess->GetClipState(&clipped);
    out << "clip state\t" << (clipped ? "clipped" : "clear") << '\n';
}

void CDaeHostSession::PrintDelay(std::ostream& out)
{
    int32_t delay = 0;
    fProcess->GetDelaySamplesLong(&delay);
    out << "delay\t" << delay << " samples\n";
}

std::vector<unsigned char> CDaeHostSession::SaveChunk()
{
    int32_t size = 0;
    if (fProcess->GetChunkSize(CEffectProcess::kControlsChunkID, &size) != kDAENoError ||
        size < kChunkHeaderSize)
        return {};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size), 0);
    const uint32_t id = CEffectProcess::kControlsChunkID;
    std::memcpy(bytes.data() + kChunkIDOffset, &id, sizeof id);
    if (fProcess->GetChunk(CEffectProcess::kControlsChunkID, AsChunk(bytes), size) != kDAENoError)
        return {};
    return bytes;
}

int32_t CDaeHostSession::RestoreChunk(std::vector<unsigned char>& chunk)
{
    if (chunk.size() < static_cast<std::size_t>(kChunkHeaderSize))
        return kDAEBadParam;
    const int32_t result = fProcess->SetChunk(CEffectProcess::kControlsChunkID, AsChunk(chunk),
                                              static_cast<int32_t>(chunk.size()));
    Idle();
    return result;
}

bool CDaeHostSession::CompareChunk(std::vector<unsigned char>& chunk)
{
    unsigned char equal = 1;
    if (chunk.size() >= static_cast<std::size_t>(kChunkHeaderSize))
        fProcess->CompareActiveChunk(AsChunk(chunk), &equal, static_cast<int32_t>(chunk.size()));
    return equal != 0;
}
