/*
 * Makes up words, links, pages and pictures from one stream of random numbers. Page and Url pick a
 * form and pass it to Fill, which replaces its placeholders by calling Word, Token, Url or Prose.
 * Each draw moves the stream on, so an additional call or a changed order alters whatever the same
 * generator makes afterwards.
 */
#include "bench/generator.h"

#include "uxa/rtl/checked_result.h"

#include <gd.h>
#include <gdfontl.h>

#include <memory>
#include <vector>

namespace bench {
namespace {

constexpr std::string_view kOnsets[] = {"b", "br", "c", "ch", "d", "f", "g",  "gr", "h", "k",  "l",
                                        "m", "n",  "p", "pl", "r", "s", "sh", "st", "t", "tr", "v"};
constexpr std::string_view kRhymes[] = {"a", "an", "ar", "e", "el", "en", "er", "et",
                                        "i", "in", "is", "o", "on", "or", "u",  "um"};
// Repeated entries are drawn more often: "the" fills 3 of the 16 places, "of" fills 2.
constexpr std::string_view kCommonWords[] = {"the", "the", "the",  "of",   "of",  "and",  "to",   "in",
                                             "a",   "is",  "that", "with", "for", "said", "café", "it’s"};

// The forms that Fill takes.
constexpr std::string_view kUrls[] = {
    "https://www.%w.com/%w/%w-%w-%w-%w.html",
    "https://%w.org/wiki/%w_%w",
    "https://static.%w.net/images/%t/%w.jpg",
    "http://www.%w.co.uk/%w/%w?utm_source=%w&id=%t",
};
constexpr std::string_view kHead = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                                   "<title>%w %w %w</title>\n<link rel=\"stylesheet\" href=\"%u\">\n"
                                   "</head>\n<body>\n";
constexpr std::string_view kBlocks[] = {
    "  <p>%p<a href=\"%u\">%w %w</a> &amp; <em>%w</em>&nbsp;%w.</p>\n",
    "  <div class=\"%w %w-%w\" data-id=\"%t\">\n    <h2>%w %w %w</h2>\n    <p>%p</p>\n  </div>\n",
    "  <ul class=\"%w\">\n    <li><a href=\"/%w/%w\">%w</a></li>\n    <li><a href=\"%u\">%w</a></li>\n  "
    "</ul>\n",
    "  <img src=\"%u\" alt=\"%w %w\" width=\"640\" height=\"480\">\n  <!-- %w %w -->\n",
    "  <script>\n    var %w = {id: '%t', text: '%p'};\n    for (i = 0; i < 9; ++i) %w('%u', i);\n  "
    "</script>\n",
    "  <style>\n    .%w > .%w { margin: 0 auto; color: #334; background: url(%u); }\n  </style>\n",
    "  <form action=\"/%w\"><input name=\"%w\" type=\"text\"><input type=\"submit\" value=\"%w\"></form>\n",
};

} // namespace

// Each syllable is 2 to 4 letters long, so a count of 2 gives 4 to 8 letters. The two draws stand
// in separate statements, which fixes their order.
std::string Generator::Syllables(std::size_t count)
{
    std::string syllables;
    for (; count != 0; --count) {
        syllables += OneOf(kOnsets);
        syllables += OneOf(kRhymes);
    }
    return syllables;
}

std::string Generator::Token(std::size_t size)
{
    constexpr std::string_view kCharacters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string token;
    while (token.size() < size)
        token += OneOf(kCharacters);
    return token;
}

// The URL forms hold no %u or %p themselves, so Fill and Url call each other to a depth of one.
std::string Generator::Url()
{
    return Fill(OneOf(kUrls));
}

std::string Generator::Prose(std::size_t size)
{
    constexpr std::size_t kSentenceWords = 12;
    std::string prose;
    while (prose.size() < size) {
        // Half of the words come from the short list, the others from the large vocabulary. One
        // word in 12 on average ends a sentence.
        prose += Below(2) == 0 ? std::string(OneOf(kCommonWords)) : Word();
        prose += Below(kSentenceWords) == 0 ? ". " : " ";
    }
    return prose;
}

// Adds whole blocks until the size is reached, so even a size of 0 gives the head.
std::string Generator::Page(std::size_t size)
{
    std::string page = Fill(kHead);
    while (page.size() < size)
        page += Fill(OneOf(kBlocks));
    return page;
}

std::string Generator::Picture(int side)
{
    // The side must be at least 5: the shapes' width and height are drawn below side / 5, and
    // Below cannot take 0.
    constexpr int kShapes = 40;
    constexpr int kLineHeight = 20;
    const auto below = [this](int limit) { return static_cast<int>(Below(limit)); };

    const std::unique_ptr<gdImage, decltype(&gdImageDestroy)> image(gdImageCreateTrueColor(side, side),
                                                                    gdImageDestroy);
    uxa::Require(image != nullptr, "cannot draw a picture");
    // A true-colour image starts out black.
    gdImageFilledRectangle(image.get(), 0, 0, side, side, gdTrueColor(255, 255, 255));
    for (int y = 0; y < side; y += kLineHeight) {
        // About as many characters as fit in the width. Prose may run over, and gd clips the rest.
        // The string is not const because gd takes a pointer to mutable characters.
        std::string line = Prose(side / gdFontGetLarge()->w);
        gdImageString(image.get(), gdFontGetLarge(), 0, y, reinterpret_cast<unsigned char*>(line.data()), 0);
    }
    for (int shape = 0; shape < kShapes; ++shape) {
        // Braces evaluate their values from left to right, unlike the arguments of a function, so
        // the four draws have a fixed order.
        const gdRect box{below(side), below(side), below(side / 5), below(side / 5)};
        gdImageFilledEllipse(image.get(), box.x, box.y, box.width, box.height, below(1 << 24));
    }

    int size = 0;
    // gd allocates the encoded picture itself, so it has to be released with gdFree.
    const std::unique_ptr<void, decltype(&gdFree)> png(gdImagePngPtr(image.get(), &size), gdFree);
    uxa::Require(png != nullptr, "cannot encode a picture");
    // The size is passed along because a PNG contains zero bytes.
    return {static_cast<const char*>(png.get()), static_cast<std::size_t>(size)};
}

// As in a real language, each doubling of the vocabulary accounts for the same share of a text, and the rarer
// words are the longer ones.
std::string Generator::Word()
{
    constexpr std::size_t kVocabularyBits = 16;
    // Built once, at the first call, from a generator of its own. The caller's stream is not
    // touched, so its output does not depend on who asked for a word first.
    static const std::vector<std::string> vocabulary = [] {
        Generator generator;
        std::vector<std::string> words;
        for (std::size_t rank = 0; rank < 1 << kVocabularyBits; ++rank)
            words.push_back(generator.Syllables(rank < 100 ? 1 : rank < 10'000 ? 2 : 3));
        return words;
    }();
    // The inner draw, 0 to 15, picks a limit from 2 to 65,536, and the outer one a rank below it.
    // A draw of 3 gives a limit of 16 and thus ranks 0 to 15. Rank 0 is within each limit and
    // makes up about one word in 16.
    return vocabulary[Below(std::size_t{2} << Below(kVocabularyBits))];
}

// %w stands for a word, %t for a token, %u for a URL and %p for a few sentences.
std::string Generator::Fill(std::string_view form)
{
    constexpr std::size_t kTokenSize = 12;
    constexpr std::size_t kProseSize = 200;
    std::string filled;
    // The letter after a percent sign is consumed together with it. A form must therefore not end
    // in a percent sign, and cannot show one as text.
    for (auto ch = form.begin(); ch != form.end(); ++ch) {
        if (*ch != '%')
            filled += *ch;
        else if (*++ch == 'w')
            filled += Word();
        else if (*ch == 't')
            filled += Token(kTokenSize);
        else
            filled += *ch == 'u' ? Url() : Prose(kProseSize);
    }
    return filled;
}

} // namespace bench
