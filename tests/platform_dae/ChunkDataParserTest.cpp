// Reading and writing the data part of a controls chunk, and the wrapping lookup.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ChunkDataParser.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Appends an entry the way a writer lays it out: prefix and name, NUL, padding (0xEE) to a
// multiple of 4 from the data start, then the value bytes.
void Entry(Bytes& data, const std::string& field, const Bytes& value)
{
    // Padding is counted from the vector's start, mark included. For example, after the 4-byte
    // mark, "f_abcd" and its NUL end at 11, so one 0xEE byte brings the value to 12.
    data.insert(data.end(), field.begin(), field.end());
    data.push_back(0);
    while (data.size() % 4 != 0)
        data.push_back(0xEE);
    data.insert(data.end(), value.begin(), value.end());
}

Bytes Mark()
{
    // Data must begin with these four bytes. A different mark yields no entries.
    return {1, 1, 1, 1};
}

ChunkDataParser Parsed(const Bytes& data)
{
    ChunkDataParser parser;
    parser.Parse(data.data(), static_cast<int32_t>(data.size()));
    return parser;
}

} // namespace

TEST(ChunkDataParser, ReadsEveryTypeBigEndian)
{
    Bytes data = Mark();
    Entry(data, "f_abcd", {0x3F, 0xC0, 0x00, 0x00});
    Entry(data, "s_wxyz", {0xFF, 0xFE, 0xEE, 0xEE});
    Entry(data, "d_q", {0x3F, 0xF8, 0, 0, 0, 0, 0, 0});
    Entry(data, "l_longername", {0x80, 0x00, 0x00, 0x01});
    // Size trace: 4 + (7 + 1 + 4) + (7 + 1 + 4) + (4 + 8) + (13 + 3 + 4) = 60. "d_q" plus its NUL
    // is already aligned, so it gets no padding.
    ASSERT_EQ(data.size(), 60u);

    ChunkDataParser parser = Parsed(data);
    ASSERT_EQ(parser.GetEntries().size(), 4u);
    // 3F C0 00 00 is 1.5f and 3F F8 00 ... is 1.5, both big-endian. The short reads FF FE as -2,
    // and 80 00 00 01 is INT32_MIN + 1.
    EXPECT_EQ(parser.Find("abcd", ChunkDataParser::kFloat)->floatValue, 1.5f);
    EXPECT_EQ(parser.Find("wxyz", ChunkDataParser::kShort)->shortValue, -2);
    EXPECT_EQ(parser.Find("q", ChunkDataParser::kDouble)->doubleValue, 1.5);
    EXPECT_EQ(parser.Find("longername", ChunkDataParser::kLong)->longValue, INT32_MIN + 1);
    EXPECT_EQ(parser.Find("abcd", ChunkDataParser::kDouble), nullptr); // another type
    EXPECT_EQ(parser.Find("abc", ChunkDataParser::kFloat), nullptr);   // names match whole
}

TEST(ChunkDataParser, LookupWrapsAndStartsAfterTheLastFound)
{
    Bytes data = Mark();
    Entry(data, "l_aaaa", {0, 0, 0, 1});
    Entry(data, "l_bbbb", {0, 0, 0, 2});
    Entry(data, "l_aaaa", {0, 0, 0, 3});
    ChunkDataParser parser = Parsed(data);
    // Trace: "bbbb" is found at entry 1. The next "aaaa" lookup starts after entry 1 and finds
    // entry 2 (value 3). The one after that starts past the end, wraps, and finds entry 0 (value
    // 1).
    EXPECT_EQ(parser.Find("bbbb", ChunkDataParser::kLong)->longValue, 2);
    EXPECT_EQ(parser.Find("aaaa", ChunkDataParser::kLong)->longValue, 3);
    EXPECT_EQ(parser.Find("aaaa", ChunkDataParser::kLong)->longValue, 1); // wrapped
    EXPECT_EQ(parser.Find("bbbb", ChunkDataParser::kLong)->longValue, 2);
    EXPECT_EQ(parser.Find("cccc", ChunkDataParser::kLong), nullptr);
}

TEST(ChunkDataParser, MalformedDataReadsOnlyWhatIsWhole)
{
    Bytes good = Mark();
    Entry(good, "l_good", {0, 0, 0, 7});

    // Unknown prefix with no value: skipped, the next entry is read normally.
    Bytes unknown = Mark();
    Entry(unknown, "x_good", {});
    Entry(unknown, "l_next", {0, 0, 0, 8});

    // A name field of 300 characters is cut at 255; reading goes on from there.
    Bytes longName = Mark();
    Entry(longName, std::string(300, 'x'), {});
    Entry(longName, "l_good", {0, 0, 0, 9});

    Bytes noNul = good;
    const std::string tail = "l_tail_without_nul";
    noNul.insert(noNul.end(), tail.begin(), tail.end());

    Bytes cutValue = good;
    // "d_cut_" ends at offset 24 with only 4 of a double's 8 bytes, so this entry is dropped and
    // the good one before it stays.
    Entry(cutValue, "d_cut_", {0x3F, 0xF0, 0, 0});

    Bytes otherMark = good;
    // Changes only the last mark byte, which rejects the whole block.
    otherMark[3] = 2;

    const struct {
        const char* what;
        Bytes data;
        std::vector<std::string> names;
    } cases[] = {
        {"good", good, {"good"}},
        {"unknown prefix", unknown, {"next"}},
        {"long name", longName, {"good"}},
        {"name without NUL", noNul, {"good"}},
        {"value past the end", cutValue, {"good"}},
        {"other mark", otherMark, {}},
        {"mark only", Mark(), {}},
        {"short", Bytes{1, 1, 1}, {}},
        {"empty", Bytes{}, {}},
    };
    for (const auto& c : cases) {
        ChunkDataParser parser = Parsed(c.data);
        std::vector<std::string> names;
        for (const auto& e : parser.GetEntries())
            names.push_back(e.name);
        EXPECT_EQ(names, c.names) << c.what;
    }
    ChunkDataParser parser;
    // A null pointer with a positive length yields no entries.
    parser.Parse(nullptr, 100);
    EXPECT_TRUE(parser.GetEntries().empty());
}

TEST(ChunkDataParser, WriterLayoutLeavesPaddingAlone)
{
    ChunkDataParser writer;
    writer.AddLong("eqOn", 1);
    writer.AddDouble("abcdefg", 0.0);
    // 4 for the mark. "l_eqOn" is 6 + 1 NUL + 1 pad + 4 bytes = 12. "d_abcdefg" is 9 + 1 + 2 + 8 =
    // 20.
    ASSERT_EQ(writer.GetDataSize(), 4 + 12 + 20);
    // The buffer is prefilled with 0xEE, so the expected bytes show that the writer leaves padding
    // untouched.
    Bytes data(static_cast<std::size_t>(writer.GetDataSize()), 0xEE);
    writer.Write(data.data());
    const Bytes expected = {1,   1, 1,    1,    'l', '_', 'e', 'q', 'O', 'n', 0,   0xEE,
                            0,   0, 0,    1,    'd', '_', 'a', 'b', 'c', 'd', 'e', 'f',
                            'g', 0, 0xEE, 0xEE, 0,   0,   0,   0,   0,   0,   0,   0};
    EXPECT_EQ(data, expected);

    // Written data reads back to the same entries.
    ChunkDataParser parser = Parsed(data);
    EXPECT_EQ(parser.Find("eqOn", ChunkDataParser::kLong)->longValue, 1);
    EXPECT_EQ(parser.Find("abcdefg", ChunkDataParser::kDouble)->doubleValue, 0.0);
}
