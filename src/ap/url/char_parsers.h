#pragma once

#include <boost/spirit/include/classic_primitives.hpp>

// Character classes for Spirit Classic, whose own follow the process's locale or allocate.
namespace ap::url {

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

} // namespace ap::url
