#pragma once

#include <cstdint>

// The bytes at the end of an input, which the targets read and make-seeds writes. Every value is valid.
namespace fuzz {

struct PageOptions
{
    std::uint8_t converted; // when odd
    std::uint8_t charset;
    std::uint8_t confidence;
    std::uint8_t url;
    std::uint8_t cuts;
    std::uint8_t earlyVerdict; // how many bytes before the end a first verdict is asked for
};

struct MailOptions
{
    std::uint8_t confidence;
    std::uint8_t readSize;
};

struct ImageOptions
{
    std::uint8_t readSize;
};

struct OutlineOptions
{
    std::uint8_t width;
    std::uint8_t height;
    std::uint8_t dropLargeOutlines; // when odd
};

struct SqueezedOptions
{
    enum Layer : std::uint8_t
    {
        kFile,
        kBody,
        kRecords,
        kLayers,
    };

    std::uint8_t layer;
};

struct DatabaseOptions
{
    std::uint8_t file; // by its position in test::SampleDatabase
    std::uint8_t mail; // when odd, else a page: loading the other's dictionary too would halve the pace
    std::uint8_t confidence;
    std::uint8_t cuts;
};

} // namespace fuzz
