#include "ap/neuro/number_reader.h"

#include "ap/ascii.h"

#include <istream>
#include <locale>
#include <stdexcept>
#include <string>

namespace ap {
namespace {

// Extraction stops at the first foreign character, so on its own it would take "1,5" for 1.
template <class Number>
bool ExtractWord(std::istream& stream, Number& number)
{
    return stream >> number && (stream.eof() || IsAsciiSpace(stream.peek()));
}

} // namespace

NumberReader::NumberReader(std::istream& stream, std::string_view owner) : m_stream(stream), m_owner(owner)
{
    m_stream.imbue(std::locale::classic());
}

template <class Number>
Number NumberReader::Read()
{
    if (!(m_stream >> std::ws).good())
        throw std::runtime_error(std::string(m_owner) + ": unexpected end of file");

    Number number{};
    if (!ExtractWord(m_stream, number))
        throw std::runtime_error(std::string(m_owner) + ": invalid number");
    return number;
}

std::uint32_t NumberReader::ReadCount()
{
    return Read<std::uint32_t>();
}

std::vector<double> NumberReader::ReadValues(std::uint32_t count)
{
    // Nothing is reserved: a damaged count must not cost more memory than the file holds.
    std::vector<double> values;
    while (values.size() < count)
        values.push_back(Read<double>());
    values.shrink_to_fit();
    return values;
}

bool NumberReader::TryRead(std::int32_t& number)
{
    return ExtractWord(m_stream, number);
}

} // namespace ap
