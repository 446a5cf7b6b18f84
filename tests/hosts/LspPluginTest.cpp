// A third-party VST 2.4 plug-in (Debian's lsp-plugins-vst) through zk-vst-host: the host must
// know plug-ins only through the binary interface. Skipped when the package is not installed.

#include "HostTestTools.h"
#include "TestSignal.h"
#include "WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

const char* const kEqualizer = "para-equalizer-x16-mono.so";

}  // namespace

TEST(LspPlugin, ListsAndProcessesTheParametricEqualizer)
{
    const std::string plugin = lspPlugin(kEqualizer);
    if (plugin.empty()) {
        GTEST_SKIP() << "lsp-plugins-vst is not installed";
    }
    const std::string out = outputPath("lsp-para-equalizer.wav");
    // The plug-in leaves some memory of its own allocated at exit; its leaks are not ours to
    // find, its memory errors still are.
    const std::string leaks = std::getenv("ASAN_OPTIONS") != nullptr ? std::getenv("ASAN_OPTIONS") : "";
    const CommandResult r = runCommand("ASAN_OPTIONS=" + quoteArg(leaks + (leaks.empty() ? "" : ":") + "detect_leaks=0") + " " +
                                       quoteArg(ZK_VST_HOST) + " " + quoteArg(plugin) +
                                       " --list --set 2=0.5 --signal noise --level -12 --seconds 0.5 --rate 48000"
                                       " --block 256 --vary-blocks --out " + quoteArg(out));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("entry: VSTPluginMain\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("inputs: 1\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("outputs: 1\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("canReplacing"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("parameters: 0\n"), std::string::npos) << r.output;
    // Parameter 2 is the output gain; 0.5 reads -30.02 dB.
    EXPECT_NE(r.output.find("    2  \"g_out\"                  0.500000  \"-30.02\"     \"dB\""), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("render: 24000 frames at 48000 Hz, 1 -> 1 channels"), std::string::npos) << r.output;

    AudioBuffer output;
    std::string error;
    ASSERT_TRUE(WavFile::read(out, output, error)) << error;
    ASSERT_EQ(output.channelCount(), 1u);
    ASSERT_EQ(output.frames(), 24000u);
    const AudioBuffer input = TestSignal::generate("noise", 1, 48000, 0.5, 0.0, -12.0);
    double energyIn = 0.0;
    double energyOut = 0.0;
    for (size_t i = 0; i < output.frames(); ++i) {
        ASSERT_TRUE(std::isfinite(output.channels[0][i]));
        energyIn += input.channels[0][i] * input.channels[0][i];
        energyOut += output.channels[0][i] * output.channels[0][i];
    }
    EXPECT_NEAR(10.0 * std::log10(energyOut / energyIn), -30.02, 0.1);
}
