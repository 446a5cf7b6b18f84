/*
 * Maps a plug-in's unique ID to the names and kinds of its meters in order, returning
 * function-local static lists so the references stay valid for the whole run.
 */
#include "MeterNames.h"

#include "AEffect.h"

const std::vector<MeterName>& meterNames(int32_t uniqueId)
{
    using K = MeterName::Kind;
    static const std::vector<MeterName> mono = {{"input", K::level}, {"output", K::level}};
    static const std::vector<MeterName> stereo = {
        {"input L", K::level},     {"input R", K::level},  {"output mid", K::level},
        {"output side", K::level}, {"output L", K::level}, {"output R", K::level},
        {"balance", K::balance},   {"correlation", K::correlation}};
    static const std::vector<MeterName> none;
    // An ID that matches neither code gets the shared empty list.
    if (uniqueId == vstFourCC("zkt1"))
        return mono;
    if (uniqueId == vstFourCC("zkt2"))
        return stereo;
    return none;
}
