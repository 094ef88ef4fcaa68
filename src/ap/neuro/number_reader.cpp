#include "ap/neuro/number_reader.h"

#include "ap/ascii.h"

#include <istream>
#include <locale>
#include <stdexcept>
#include <string>

namespace ap {

NumberReader::NumberReader(std::istream& stream, std::string_view owner) : m_stream(stream), m_owner(owner)
{
    m_stream.imbue(std::locale::classic());
}

template <class Number>
Number NumberReader::Read()
{
    if (!(m_stream >> std::ws).good())
        throw std::runtime_error(std::string(m_owner) + ": unexpected end of file");

    // Extraction stops at the first foreign character, so on its own it would take "1,5" for 1.
    Number number{};
    if (!(m_stream >> number) || !(m_stream.eof() || IsAsciiSpace(static_cast<char>(m_stream.peek()))))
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

} // namespace ap
