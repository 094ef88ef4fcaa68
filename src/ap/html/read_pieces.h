#pragma once

#include "ap/db/readable_file.h"

#include <array>
#include <string_view>

namespace ap {

// Hands the rest of the file to the sink as std::string_view pieces.
template <class Sink>
void ReadPieces(ReadableFileI& file, Sink sink)
{
    constexpr std::size_t kPieceSize = 10240;
    std::array<char, kPieceSize> piece;
    for (std::int64_t count = 0; (count = file.file_read(piece.data(), piece.size())) > 0;)
        sink(std::string_view(piece.data(), static_cast<std::size_t>(count)));
}

} // namespace ap
