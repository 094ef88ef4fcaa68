#include "ap/url/url_keys.h"

#include "ap/ascii.h"

#include <algorithm>

namespace ap::url {
namespace {

constexpr std::string_view kStaticExtensions[] = {".gif", ".png", ".svg", ".jpg", ".swf", ".jpeg"};
constexpr std::size_t kOrdinaryDots = 3;

bool StartsWithEscape(std::string_view text)
{
    return text.size() >= 3 && text[0] == '%' && IsAsciiHexDigit(text[1]) && IsAsciiHexDigit(text[2]);
}

int HexDigitValue(char digit)
{
    return IsAsciiDigit(digit) ? digit - '0' : ToAsciiLower(digit) - 'a' + 10;
}

char* AppendUnescaped(std::string_view text, char* out)
{
    while (!text.empty()) {
        if (StartsWithEscape(text)) {
            *out++ = static_cast<char>(HexDigitValue(text[1]) * 16 + HexDigitValue(text[2]));
            text.remove_prefix(3);
        } else {
            const std::size_t run = std::min(text.find('%', 1), text.size());
            out += text.copy(out, run);
            text.remove_prefix(run);
        }
    }
    return out;
}

} // namespace

char* KeyStorage::Reserve(std::size_t size)
{
    if (size <= m_inline.size())
        return m_inline.data();
    m_heap = std::make_unique<char[]>(size);
    return m_heap.get();
}

UrlKeys NormalizeUrlForDb(KeyStorage& storage, const ParsedUrl& url)
{
    const std::string_view beforeHost(url.authority.data(), url.host.data());
    const std::string_view afterHost(url.host.data() + url.host.size(), url.rest.data() + url.rest.size());
    const std::size_t capacity = url.authority.size() + url.rest.size() + 2;
    char* const key1 = storage.Reserve(2 * capacity);
    char* const key2 = key1 + capacity;

    // No escape straddles a bound of the host, since a delimiter stands at each.
    key1[0] = '/';
    char* const hostStart = AppendUnescaped(beforeHost, key1 + 1);
    char* const hostEnd = AppendUnescaped(url.host, hostStart);
    char* const last = AppendUnescaped(afterHost, hostEnd);
    *last = '/';
    const std::size_t size = last + 1 - key1;

    std::transform(key1, key1 + size, key1, [](char c) { return ToAsciiLower(c); });
    std::transform(key1, key1 + size, key2, [](char c) { return IsAsciiAlnum(c) ? c : '.'; });
    return {{key1, size},
            {key2, size},
            static_cast<std::size_t>(hostStart - key1),
            static_cast<std::size_t>(hostEnd - key1)};
}

bool HasStaticFileExtension(const UrlKeys& keys)
{
    const std::string_view afterHost = keys.key1.substr(keys.hostEnd, keys.key1.size() - keys.hostEnd - 1);
    return std::any_of(std::begin(kStaticExtensions), std::end(kStaticExtensions),
                       [&](std::string_view extension) { return afterHost.ends_with(extension); });
}

float GarbageScore(const UrlKeys& keys)
{
    std::string_view host = keys.key1.substr(keys.hostStart, keys.hostEnd - keys.hostStart);
    if (host.starts_with("www"))
        host.remove_prefix(3);
    if (host.empty())
        return 0;

    std::size_t dots = 0;
    std::size_t transitions = 0;
    bool inDigits = IsAsciiDigit(host.front());
    for (const char c : host.substr(1)) {
        dots += c == '.';
        if (IsAsciiDigit(c) != inDigits && c != '.' && c != '-') {
            ++transitions;
            inDigits = !inDigits;
        }
    }
    return static_cast<float>(transitions + (dots > kOrdinaryDots ? dots - kOrdinaryDots : 0));
}

} // namespace ap::url
