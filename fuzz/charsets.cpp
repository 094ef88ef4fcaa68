/*
 * Lists the names of ICU's converters once, and turns a chunked page in a given charset into UTF-8
 * text with the streaming converter.
 */
#include "charsets.h"

#include "anti_phishing_facade/sessions/page_converter.h"

#include <unicode/ucnv.h>

namespace fuzz {
namespace {

std::vector<std::string> ListCharsets()
{
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < ucnv_countAvailable(); ++i) {
        // ICU ignores punctuation when it looks a name up, so this reaches the converters with options too.
        std::string name = ucnv_getAvailableName(i);
        std::erase(name, ',');
        names.push_back(name);
    }
    return names;
}

} // namespace

const std::vector<std::string>& Charsets()
{
    // Built on the first call and kept, so the reference stays valid until the program ends.
    static const std::vector<std::string> kNames = ListCharsets();
    return kNames;
}

std::string ConvertPage(const std::string& charset, const Chunks& page)
{
    std::string text;
    const anti_phishing_facade::PageConverter::Sink sink = [&](const uxa::ByteRange& piece) {
        text += piece.view();
        return uxa::kOk;
    };
    anti_phishing_facade::PageConverter converter(charset.c_str());
    for (const auto& chunk : page)
        converter.ConvertChunkToUtf8(uxa::ByteRange::Of(View(chunk)), sink);
    // Must follow the last chunk, so that what the converter still holds back reaches the text.
    converter.Flush(sink);
    return text;
}

} // namespace fuzz
