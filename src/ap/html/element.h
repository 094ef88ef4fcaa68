#pragma once

#include <string_view>

namespace ap {

// The elements that the analysis treats apart from the rest.
enum class Element
{
    Other,
    Anchor,
    Area,
    // "embed" and "object"
    Embedded,
    Form,
    // "b", "i", "s", "u", "span", "font" and "sub"
    Formatting,
    // "frame" and "iframe"
    Frame,
    Image,
    Input,
    Link,
    Meta,
    Script,
    Style,
};

// The case of the name does not matter.
Element ElementNamed(std::u16string_view name) noexcept;

} // namespace ap
