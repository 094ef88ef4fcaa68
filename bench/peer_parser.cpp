/*
 * Runs libxml2's push parser over a page in the same chunks that the module gets, with callbacks
 * in place of a document tree. ParseWithPeer does nothing with what it meets, which leaves the
 * bare cost of parsing. ExtractContent collects links and text from it. Both report whether the
 * page was read to its end.
 */
#include "bench/peer_parser.h"

#include "bench/chunks.h"
#include "uxa/rtl/checked_result.h"

#include <libxml/HTMLparser.h>

#include <memory>

namespace bench {
namespace {

// An attribute without a value comes as a null pointer.
std::string_view View(const xmlChar* text)
{
    return text ? reinterpret_cast<const char*>(text) : "";
}

htmlSAXHandler EmptyCallbacks()
{
    htmlSAXHandler callbacks{};
    callbacks.startElement = [](void*, const xmlChar*, const xmlChar**) {};
    callbacks.endElement = [](void*, const xmlChar*) {};
    callbacks.characters = [](void*, const xmlChar*, int) {};
    // Scripts and styles arrive here. It stays empty in ExtractContent too, which keeps code out
    // of the text.
    callbacks.cdataBlock = callbacks.characters;
    callbacks.comment = callbacks.endElement;
    return callbacks;
}

bool Parse(std::string_view page, htmlSAXHandler callbacks, void* context)
{
    const std::unique_ptr<htmlParserCtxt, decltype(&htmlFreeParserCtxt)> parser(
        htmlCreatePushParserCtxt(&callbacks, context, nullptr, 0, nullptr, XML_CHAR_ENCODING_UTF8),
        htmlFreeParserCtxt);
    uxa::Require(parser != nullptr, "libxml2 made no parser");
    // The module is not asked to convert or to report anything either.
    htmlCtxtUseOptions(parser.get(), HTML_PARSE_IGNORE_ENC | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);

    // The results only tell of faults in the markup, which real pages are full of.
    ForEachChunk(page, [&](std::string_view chunk) {
        htmlParseChunk(parser.get(), chunk.data(), static_cast<int>(chunk.size()), 0);
    });
    // Ends the document, so that input still held back gets parsed.
    htmlParseChunk(parser.get(), nullptr, 0, /*terminate=*/1);
    // Fewer bytes consumed than given means that the parser stopped early.
    return xmlByteConsumed(parser.get()) == std::ssize(page);
}

} // namespace

bool ParseWithPeer(std::string_view page)
{
    return Parse(page, EmptyCallbacks(), nullptr);
}

bool ExtractContent(std::string_view page, PageContent& content)
{
    htmlSAXHandler callbacks = EmptyCallbacks();
    callbacks.startElement = [](void* context, const xmlChar*, const xmlChar** attribute) {
        // Names and values alternate.
        for (; attribute && attribute[0]; attribute += 2) {
            const std::string_view name = View(attribute[0]);
            const std::string_view value = View(attribute[1]);
            if ((name == "href" || name == "src") &&
                (value.starts_with("http://") || value.starts_with("https://")))
                static_cast<PageContent*>(context)->links.emplace_back(value);
        }
    };
    callbacks.characters = [](void* context, const xmlChar* text, int size) {
        // The text has no terminating zero, hence the size. The space keeps words on either side
        // of a tag apart.
        static_cast<PageContent*>(context)->text.append(reinterpret_cast<const char*>(text), size) += ' ';
    };
    return Parse(page, callbacks, &content);
}

} // namespace bench
