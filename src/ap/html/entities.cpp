/*
 * Translates the text of a character reference into one UTF-16 unit. Names are found by binary
 * search in a sorted table, while text that starts with "#" is read as a decimal number. No table
 * entry has the code 0, so 0 can stand for an unknown reference.
 */
#include "ap/html/entities.h"

#include "ap/ascii.h"
#include "ap/lex/decimal.h"

#include <algorithm>

namespace ap {
namespace {

// The name stands without "&" and ";", and its case counts: "Eta" is 919 but "eta" is 951.
struct Entity
{
    std::u16string_view name;
    char16_t code;
};

// Sorted by code unit, which puts capitals before small letters: "ETH" comes before "Eacute", and
// "Zeta" before "aacute". A new entry must keep this order, or the binary search could miss names;
// the assertion below stops the build in that case.
constexpr Entity kEntities[] = {
    {u"AElig", 198},   {u"Aacute", 193},   {u"Acirc", 194},   {u"Agrave", 192},  {u"Alpha", 913},
    {u"Aring", 197},   {u"Atilde", 195},   {u"Auml", 196},    {u"Beta", 914},    {u"Ccedil", 199},
    {u"Chi", 935},     {u"Delta", 916},    {u"ETH", 208},     {u"Eacute", 201},  {u"Ecirc", 202},
    {u"Egrave", 200},  {u"Epsilon", 917},  {u"Eta", 919},     {u"Euml", 203},    {u"Gamma", 915},
    {u"Iacute", 205},  {u"Icirc", 206},    {u"Igrave", 204},  {u"Iota", 921},    {u"Iuml", 207},
    {u"Kappa", 922},   {u"Lambda", 923},   {u"Mu", 924},      {u"Ntilde", 209},  {u"Nu", 925},
    {u"OElig", 338},   {u"Oacute", 211},   {u"Ocirc", 212},   {u"Ograve", 210},  {u"Omega", 937},
    {u"Omicron", 927}, {u"Oslash", 216},   {u"Otilde", 213},  {u"Ouml", 214},    {u"Phi", 934},
    {u"Pi", 928},      {u"Psi", 936},      {u"Rho", 929},     {u"Scaron", 352},  {u"Sigma", 931},
    {u"THORN", 222},   {u"Tau", 932},      {u"Theta", 920},   {u"Uacute", 218},  {u"Ucirc", 219},
    {u"Ugrave", 217},  {u"Upsilon", 933},  {u"Uuml", 220},    {u"Xi", 926},      {u"Yacute", 221},
    {u"Yuml", 376},    {u"Zeta", 918},     {u"aacute", 225},  {u"acirc", 226},   {u"aelig", 230},
    {u"agrave", 224},  {u"alpha", 945},    {u"amp", 38},      {u"aring", 229},   {u"atilde", 227},
    {u"auml", 228},    {u"beta", 946},     {u"ccedil", 231},  {u"chi", 967},     {u"delta", 948},
    {u"eacute", 233},  {u"ecirc", 234},    {u"egrave", 232},  {u"epsilon", 949}, {u"eta", 951},
    {u"eth", 240},     {u"euml", 235},     {u"fnof", 402},    {u"gamma", 947},   {u"gt", 62},
    {u"iacute", 237},  {u"icirc", 238},    {u"igrave", 236},  {u"iota", 953},    {u"iuml", 239},
    {u"kappa", 954},   {u"lambda", 955},   {u"lt", 60},       {u"mu", 956},      {u"ntilde", 241},
    {u"nu", 957},      {u"oacute", 243},   {u"ocirc", 244},   {u"oelig", 339},   {u"ograve", 242},
    {u"omega", 969},   {u"omicron", 959},  {u"oslash", 248},  {u"otilde", 245},  {u"ouml", 246},
    {u"phi", 966},     {u"pi", 960},       {u"piv", 982},     {u"psi", 968},     {u"rho", 961},
    {u"scaron", 353},  {u"sigma", 963},    {u"sigmaf", 962},  {u"szlig", 223},   {u"tau", 964},
    {u"theta", 952},   {u"thetasym", 977}, {u"thorn", 254},   {u"uacute", 250},  {u"ucirc", 251},
    {u"ugrave", 249},  {u"upsih", 978},    {u"upsilon", 965}, {u"uuml", 252},    {u"xi", 958},
    {u"yacute", 253},  {u"yuml", 255},     {u"zeta", 950},
};
static_assert(std::ranges::is_sorted(kEntities, {}, &Entity::name));

char16_t LookupNumber(std::u16string_view digits) noexcept
{
    // The number must use up the text: "65" gives "A", but "65x" leaves an "x" behind and gives 0.
    // "48" gives 0 too, as it stands for a digit and not a letter.
    const auto code = static_cast<char16_t>(lex::TakeDecimal(digits).value_or(0));
    return digits.empty() && IsAsciiLetter(code) ? code : 0;
}

} // namespace

char16_t LookupEntity(std::u16string_view text) noexcept
{
    if (text.starts_with(u'#'))
        return LookupNumber(text.substr(1));

    // The search yields the first name that is not less than the text, which may be the end or
    // another name: "am" arrives at "amp". Hence both checks.
    const Entity* found = std::ranges::lower_bound(kEntities, text, {}, &Entity::name);
    return found != std::end(kEntities) && found->name == text ? found->code : 0;
}

} // namespace ap
