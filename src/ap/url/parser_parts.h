#pragma once

#include <boost/spirit/include/classic_primitives.hpp>

#include <string_view>

// What the Spirit Classic grammars of this folder are built from.
namespace ap::url {

// Spirit's own character classes follow the process's locale, and its character sets allocate.
template <class Predicate>
struct CharIf : boost::spirit::classic::char_parser<CharIf<Predicate>>
{
    explicit CharIf(Predicate predicate) : test(predicate) {}

    Predicate test;
};

template <bool (*Predicate)(char)>
auto CharOfClass()
{
    return CharIf([](char c) { return Predicate(c); });
}

template <char... Excluded>
auto CharExcept()
{
    return CharIf([](char c) { return ((c != Excluded) && ...); });
}

// The action that keeps the text matched.
inline auto Assign(std::string_view& target)
{
    return [&target](const char* first, const char* last) { target = {first, last}; };
}

} // namespace ap::url
