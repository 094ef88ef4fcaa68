/*
 * Classifies a tag name by packing its letters into one number, which a switch compares with keys
 * of the known names.
 */
#include "ap/html/element.h"

#include "ap/ascii.h"

#include <cstdint>

namespace ap {
namespace {

// The length of "object", "iframe" and "script"; at 8 bits a character, such names fit the 64-bit
// key.
constexpr std::size_t kLongestName = 6;

// A short name as one number, to switch on. Anything but a letter becomes a mark that no listed name has.
constexpr std::uint64_t Key(std::u16string_view name) noexcept
{
    std::uint64_t key = 0;
    // Setting bit 0x20 lowers a letter, so "IMG" and "img" both give 0x696D67. No character adds a
    // zero byte, so short names of different lengths have different keys, and only the empty name
    // gives 0.
    for (const char16_t ch : name)
        key = key << 8 | (IsAsciiLetter(ch) ? ch | 0x20 : u'?');
    return key;
}

} // namespace

Element ElementNamed(std::u16string_view name) noexcept
{
    if (name.size() > kLongestName)
        return Element::Other;

    switch (Key(name)) {
    case Key(u"a"):
        return Element::Anchor;
    case Key(u"area"):
        return Element::Area;
    case Key(u"embed"):
    case Key(u"object"):
        return Element::Embedded;
    case Key(u"form"):
        return Element::Form;
    case Key(u"b"):
    case Key(u"i"):
    case Key(u"s"):
    case Key(u"u"):
    case Key(u"span"):
    case Key(u"font"):
    case Key(u"sub"):
        return Element::Formatting;
    case Key(u"frame"):
    case Key(u"iframe"):
        return Element::Frame;
    case Key(u"img"):
        return Element::Image;
    case Key(u"input"):
        return Element::Input;
    case Key(u"link"):
        return Element::Link;
    case Key(u"meta"):
        return Element::Meta;
    case Key(u"script"):
        return Element::Script;
    case Key(u"style"):
        return Element::Style;
    default:
        return Element::Other;
    }
}

} // namespace ap
