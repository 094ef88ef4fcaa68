#include "anti_phishing_facade/squeezed/unsqueeze.h"
#include "packing/squeezer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace anti_phishing_facade {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::optional<std::string> Decode(const Bytes& body, std::size_t limit)
{
    const auto output = Unsqueeze(body, limit);
    if (!output)
        return std::nullopt;
    return std::string(output->begin(), output->end());
}

Bytes Encode(const std::string& text)
{
    const std::string body = packing::Squeeze(text);
    return {body.begin(), body.end()};
}

std::string Noise(std::size_t size, unsigned alphabet)
{
    std::minstd_rand random(alphabet);
    std::string text(size, '\0');
    for (char& byte : text)
        byte = static_cast<char>(random() % alphabet);
    return text;
}

// Written out by hand, so that the squeezer and the decoder cannot agree on a mistake.
const struct
{
    std::string text;
    Bytes body;
} kPinned[] = {
    // clang-format off
    {"",                       {0x02, 0x00, 0, 0, 0}},
    {"ABC",                    {0x17, 0x00, 'A', 'B', 'C', 0, 0, 0}},
    // Short matches: 1 | 0 0 1 1 | 0 1, and 1 1 1 | 0 0 0 1 | 0 1.
    {"xxxxxx",                 {0x59, 0x00, 'x', 0xFF, 0, 0, 0}},
    {"abcabc",                 {0x47, 0x01, 'a', 'b', 'c', 0xFD, 0, 0, 0}},
    // Long matches, the length in the second byte and in a third.
    {"abababababa",            {0x2B, 0x00, 'a', 'b', 0xFE, 0xFF, 0, 0, 0}},
    {std::string(257, 'z'),    {0x15, 0x00, 'z', 0xFF, 0xF8, 0xFF, 0, 0, 0}},
    // The next flag word comes before the byte of the literal that took the last bit,
    {"abcdefghijklmnopq",      {0xFF, 0xFF, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n',
                                'o', 0x05, 0x00, 'p', 'q', 0, 0, 0}},
    // in the middle of a match's bits,
    {"abcdefghijklmnabcd",     {0xFF, 0x3F, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n',
                                0x09, 0x00, 0xF2, 0, 0, 0}},
    // and even when no further bit is needed.
    {"abcdefghijklmn",         {0xFF, 0xBF, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n',
                                0x00, 0x00, 0, 0, 0}},
    // clang-format on
};

TEST(Unsqueeze, DecoderAndSqueezerMatchBodiesWrittenByHand)
{
    for (const auto& [text, body] : kPinned) {
        EXPECT_EQ(Decode(body, text.size()), text);
        EXPECT_EQ(Encode(text), body) << text;
    }
}

TEST(Unsqueeze, TheEmptyTokenCopiesNothingWhateverItsDistance)
{
    EXPECT_EQ(Decode({0x2D, 0x00, 'a', 0, 0, 1, 'b', 0, 0, 0}, 9), "ab");
}

TEST(Unsqueeze, NeverLeavesItsBuffers)
{
    for (const auto& [text, body] : kPinned) {
        for (Bytes cut = body; !cut.empty();) {
            cut.pop_back();
            EXPECT_EQ(Decode(Bytes(cut), text.size()), std::nullopt) << text << " cut to " << cut.size();
        }
        if (!text.empty()) {
            EXPECT_EQ(Decode(body, text.size() - 1), std::nullopt) << text;
        }
    }
    // A short and a long match that begin one byte before the output.
    EXPECT_EQ(Decode({0x59, 0x00, 'x', 0xFE, 0, 0, 0}, 99), std::nullopt);
    EXPECT_EQ(Decode({0x2B, 0x00, 'a', 'b', 0xFD, 0xFF, 0, 0, 0}, 99), std::nullopt);
}

TEST(Squeeze, RoundTripsAndCompresses)
{
    const auto twice = [](const std::string& text) { return text + text; };
    const struct
    {
        const char* name;
        std::string text;
        std::size_t maxPercent;
    } rows[] = {
        {"noise", Noise(50'000, 256), 113},
        {"four letters", Noise(50'000, 4), 45},
        {"the densest body", std::string(300'000, '\0'), 2},
        {"the last short distance", "abc" + Noise(253, 256) + "abc", 115},
        {"the first long distance", "abc" + Noise(254, 256) + "abc", 115},
        {"the last long distance", twice(Noise(8192, 256)), 58},
        {"out of reach", twice(Noise(8193, 256)), 113},
    };
    for (const auto& [name, text, maxPercent] : rows) {
        const Bytes body = Encode(text);
        EXPECT_TRUE(Decode(body, text.size()) == text) << name;
        EXPECT_LE(body.size() * 100, text.size() * maxPercent) << name;
        EXPECT_LE(text.size(), MaxUnsqueezedSize(static_cast<std::uint32_t>(body.size()))) << name;
    }
}

} // namespace
} // namespace anti_phishing_facade
