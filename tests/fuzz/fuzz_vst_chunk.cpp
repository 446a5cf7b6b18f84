// Gives a freshly created effect the input as its stored state (effSetChunk, as a host reloading
// a session), in a buffer of exactly the input's size. A chunk the effect refuses (answer 0)
// must leave every value as it was; one it takes must read back as a chunk that, given again,
// is taken and reads back the same. Then a block runs on the state.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "AEffect.h"
#include "VstOpcodes.h"
#include "VstPluginEntry.h"

namespace {

intptr_t HostCallback(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    switch (opcode) {
    case hostop::version: return 2400;
    case hostop::getSampleRate: return 44100;
    case hostop::getBlockSize: return 256;
    default: return 0;
    }
}

std::vector<float> Values(AEffect* e)
{
    std::vector<float> v(static_cast<size_t>(e->numParams));
    for (int32_t i = 0; i < e->numParams; ++i)
        v[static_cast<size_t>(i)] = e->getParameter(e, i);
    return v;
}

bool SameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), sizeof(float) * a.size()) == 0;
}

std::vector<unsigned char> GetChunk(AEffect* e)
{
    void* data = nullptr;
    const intptr_t size = e->dispatcher(e, effop::getChunk, 0, 0, &data, 0.0f);
    if (size <= 0 || data == nullptr)
        abort();
    return {static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AEffect* e = VSTPluginMain(HostCallback);
    if (e == nullptr)
        return 0;
    // A state of the instance's own before the restore: links off, a few values apart.
    for (int32_t i = 0; i < e->numParams; i += 3)
        e->setParameter(e, i, static_cast<float>(i % 7) / 7.0f);
    const std::vector<float> before = Values(e);

    std::vector<unsigned char> chunk(data, data + size);
    const intptr_t taken = e->dispatcher(e, effop::setChunk, static_cast<int32_t>(size % 2),
                                         static_cast<intptr_t>(size), size > 0 ? chunk.data() : nullptr, 0.0f);
    if (taken == 0) {
        if (!SameBits(Values(e), before))
            abort();
    } else {
        const std::vector<float> restored = Values(e);
        std::vector<unsigned char> again = GetChunk(e);
        if (e->dispatcher(e, effop::setChunk, 0, static_cast<intptr_t>(again.size()), again.data(), 0.0f) != 1 ||
            !SameBits(Values(e), restored) || GetChunk(e) != again)
            abort();
    }

    e->dispatcher(e, effop::mainsChanged, 0, 1, nullptr, 0.0f);
    std::vector<float> buffer(4 * 256, 0.25f);
    float* in[2] = {buffer.data(), buffer.data() + 256};
    float* out[2] = {buffer.data() + 512, buffer.data() + 768};
    e->processReplacing(e, in, out, 256);
    e->dispatcher(e, effop::close, 0, 0, nullptr, 0.0f);
    return 0;
}
