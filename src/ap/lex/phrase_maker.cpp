#include "ap/lex/phrase_maker.h"

#include "ap/lex/decimal.h"

#include <boost/spirit/include/classic_actions.hpp>
#include <boost/spirit/include/classic_epsilon.hpp>
#include <boost/spirit/include/classic_operators.hpp>
#include <boost/spirit/include/classic_parser.hpp>
#include <boost/spirit/include/classic_primitives.hpp>

namespace lex {

PhraseEntry PhraseMaker::Make(std::u16string_view pattern, std::int32_t weight, std::int32_t value)
{
    namespace spirit = boost::spirit::classic;
    using Cursor = const char16_t*;

    PhraseEntry phrase{{}, {}, weight, value};
    std::optional<std::uint32_t> gap;
    const auto setFirst = [&](Cursor first, Cursor last) { phrase.first = {first, last}; };
    // A gap opens its step as soon as it is read, so that a group which breaks off after its number leaves a
    // step without a word: such a phrase could never complete, and it is left out.
    const auto openStep = [&](Cursor, Cursor) { phrase.steps.push_back({*gap, {}}); };
    const auto setStepWord = [&](Cursor first, Cursor last) { phrase.steps.back().word = {first, last}; };
    const auto readGap = [&](Cursor first, Cursor last) {
        std::u16string_view digits(first, last);
        gap = TakeDecimal(digits);
    };
    const auto gapIsInRange = [&] { return gap.has_value(); };

    // Spirit's own number parsers would look 16-bit characters up in the 8-bit tables of <cctype>.
    const auto number = ((+spirit::range_p(u'0', u'9'))[readGap] >> spirit::eps_p(gapIsInRange))[openStep];
    const auto part = *~spirit::ch_p(u'(');
    spirit::parse(pattern.data(), pattern.data() + pattern.size(),
                  part[setFirst] >> *('(' >> number >> ')' >> part[setStepWord]));
    return phrase;
}

} // namespace lex
