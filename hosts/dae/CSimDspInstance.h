#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "DAEPlugInInterface.h"

// The simulated DSP side of one MultiShell instance: the instance's four memory blocks, kept
// as the genus declares them, and the DSP program that renders audio from them.
//
// The program reads the words of block 0 as the memory contract defines them, turning the
// 24-bit words back into coefficients (word / (0.125 x 8388607)), gains (word / (0.25 x
// 8388607)) and meter coefficients (word / 8388607), and runs in double precision the same
// stages in the same order as the engine does on the host computer: input gain, zero-stuffing
// and interpolation sets while the host rate is below 64 kHz, the fifteen EQ sets (set 0 as
// the inverted listen filter while the listen flag is 1), in the stereo variant mid/side with
// the Mono-Maker sets and the width, output gains, balance and correlation, solo copy. Filter
// states live in block 1 (four 64-bit words per set: x1, x2, y1, y2, as doubles), so the
// plug-in's clearing of block 1 resets them. Block 2 holds the meter accumulators as 48-bit
// values in the form the plug-in reads them back: levels x 2^45, balance x 2^47, correlation
// x 2^46, window sums x 2^31 and the window's sample count in bits 24 to 46. The output
// leaves two host samples late, the DSP's pipeline that the reported delay accounts for. A
// section whose coefficients changed since the last render keeps its state unless the
// transient that state would start passes a bound relative to the level of its input (it is
// then cleared): coefficients switched fast cannot drive the output beyond bounds.
//
// Every move is checked against the blocks before a word is touched; a move that does not
// fit is refused whole. Moves (the host's main thread) and renders (an audio thread of the
// host's) may come from two threads: each move and each rendered block is whole.
class CSimDspInstance : public IDAEDSPMemory {
public:
    struct LoggedMove {
        int32_t moveType;
        int32_t block;
        int32_t address;
        int32_t count;
    };

    CSimDspInstance(const DAEGenusInfo& genus, bool stereo, int32_t sampleRate);
    virtual ~CSimDspInstance();

    int32_t GetNumBlocks() override;
    int32_t GetBlockWords(int32_t block) override;
    int32_t GetBlockWordBytes(int32_t block) override;
    int32_t MoveWords(const DAEMemoryMove& move) override;

    bool IsStereo() const { return fStereo; }
    bool Oversampling() const { return fSampleRate < 64000; }
    // Whether the blocks hold every word the layout needs at this rate; a message if not.
    bool CheckLayout(std::string& error) const;
    // frames of audio, one buffer per channel; false (and silence) when the layout does not
    // fit the blocks.
    bool Render(const float* const* inputs, float* const* outputs, int32_t frames);

    // Words as stored (0 outside a block).
    int32_t Word32(int32_t block, int32_t index) const;
    int64_t Word64(int32_t block, int32_t index) const;
    void Poke32(int32_t block, int32_t index, int32_t value);
    // Every block, one word a line: block and word index, hexadecimal, and the value as a
    // fraction (block 0 and 3: word / 8388607; block 2: value x 2^-47; block 1: the state).
    void PrintMemory(std::ostream& out) const;

    // The moves since the last ClearMoves, oldest first. A long run (the meter reads of every
    // poll) keeps only its latest moves, at least kLoggedMoves and at most twice as many, so
    // that memory stays flat however long it renders.
    static constexpr std::size_t kLoggedMoves = 4096;
    const std::vector<LoggedMove>& Moves() const { return fMoves; }
    void ClearMoves() { fMoves.clear(); }

private:
    struct Block {
        int32_t number = -1;
        int32_t wordBytes = 4;
        std::vector<int32_t> words32;
        std::vector<int64_t> words64;
        int32_t Size() const
        {
            return static_cast<int32_t>(wordBytes == 8 ? words64.size() : words32.size());
        }
    };

    Block* FindBlock(int32_t number);
    const Block* FindBlock(int32_t number) const;
    bool Fits(const Block* block, int32_t address, int32_t count, int32_t wordBytes) const;
    int32_t NeededWords(int32_t block) const;
    void RenderMono(const float* input, float* output, int32_t frames);
    void RenderStereo(const float* const* inputs, float* const* outputs, int32_t frames);

    bool fStereo;
    int32_t fSampleRate;
    std::vector<Block> fBlocks;
    std::vector<LoggedMove> fMoves;
    std::mutex fLock;
    double fPipeline[2][2] = {{0.0, 0.0}, {0.0, 0.0}};
    // What the last render ran with: block 0's words, and the level of each section's input
    // (by its state's place in block 1), the largest held and let fall slowly.
    std::vector<int32_t> fRanWords;
    std::vector<double> fLevels;
};
