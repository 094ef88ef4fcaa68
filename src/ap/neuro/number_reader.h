#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>
#include <vector>

namespace ap {

// Reads the words of a text file as decimal numbers, whatever the process's locale.
//
// One thread at a time.
class NumberReader
{
public:
    // `owner` opens the error texts and must outlive the reader.
    NumberReader(std::istream& stream, std::string_view owner);

    // These throw std::runtime_error at the end of the file and at a word that is no number.
    std::uint32_t ReadCount();
    std::vector<double> ReadValues(std::uint32_t count);

    // False where the others throw.
    bool TryRead(std::int32_t& number);

private:
    template <class Number>
    Number Read();

    std::istream& m_stream;
    std::string_view m_owner;
};

} // namespace ap
