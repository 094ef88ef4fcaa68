#include "bench/corpus.h"

#include "bench/generator.h"
#include "bench/peer_parser.h"
#include "common/files.h"
#include "uxa/rtl/checked_result.h"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>

namespace bench {
namespace {

// libxml2 reads nothing that follows the closing tag.
std::string WithoutClosingTag(std::string page)
{
    const std::size_t lowerCase = page.rfind("</html");
    const std::size_t size = lowerCase != std::string::npos ? lowerCase : page.rfind("</HTML");
    return CutPage(std::move(page), size);
}

// Links and words are put into markup as they stand.
bool IsPlain(const std::string& text)
{
    return text.find_first_of("<>\"") == std::string::npos;
}

void Add(Corpus& corpus, std::string page, const std::string& name)
{
    PageContent content;
    if (!ExtractContent(page, content)) {
        std::cerr << "Left out, since libxml2 does not read it to its end: " << name << '\n';
        return;
    }
    corpus.pages.push_back(std::move(page));
    std::ranges::copy_if(content.links, std::back_inserter(corpus.links), IsPlain);
    std::istringstream text(content.text);
    std::copy_if(std::istream_iterator<std::string>(text), {}, std::back_inserter(corpus.words), IsPlain);
}

} // namespace

Corpus Corpus::Read(const std::filesystem::path& folder)
{
    Corpus corpus;
    for (const auto& path :
         std::set<std::filesystem::path>(std::filesystem::directory_iterator(folder), {})) {
        if (is_regular_file(path))
            Add(corpus, WithoutClosingTag(tools::Input::File(path).ReadRest()), path);
    }
    uxa::Require(!corpus.links.empty() && !corpus.words.empty(),
                 "the folder holds no pages with links and text");
    return corpus;
}

Corpus Corpus::MakeUp()
{
    constexpr std::size_t kPages = 40;
    constexpr std::size_t kLargestPage = 250'000;
    Generator generator;
    Corpus corpus;
    for (std::size_t count = 0; count < kPages; ++count)
        Add(corpus, generator.Page(generator.Below(kLargestPage)), "a made-up page");
    return corpus;
}

std::string CutPage(std::string page, std::size_t size)
{
    if (size < page.size())
        page.resize(std::min(size, page.rfind('<', size)));
    // That may still be inside a comment, an attribute, a style, or a script's own comment or string. A quote
    // in a regular expression even keeps the module inside a script beyond its closing tag.
    return page + "-->\n</script>*/</script>\"</script>'</script></style>";
}

} // namespace bench
