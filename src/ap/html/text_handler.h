#pragma once

#include <string_view>

namespace ap {

// Receives the text that a reader of the page would see. How it is cut into calls means nothing.
class TextHandlerI
{
public:
    virtual void addText(std::u16string_view text) = 0;
    // No word continues across the end of a block.
    virtual void endBlock() = 0;
    virtual ~TextHandlerI() = default;

    void addChar(char16_t ch) { addText({&ch, 1}); }
};

} // namespace ap
