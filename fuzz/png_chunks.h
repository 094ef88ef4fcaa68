#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A mutated PNG fails at a checksum or in its compressed pixels, so the image target's inputs are drafts.
namespace fuzz {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";

// In a draft, a chunk of this type holds the pixel data uncompressed.
constexpr std::string_view kRawPixelsChunk = "PIXL";

std::string BigEndian(std::uint32_t number);
std::string PngChunk(std::string_view type, std::string_view content);

// Compresses the raw pixels and repairs each chunk's checksum. What is no PNG stays as it is.
std::string FinishPng(std::string_view draft);

} // namespace fuzz
