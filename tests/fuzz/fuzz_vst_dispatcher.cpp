// Drives a freshly created effect through its binary interface with a sequence of calls read
// from the input: dispatcher requests with any opcode, index, value and option, parameter
// sets and gets, and blocks in single and double precision. The host keeps its side of the
// interface (buffers as large as each request says), everything else is the fuzzer's.
#include <cstdint>
#include <cstring>
#include <vector>

#include "AEffect.h"
#include "VstMeterRequest.h"
#include "VstOpcodes.h"
#include "VstPluginEntry.h"

namespace {

intptr_t HostCallback(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    switch (opcode) {
    case hostop::version: return 2400;
    case hostop::getSampleRate: return 44100;
    case hostop::getBlockSize: return 512;
    default: return 0;
    }
}

class Reader {
public:
    Reader(const uint8_t* d, size_t n) : data(d), size(n) {}
    bool empty() const { return pos >= size; }
    template <typename T>
    T take()
    {
        T v{};
        const size_t n = size - pos < sizeof v ? size - pos : sizeof v;
        std::memcpy(&v, data + pos, n);
        pos += n;
        return v;
    }

private:
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
};

constexpr size_t kTextRoom = 512;      // more than any text request needs
constexpr int32_t kLongestBlock = 3000;  // longer than the announced block size

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AEffect* e = VSTPluginMain(HostCallback);
    if (e == nullptr)
        return 0;
    Reader in(data, size);
    std::vector<float> fbuf(4 * kLongestBlock);
    std::vector<double> dbuf(4 * kLongestBlock);
    std::vector<char> text(kTextRoom);
    for (int step = 0; step < 64 && !in.empty(); ++step) {
        const uint8_t kind = in.take<uint8_t>();
        switch (kind % 4) {
        case 0: {
            int32_t opcode = in.take<int32_t>() % 90;
            const int32_t index = in.take<int32_t>();
            intptr_t value = in.take<intptr_t>();
            const float opt = in.take<float>();
            // The text the request carries (program name, canDo, string2parameter), terminated.
            const uint8_t length = in.take<uint8_t>();
            std::memset(text.data(), 0, text.size());
            for (uint8_t i = 0; i < length && i < kTextRoom - 1; ++i)
                text[i] = static_cast<char>(in.take<uint8_t>());
            void* ptr = text.data();
            // Requests whose pointer must be something else than a text room, as the host
            // would pass it.
            if (opcode == effop::close || opcode == effop::editOpen || opcode == effop::processEvents ||
                opcode == effop::setSpeakerArrangement || opcode == effop::getSpeakerArrangement ||
                opcode == effop::offlineNotify || opcode == effop::offlinePrepare || opcode == effop::offlineRun ||
                opcode == effop::processVarIo || opcode == effop::shellGetNextPlugin)
                opcode = effop::getVstVersion;
            // The effect allocates what the announced block size asks for; keep it to sizes a
            // host announces, so that the fuzzer's memory limit is not what it finds.
            if (opcode == effop::setBlockSize && (value < -1 || value > 65536))
                value = 65536;
            if (opcode == effop::setChunk && (value < 0 || value > static_cast<intptr_t>(kTextRoom)))
                value = static_cast<intptr_t>(kTextRoom);
            if (opcode == effop::vendorSpecific && index == kMeterRequest &&
                (value < 0 || value > static_cast<intptr_t>(kTextRoom / sizeof(float))))
                value = static_cast<intptr_t>(kTextRoom / sizeof(float));
            e->dispatcher(e, opcode, index, value, ptr, opt);
            break;
        }
        case 1:
            e->setParameter(e, in.take<int32_t>() % 128, in.take<float>());
            break;
        case 2:
            (void)e->getParameter(e, in.take<int32_t>() % 128);
            break;
        default: {
            int32_t frames = in.take<int32_t>() % kLongestBlock;
            const bool dual = (in.take<uint8_t>() & 1) != 0;
            const int channels = e->numInputs > e->numOutputs ? e->numInputs : e->numOutputs;
            if (channels > 2 || frames < -1)
                frames = -1;
            float* fin[2] = {fbuf.data(), fbuf.data() + kLongestBlock};
            float* fout[2] = {fbuf.data() + 2 * kLongestBlock, fbuf.data() + 3 * kLongestBlock};
            double* din[2] = {dbuf.data(), dbuf.data() + kLongestBlock};
            double* dout[2] = {dbuf.data() + 2 * kLongestBlock, dbuf.data() + 3 * kLongestBlock};
            const float sample = in.take<float>();
            for (int32_t i = 0; i < kLongestBlock; ++i) {
                fbuf[static_cast<size_t>(i)] = sample;
                dbuf[static_cast<size_t>(i)] = sample;
            }
            if (dual)
                e->processDoubleReplacing(e, din, dout, frames);
            else
                e->processReplacing(e, fin, fout, frames);
            break;
        }
        }
    }
    e->dispatcher(e, effop::close, 0, 0, nullptr, 0.0f);
    return 0;
}
