/*
 * Simulates a DAE host around one effect type of a plug-in. The constructor loads the module,
 * finds the type, checks a DSP type's sample rate and creates the instance, throwing on each
 * failure. Token idles (Idle) let the instance dispatch tokens: DispatchToken queues them and
 * AnswerTokens answers them, understanding only window-resize requests, which go to the resizer
 * the editor window registers. Render pulls blocks from a source, renders them through the
 * plug-in's simulated DSP instance or the instance's RTAS call, and pushes them to a sink, either
 * paced in real time on a second thread or at full speed with idles and meter polls. The other
 * methods list, set, save and compare the instance's controls, meters and chunks.
 */
#include "CDaeHostSession.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <stdexcept>
#include <thread>

#include "DspGenusRates.h"
#include "NumberText.h"
#include "SFicPlugInChunk.h"

namespace {

// The chunk ID under which the controls are saved, restored and compared.
constexpr OSType kControlsChunkID = FourCharID("elck");
// Frames per block for DSP types; RTAS types ask the instance for theirs.
constexpr int32_t kDspBlockFrames = 32;
// The length in bytes of the only token AnswerTokens understands.
constexpr int32_t kResizeTokenBytes = 38;

// Reads a value at a byte offset through memcpy, so an unaligned offset is fine; the bytes are
// taken in the machine's own order. The caller must make sure that the offset plus the size of T
// lies within the token.
template <typename T>
T Field(const std::vector<unsigned char>& token, std::size_t offset)
{
    T value{};
    std::memcpy(&value, token.data() + offset, sizeof value);
    return value;
}

// Puts a multi-line name on one line, with '|' between its lines, so each listing row stays one
// line and its tab columns hold.
std::string OneLine(const std::string& name)
{
    std::string line = name;
    for (char& c : line)
        if (c == '\n')
            c = '|';
    return line;
}

// A view of the vector's bytes in place: the vector must hold at least a header and must not
// reallocate while the pointer is in use.
SFicPlugInChunk* AsChunk(std::vector<unsigned char>& bytes)
{
    return reinterpret_cast<SFicPlugInChunk*>(bytes.data());
}

// The host's control value of a normalised value (0 to 1): 0 is the lowest value, 1 the highest.
int32_t NormalisedToHost(double v)
{
    // Spreads 0 to 1 over the whole signed 32-bit range: 0 gives -2147483648, 0.5 gives 0, and 1
    // gives 2147483647 (4294967295 - 2147483648 + 0.5 floors to it).
    return static_cast<int32_t>(std::floor(v * 4294967295.0 - 2147483648.0 + 0.5));
}

} // namespace

// Packs exactly four characters, the first into the highest byte; text of any other length is no
// ID and leaves id unchanged.
bool ParseTypeID(const std::string& text, OSType* id)
{
    if (text.size() != 4)
        return false;
    *id = (static_cast<OSType>(static_cast<unsigned char>(text[0])) << 24) |
          (static_cast<OSType>(static_cast<unsigned char>(text[1])) << 16) |
          (static_cast<OSType>(static_cast<unsigned char>(text[2])) << 8) |
          static_cast<OSType>(static_cast<unsigned char>(text[3]));
    return true;
}

// Unpacks in the same byte order, so the text of a parsed ID gives back the text it was parsed
// from.
std::string TypeIDText(OSType id)
{
    return {static_cast<char>(id >> 24), static_cast<char>(id >> 16), static_cast<char>(id >> 8),
            static_cast<char>(id)};
}

CDaeHostSession::CDaeHostSession(const std::string& plugInPath, OSType typeID, int32_t sampleRate,
                                 int32_t variableQuantum)
    : fSampleRate(sampleRate), fVariableQuantum(variableQuantum)
{
    std::string error;
    // Each failure below throws runtime_error, so no session is left half built.
    if (!fModule.Load(plugInPath, error))
        throw std::runtime_error(error);
    const int32_t opened = fModule.Open(this, &fPlugIn);
    if (opened != kDAENoError || fPlugIn == nullptr)
        throw std::runtime_error(plugInPath + ": NewMachOPlugIn failed (" +
                                 std::to_string(opened) + ")");
    DAEGroupInfo group{};
    fPlugIn->GetGroupInfo(&group);
    bool found = false;
    // The first type in the group with the requested ID is the one used.
    for (int32_t t = 0; t < group.numEffectTypes && !found; ++t) {
        DAEEffectTypeInfo info{};
        if (fPlugIn->GetEffectTypeInfo(t, &info) == kDAENoError && info.typeID == typeID) {
            fTypeInfo = info;
            found = true;
        }
    }
    if (!found)
        throw std::runtime_error("no effect type '" + TypeIDText(typeID) + "'");
    // The type counts as stereo when its second stem format is 1; this sets Channels and the
    // channel count of DSP instances.
    fStereo = fTypeInfo.stemFormats[1] == 1;
    // The library places a DSP type by its first genus; a DSP host places none at a rate the
    // genus is not built for.
    if (IsDSPType() && fTypeInfo.numGenera > 0) {
        // The genus name need not be terminated, so its length is bounded by the size of its
        // field.
        const std::string genus(fTypeInfo.genera[0].name,
                                strnlen(fTypeInfo.genera[0].name, sizeof fTypeInfo.genera[0].name));
        const std::vector<int32_t> rates = DspGenusRates(genus);
        if (std::find(rates.begin(), rates.end(), sampleRate) == rates.end())
            throw std::runtime_error("'" + TypeIDText(typeID) + "' runs only at " + RatesText(rates) +
                                     " (DSP genus \"" + genus + "\"), not at " + std::to_string(sampleRate) +
                                     " Hz");
    }
    const int32_t created = fPlugIn->NewInstance(typeID, &fInstance);
    if (created != kDAENoError || fInstance == nullptr)
        throw std::runtime_error("'" + TypeIDText(typeID) + "' not instantiated (" +
                                 std::to_string(created) + ")");
    // Answers the tokens the instance dispatched while it was being created.
    Idle();
}

CDaeHostSession::~CDaeHostSession()
{
    // The instance is deleted before the module is closed, while the code it runs is still loaded.
    if (fInstance != nullptr)
        fInstance->Delete();
    fModule.Close();
}

bool CDaeHostSession::GetVariableRTASQuantum(int32_t* maximum)
{
    if (maximum != nullptr)
        *maximum = fVariableQuantum;
    // The maximum is written even when it is zero or less; only a positive one counts as a
    // variable quantum.
    return fVariableQuantum > 0;
}

// Called by the plug-in for each DSP instance it wants. The session owns each one in
// fDspInstances, keyed by the pointer it hands out, and renders through the one created last;
// other type IDs get null.
IDAEDSPMemory* CDaeHostSession::NewDSPInstance(OSType typeID, const DAEGenusInfo& genus)
{
    if (typeID != fTypeInfo.typeID)
        return nullptr;
    std::unique_ptr<CSimDspInstance> dsp(new CSimDspInstance(genus, fStereo, fSampleRate));
    CSimDspInstance* memory = dsp.get();
    fDspInstances[memory] = std::move(dsp);
    fDsp = memory;
    return memory;
}

void CDaeHostSession::DeleteDSPInstance(IDAEDSPMemory* memory)
{
    // Clearing fDsp keeps Render away from a deleted instance: RenderQuantum then reports that
    // there is no DSP instance.
    if (memory == fDsp)
        fDsp = nullptr;
    fDspInstances.erase(memory);
}

int32_t CDaeHostSession::DispatchToken(const void* token, int32_t length)
{
    // Tokens are copied and queued; they are answered only at the next Idle.
    if (token == nullptr || length <= 0)
        return kDAEBadParam;
    const auto* bytes = static_cast<const unsigned char*>(token);
    fTokens.emplace_back(bytes, bytes + length);
    return kDAENoError;
}

void CDaeHostSession::AnswerTokens()
{
    std::vector<std::vector<unsigned char>> tokens;
    // The queue is emptied before answering: the resizer reopens the view, which may dispatch
    // tokens, and those go into the fresh queue instead of the vector being walked, waiting for
    // the next idle.
    tokens.swap(fTokens);
    int32_t reference = 0;
    fInstance->GetHostReference(&reference);
    for (const auto& token : tokens) {
        // A resize request is 38 bytes: the instance's host reference at offsets 0 and 20, and
        // SETV, WNRS, DGDN and Proc at 4, 8, 12 and 16. The size test comes first, so no Field
        // reads past the end.
        const bool resize = token.size() == static_cast<std::size_t>(kResizeTokenBytes) &&
                            Field<OSType>(token, 4) == FourCharID("SETV") &&
                            Field<OSType>(token, 8) == FourCharID("WNRS") &&
                            Field<OSType>(token, 12) == FourCharID("DGDN") &&
                            Field<OSType>(token, 16) == FourCharID("Proc") &&
                            Field<int32_t>(token, 0) == reference &&
                            Field<int32_t>(token, 20) == reference;
        if (!resize) {
            if (fLog != nullptr)
                *fLog << "host: token of " << token.size() << " bytes not understood\n";
            continue;
        }
        ++fWindowRequests;
        // The requested size is taken from the view's rectangle, not from the token.
        fInstance->GetViewRect(&fRequestedView);
        if (fResizer)
            fResizer();
        if (fLog != nullptr)
            *fLog << "host: window resized to " << fRequestedView.right - fRequestedView.left
                  << " x " << fRequestedView.bottom - fRequestedView.top << '\n';
    }
}

int32_t CDaeHostSession::Highlight(int32_t index, bool on, int16_t colour)
{
    return fInstance->SetControlHighlight(index, on ? 1 : 0, colour);
}

int32_t CDaeHostSession::HitTest(int16_t x, int16_t y, int32_t* index)
{
    return fInstance->ChooseControl(x, y, index);
}

std::string CDaeHostSession::ControlName(int32_t index)
{
    DAEControlInfo info{};
    if (fInstance->GetControlInfo(index, &info) != kDAENoError)
        return {};
    const std::string names = info.names;
    // Only the first line of the control's names; empty when the index has no control.
    return names.substr(0, names.find('\n'));
}

int32_t CDaeHostSession::FindControl(const std::string& name)
{
    const int32_t n = fInstance->GetNumControls();
    OSType id = 0;
    // A four-character name is tried as a control ID first: "1234" names the control with that ID
    // if there is one, and control 1234 otherwise.
    if (ParseTypeID(name, &id)) {
        for (int32_t i = 1; i <= n; ++i) {
            DAEControlInfo info{};
            if (fInstance->GetControlInfo(i, &info) == kDAENoError && info.id == id)
                return i;
        }
    }
    char* end = nullptr;
    errno = 0;
    const long index = std::strtol(name.c_str(), &end, 10);
    // Anything but a whole decimal index from 1 to the number of controls gives 0, which names no
    // control.
    if (errno != 0 || end == name.c_str() || *end != '\0' || index < 1 || index > n)
        return 0;
    return static_cast<int32_t>(index);
}

bool CDaeHostSession::ParseValue(int32_t index, const std::string& text, int32_t* value,
                                 std::string& error)
{
    // Four forms are read: on or off (the top and bottom of the 32-bit range), norm: with a value
    // from 0 to 1, item: with a list position the instance turns into its value, or a plain host
    // value.
    if (text == "on" || text == "off") {
        *value = text == "on" ? INT32_MAX : INT32_MIN;
        return true;
    }
    char* end = nullptr;
    if (text.rfind("norm:", 0) == 0) {
        double v = 0.0;
        if (!ParseDecimal(text.substr(5), v)) {
            error = "bad normalised value: " + text + " (a number from 0 to 1)";
            return false;
        }
        if (v < 0.0 || v > 1.0) {
            error = "normalised value outside 0 to 1: " + text;
            return false;
        }
        *value = NormalisedToHost(v);
        return true;
    }
    if (text.rfind("item:", 0) == 0) {
        errno = 0;
        const long item = std::strtol(text.c_str() + 5, &end, 10);
        // A negative, too large or unknown position and a failed lookup all give the same message.
        if (errno != 0 || end == text.c_str() + 5 || *end != '\0' || item < 0 || item > INT32_MAX ||
            fInstance->GetPositionValue(index, static_cast<int32_t>(item), value) != kDAENoError) {
            error = "no such position: " + text;
            return false;
        }
        return true;
    }
    errno = 0;
    const long long host = std::strtoll(text.c_str(), &end, 10);
    // Read as a long long and range-checked, so 2147483648 is refused rather than wrapped.
    if (errno != 0 || end == text.c_str() || *end != '\0' || host < INT32_MIN || host > INT32_MAX) {
        error = "bad host value: " + text;
        return false;
    }
    *value = static_cast<int32_t>(host);
    return true;
}

void CDaeHostSession::ListGroup(std::ostream& out)
{
    DAEGroupInfo group{};
    fPlugIn->GetGroupInfo(&group);
    char name[kDAENameRoom];
    out << "manufacturer\t" << OneLine(group.manufacturerNames) << '\t'
        << TypeIDText(group.manufacturerID) << '\n';
    // The manufacturer name as the plug-in shortens it for each of these rooms.
    for (int32_t room : {31, 8, 4}) {
        fPlugIn->GetManufacturerName(room, name);
        out << "manufacturer[" << room << "]\t\"" << name << "\"\n";
    }
    out << "plug-in\t" << OneLine(group.plugInNames) << "\tversion " << group.plugInVersion << '\n';
    out << "group gestalts\t";
    for (int32_t g = 0; g < group.numGestalts; ++g)
        out << (g > 0 ? " " : "") << group.gestalts[g];
    out << '\n';
    out << "custom views\t";
    for (int32_t v = 0; v < group.numCustomViews; ++v) {
        fPlugIn->GetCustomViewName(v, name, kDAENameRoom - 1);
        out << (v > 0 ? " " : "") << name;
    }
    out << '\n';
    out << "types\t" << group.numEffectTypes << '\n';
    for (int32_t t = 0; t < group.numEffectTypes; ++t) {
        DAEEffectTypeInfo info{};
        fPlugIn->GetEffectTypeInfo(t, &info);
        out << "type " << TypeIDText(info.typeID) << "\tproduct " << TypeIDText(info.productID)
            << "\tkind " << (info.kind == kDAETypeMuSh ? "TDM MultiShell" : "RTAS")
            << "\tgestalt21 " << info.gestalt21 << '\n';
        out << "  names\t" << OneLine(info.names);
        fPlugIn->GetEffectTypeName(t, 12, name);
        out << "\t[12] \"" << name << "\"\n";
        out << "  sample rates " << info.sampleRateSupport << "\tgestalts";
        for (int32_t g = 0; g < info.numGestalts; ++g)
            out << ' ' << info.gestalts[g];
        out << "\trelation " << TypeIDText(info.relationID) << "\tstems " << info.stemFormats[0]
            << ' ' << info.stemFormats[1] << ' ' << info.stemFormats[2] << "\tpage tables "
            << info.pageTableName << "\tcreator " << (info.hasCreator ? "yes" : "no") << '\n';
        if (info.numCardMasks > 0) {
            out << "  card masks";
            for (int32_t c = 0; c < info.numCardMasks; ++c)
                out << ' ' << info.cardMasks[c].cardType << ':' << info.cardMasks[c].mask;
            out << '\n';
        }
        for (int32_t g = 0; g < info.numGenera; ++g) {
            const DAEGenusInfo& genus = info.genera[g];
            out << "  genus " << genus.number << " \"" << genus.name << "\" flag " << genus.flag
                << '\n';
            for (int32_t s = 0; s < genus.numSpecies; ++s) {
                const DAESpeciesInfo& sp = genus.species[s];
                out << "    species \"" << sp.name << "\" chips " << sp.chipSet << " memory";
                for (int32_t e = 0; e < sp.numExternalMemoryTypes; ++e)
                    out << ' ' << sp.externalMemoryTypes[e];
                out << " cycles " << sp.cyclesPerInstance << " + " << sp.fixedCycles << " ("
                    << sp.codePositions[0] << ", " << sp.codePositions[1] << ", "
                    << sp.codePositions[2] << ")\n";
            }
            for (int32_t b = 0; b < genus.numMemBlocks; ++b) {
                const DAEMemBlockInfo& block = genus.memBlocks[b];
                out << "    block " << block.number << " '" << block.kind << "' "
                    << block.wordsPerInstance << " words per instance\n";
            }
        }
    }
}

void CDaeHostSession::PrintControl(std::ostream& out, int32_t index)
{
    DAEControlInfo info{};
    fInstance->GetControlInfo(index, &info);
    // The value string is length-prefixed: its first byte holds the length and the text follows,
    // so 257 bytes hold any length a byte can give.
    unsigned char text[257];
    fInstance->GetValueString(index, info.value, text, 31);
    out << index << ' ' << TypeIDText(info.id) << ' ' << info.value << " \""
        << std::string(reinterpret_cast<const char*>(text + 1), text[0]) << "\"\n";
}

void CDaeHostSession::ListControls(std::ostream& out, const std::vector<int32_t>& rooms)
{
    out << "index\tID\tname\tkind\tautomatable\tsteps\tvalue\tdefault";
    for (int32_t room : rooms)
        out << "\ttext[" << room << ']';
    out << '\n';
    // Controls are numbered from 1 to their count.
    for (int32_t i = 1; i <= fInstance->GetNumControls(); ++i) {
        DAEControlInfo info{};
        fInstance->GetControlInfo(i, &info);
        std::string kind = info.kind;
        // List controls show their position texts joined with '/', counted from 0, the numbers
        // that item: takes.
        if (kind == "CPluginControl_List") {
            kind += "(";
            for (int32_t p = 0; p < info.positions; ++p) {
                char item[256];
                fInstance->GetPositionText(i, p, item, 255);
                kind += (p > 0 ? "/" : "") + std::string(item);
            }
            kind += ")";
        }
        out << i << '\t' << TypeIDText(info.id) << '\t' << OneLine(info.names) << '\t' << kind
            << '\t' << (info.automatable ? "yes" : "no") << '\t' << info.steps << '\t'
            << info.value << '\t' << info.defaultValue;
        for (int32_t room : rooms) {
            unsigned char text[257];
            fInstance->GetValueString(i, info.value, text, room);
            out << "\t\"" << std::string(reinterpret_cast<const char*>(text + 1), text[0]) << '"';
        }
        out << '\n';
    }
    out << "meters:";
    for (int32_t m = 0; m < fInstance->GetNumMeters(); ++m) {
        DAEMeterInfo meter{};
        fInstance->GetMeterInfo(m, &meter);
        out << ' ' << meter.name;
    }
    out << '\n';
}

int32_t CDaeHostSession::SetControl(int32_t index, int32_t value)
{
    const int32_t result = fInstance->SetControlValue(index, value);
    // The token idle after the change answers the tokens it caused, such as resize requests,
    // before the result is returned; Touch and Release do the same.
    Idle();
    return result;
}

int32_t CDaeHostSession::Touch(int32_t index)
{
    const int32_t result = fInstance->TouchControl(index);
    Idle();
    return result;
}

int32_t CDaeHostSession::Release(int32_t index)
{
    const int32_t result = fInstance->ReleaseControl(index);
    Idle();
    return result;
}

void CDaeHostSession::Idle()
{
    fInstance->DoTokenIdle();
    AnswerTokens();
}

// DSP types render in fixed 32-frame blocks and need a DSP instance whose layout checks out; RTAS
// types use the instance's maximum quantum, which must be at least 1.
bool CDaeHostSession::RenderQuantum(int32_t* quantum, std::string& error)
{
    *quantum = kDspBlockFrames;
    if (IsDSPType()) {
        if (fDsp == nullptr) {
            error = "no DSP instance";
            return false;
        }
        return fDsp->CheckLayout(error);
    }
    if (fInstance->GetMaximumRTASQuantum(quantum) != kDAENoError || *quantum < 1) {
        error = "no RTAS quantum";
        return false;
    }
    return true;
}

bool CDaeHostSession::CanRender(std::string& error)
{
    int32_t quantum = 0;
    return RenderQuantum(&quantum, error);
}

bool CDaeHostSession::Render(const HostAudio& in, HostAudio& out, std::string& error,
                             const std::function<void()>& uiIdle)
{
    HostAudioBufferSource source(in);
    HostAudioBufferSink sink(out, Channels(), fSampleRate);
    return Render(source, sink, error, uiIdle);
}

bool CDaeHostSession::Render(HostAudioSource& in, HostAudioSink& out, std::string& error,
                             const std::function<void()>& uiIdle)
{
    int32_t quantum = 0;
    if (!RenderQuantum(&quantum, error))
        return false;
    const long frames = in.Frames();
    const std::size_t channels = static_cast<std::size_t>(Channels());
    // One block buffer per channel in each direction, sized to the quantum and reused for every
    // block.
    std::vector<std::vector<float>> inBlock(channels, std::vector<float>(static_cast<std::size_t>(quantum)));
    std::vector<std::vector<float>> outBlock(channels, std::vector<float>(static_cast<std::size_t>(quantum)));
    std::vector<float*> ins(channels);
    std::vector<float*> outs(channels);
    for (std::size_t c = 0; c < channels; ++c) {
        ins[c] = inBlock[c].data();
        outs[c] = outBlock[c].data();
    }
    // The frames of one block taken, rendered and given on; 0 when the input or the output
    // failed (error tells).
    const auto renderBlock = [&](long done) -> long {
        // The last block is shorter: 100 frames at a quantum of 32 render as 32, 32, 32 and 4.
        const long n = std::min<long>(quantum, frames - done);
        if (!in.Read(ins.data(), static_cast<int>(channels), n, error))
            return 0;
        // The outputs are cleared before each render, so channels or frames the instance does not
        // write come out silent.
        for (std::vector<float>& block : outBlock)
            std::fill(block.begin(), block.end(), 0.0f);
        if (IsDSPType())
            fDsp->Render(ins.data(), outs.data(), static_cast<int32_t>(n));
        else
            fInstance->RenderAudio(ins.data(), outs.data(), static_cast<int32_t>(n));
        return out.Write(outs.data(), n, error) ? n : 0;
    };

    // With a user-interface idle, the audio runs on its own thread at real-time pace, while this
    // thread calls uiIdle until the audio ends.
    if (uiIdle) {
        // The host's audio thread, in real time; this thread stays the user-interface thread.
        std::atomic<bool> finished{false};
        bool failed = false;
        std::thread audio([&] {
            const auto start = std::chrono::steady_clock::now();
            for (long done = 0; done < frames;) {
                const long n = renderBlock(done);
                if (n == 0) {
                    failed = true;
                    break;
                }
                done += n;
                // Sleeps until the wall-clock time of the frames done so far: at 48000 Hz, 4800
                // frames done waits until 100 ms after the start.
                std::this_thread::sleep_until(
                    start + std::chrono::microseconds(static_cast<long long>(1e6 * static_cast<double>(done) / fSampleRate)));
            }
            finished = true;
        });
        // failed is read only after join, which orders it after the audio thread's write.
        while (!finished)
            uiIdle();
        audio.join();
        // A last token idle, on this thread, once the audio thread has stopped.
        Idle();
        return !failed;
    }

    // The host's meter display polls about 30 times a second, as a real host's would (the
    // stereo correlation reading closes its window on these polls); its idle comes twice as
    // often.
    const long pollFrames = std::max<long>(1, fSampleRate / 30);
    const long idleFrames = std::max<long>(1, fSampleRate / 60);
    // At 48000 Hz, a meter poll comes every 1600 frames and an idle every 800, that is every 50
    // and every 25 blocks of 32 frames. The counters restart at 0, so frames past the threshold in
    // the block that crosses it are not carried over.
    long sincePoll = 0;
    long sinceIdle = 0;
    std::vector<int32_t> meters(static_cast<std::size_t>(std::max(0, fInstance->GetNumMeters())));
    std::unique_ptr<bool[]> clips(new bool[meters.size() + 1]());
    for (long done = 0; done < frames;) {
        const long n = renderBlock(done);
        if (n == 0)
            return false;
        done += n;
        sinceIdle += n;
        if (sinceIdle >= idleFrames) {
            sinceIdle = 0;
            Idle();
        }
        sincePoll += n;
        if (sincePoll >= pollFrames) {
            sincePoll = 0;
            fInstance->GetMetersAndClipIndicators(meters.data(), clips.get());
        }
    }
    // A last idle answers tokens dispatched during the final blocks.
    Idle();
    return true;
}

void CDaeHostSession::PrintMeters(std::ostream& out)
{
    const int32_t n = std::max(0, fInstance->GetNumMeters());
    std::vector<int32_t> meters(static_cast<std::size_t>(n));
    std::unique_ptr<bool[]> clips(new bool[static_cast<std::size_t>(n) + 1]());
    fInstance->GetMetersAndClipIndicators(meters.data(), clips.get());
    for (int32_t m = 0; m < n; ++m) {
        DAEMeterInfo meter{};
        fInstance->GetMeterInfo(m, &meter);
        const int32_t host = meters[static_cast<std::size_t>(m)];
        // Meter values are scaled by 2 to the power of -31, so 1073741824 reads 0.5; -1 is shown
        // as full scale, 1.0.
        const double level = host == -1 ? 1.0 : host * 4.656612873077393e-10;
        out << meter.name << '\t' << host << '\t'
            << (clips[static_cast<std::size_t>(m)] ? "clip" : "-") << '\t' << std::fixed
            << std::setprecision(6) << level;
        // A level of 0 prints as minus infinity dBFS; 0.5 prints as -6.02.
        if (meter.type != 4)
            out << '\t' << std::setprecision(2)
                << (level > 0.0 ? 20.0 * std::log10(level) : -INFINITY) << " dBFS";
        out << std::defaultfloat << '\n';
    }
    bool clipped = false;
    fInstance->GetClipState(&clipped);
    out << "clip state\t" << (clipped ? "clipped" : "clear") << '\n';
}

void CDaeHostSession::PrintDelay(std::ostream& out)
{
    int32_t delay = 0;
    fInstance->GetDelaySamples(&delay);
    out << "delay\t" << delay << " samples\n";
}

void CDaeHostSession::PrintDspMemory(std::ostream& out)
{
    if (fDsp == nullptr) {
        out << "no DSP memory: '" << TypeIDText(fTypeInfo.typeID) << "' runs on the host computer\n";
        return;
    }
    fDsp->PrintMemory(out);
}

std::vector<unsigned char> CDaeHostSession::SaveChunk()
{
    int32_t size = 0;
    // The size comes from the instance and must cover at least a header; any failure gives an
    // empty vector.
    if (fInstance->GetChunkSize(kControlsChunkID, &size) != kDAENoError || size < kChunkHeaderSize)
        return {};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size), 0);
    const uint32_t id = kControlsChunkID;
    // The controls chunk's ID is written into the header before the instance fills in the rest.
    std::memcpy(bytes.data() + kChunkIDOffset, &id, sizeof id);
    if (fInstance->GetChunk(kControlsChunkID, AsChunk(bytes), size) != kDAENoError)
        return {};
    return bytes;
}

int32_t CDaeHostSession::RestoreChunk(std::vector<unsigned char>& chunk)
{
    if (chunk.size() < static_cast<std::size_t>(kChunkHeaderSize))
        return kDAEBadParam;
    const int32_t result =
        fInstance->SetChunk(kControlsChunkID, AsChunk(chunk), static_cast<int32_t>(chunk.size()));
    // Restoring may change controls and the view; the idle answers the tokens that follow.
    Idle();
    return result;
}

bool CDaeHostSession::CompareChunk(std::vector<unsigned char>& chunk)
{
    // Starts as equal, so a chunk shorter than a header counts as matching the active state.
    unsigned char equal = 1;
    if (chunk.size() >= static_cast<std::size_t>(kChunkHeaderSize))
        fInstance->CompareActiveChunk(AsChunk(chunk), &equal, static_cast<int32_t>(chunk.size()));
    return equal != 0;
}

bool CDaeHostSession::CompareChunk(std::vector<unsigned char>& chunk, int32_t* held, int32_t* restorable)
{
    *held = 0;
    *restorable = 0;
    // Both counts stay 0 for a chunk shorter than a header.
    if (chunk.size() < static_cast<std::size_t>(kChunkHeaderSize))
        return true;
    const uint32_t id = kControlsChunkID;
    // The caller's chunk gets the controls ID written into its header before it is counted and
    // compared.
    std::memcpy(chunk.data() + kChunkIDOffset, &id, sizeof id);
    fInstance->CountChunkControls(AsChunk(chunk), static_cast<int32_t>(chunk.size()), held, restorable);
    return CompareChunk(chunk);
}
