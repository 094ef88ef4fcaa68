#pragma once

#include <cstddef>
#include <cstdint>

// The file in which the updater delivers the databases. Every number is little-endian.
//
//     file    = SqueezedFileHeader, packed body, anything
//     body    = the tokens of the scrambled records
//     records = { SqueezedFileRecord, name, data }
//
// A token opens with flag bits, which come from 16-bit words, lowest bit first. The body opens with a flag
// word, and the next one stands wherever the input has got to when the last bit of a word is taken.
//
//     1        B            a literal
//     0 0 h l  B            a short match of length 2h + l + 2, at the distance 256 - B
//     0 1      B0 B1 [B2]   a long match at the distance 8192 - ((B1 >> 3) * 256 + B0). Its length is
//                           (B1 & 7) + 2; where those bits are 0 it is B2 + 1, or B2 is a mark.
namespace anti_phishing_facade::squeezed {

constexpr std::uint32_t kFileMagic = 0x455A5153;   // "SQZE"
constexpr std::uint32_t kRecordMagic = 0x454C4946; // "FILE"
constexpr std::uint32_t kVersion = 1;

// Every byte of the records is combined with it by exclusive-or.
constexpr std::uint8_t kScrambleByte = 0xA7;

struct SqueezedFileHeader
{
    std::uint32_t magic;
    std::uint32_t version;
    std::uint32_t reserved;
    std::uint32_t unpackedSize;
    std::uint32_t packedSize;
    std::uint32_t packedCrc32;
};

struct SqueezedFileRecord
{
    std::uint32_t magic;
    std::uint32_t dataSize;
    std::uint32_t nameLength;
};

constexpr unsigned kFlagWordBits = 16;

constexpr std::size_t kMinMatchLength = 2;
constexpr std::size_t kMaxShortLength = 5;
constexpr std::size_t kMaxShortDistance = 256;

constexpr unsigned kLongLengthBits = 3;
constexpr unsigned kLongLengthMask = (1U << kLongLengthBits) - 1;
constexpr std::size_t kMaxLongLength = 256;
constexpr std::size_t kMaxLongDistance = 8192;

constexpr std::uint8_t kEndMark = 0;
constexpr std::uint8_t kEmptyMark = 1; // a token that copies nothing

// What each token takes of the body, its flag bits included.
constexpr unsigned kLiteralBits = 1 + 8;
constexpr unsigned kShortMatchBits = 4 + 8;
constexpr unsigned kLongMatchBits = 2 + 16;
constexpr unsigned kExtendedMatchBits = 2 + 24;

} // namespace anti_phishing_facade::squeezed
