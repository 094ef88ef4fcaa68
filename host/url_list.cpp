/*
 * Reads a list of phishing and trusted entries and finds the one that applies to a URL. Entries
 * and URLs both pass through Locate, which reduces them to host, path and query, so that different
 * spellings of an address meet in the same key. Scheme, user name, port and fragment do not count.
 * A bare host covers all its pages and subdomains, any other entry a single page. Find tries the
 * keys from the most exact to the most general and stops at the first hit.
 */
#include "host/url_list.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>

namespace host {
namespace {

constexpr auto kNone = std::string_view::npos;

// A URL in its reduced form. The host is in lower case and has no port; the query keeps its
// question mark, or is empty.
struct Address
{
    std::string host;
    std::string path; // starts with a slash
    std::string query;
    bool bareHost = false;
};

bool IsBlank(char c)
{
    // Without the cast, bytes above 0x7F would be negative where char is signed, and would pass
    // for blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

bool IsAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsUnreserved(char c)
{
    return IsAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

// Removes and returns the text before `end`, or all of it.
std::string_view TakeUpTo(std::string_view& text, std::size_t end)
{
    // A failed find passes npos, which takes everything.
    const std::string_view taken = text.substr(0, end);
    text.remove_prefix(taken.size());
    return taken;
}

void SkipBlanks(std::string_view& text)
{
    TakeUpTo(text, std::ranges::find_if_not(text, IsBlank) - text.begin());
}

// Empty at the end of the line and at a comment.
std::string_view TakeWord(std::string_view& line)
{
    SkipBlanks(line);
    // A "#" opens a comment only where a word would begin. Inside a word it belongs to the URL,
    // and Tidy cuts it off as a fragment.
    return line.starts_with('#') ? "" : TakeUpTo(line, std::ranges::find_if(line, IsBlank) - line.begin());
}

// Decodes the escapes that mean the same as their characters.
std::string Unescape(std::string_view text)
{
    std::string plain;
    while (!text.empty()) {
        unsigned char value = 0;
        const char* at = text.data();
        // Both digits must be hexadecimal, and the character must have no special meaning: "%41"
        // becomes "A", while "%2F" and "%4g" stay. Each escape is decoded once, so "%252e" stays
        // as it is and does not turn into a dot.
        const bool needless = text.size() >= 3 && *at == '%' &&
                              std::from_chars(at + 1, at + 3, value, 16).ptr == at + 3 &&
                              IsUnreserved(static_cast<char>(value));
        plain += needless ? static_cast<char>(value) : *at;
        text.remove_prefix(needless ? 3 : 1);
    }
    return plain;
}

// Browsers drop blanks around a URL and line breaks and tabs inside it, and take a backslash for a slash.
std::string Tidy(std::string_view url)
{
    SkipBlanks(url);
    while (!url.empty() && IsBlank(url.back()))
        url.remove_suffix(1);
    std::string tidy(url.substr(0, url.find('#')));
    std::erase_if(tidy, [](char c) { return c == '\t' || c == '\n' || c == '\r'; });
    std::ranges::replace(tidy, '\\', '/');
    return tidy;
}

// Empty without one. A name with a dot before the colon is a host.
std::string TakeScheme(std::string_view& url)
{
    const auto end = std::ranges::find_if_not(url, [](char c) { return IsAlnum(c) || c == '+' || c == '-'; });
    if (end == url.end() || *end != ':')
        return {};
    return Lower(std::string(TakeUpTo(url, end - url.begin() + 1)));
}

std::string HostOf(std::string_view authority)
{
    if (const auto at = authority.rfind('@'); at != kNone)
        authority.remove_prefix(at + 1);
    // The colons inside a bracketed address are not the port's. In "[::1]:80" the search starts at
    // the bracket at 4 and finds the colon at 5.
    const auto port = authority.find(':', authority.starts_with('[') ? authority.find(']') : 0);
    std::string host = Lower(Unescape(authority.substr(0, port)));
    // "bank.example." names the same host as "bank.example".
    if (host.ends_with('.'))
        host.pop_back();
    return host;
}

std::string WithoutDotSegments(std::string_view path)
{
    std::string resolved;
    while (!path.empty()) {
        // Each segment carries its leading slash, which the erase below relies on. "/a/b/../c" is
        // read as "/a", "/b", "/..", "/c" and gives "/a/c". A "/.." at the root has nothing to
        // remove and is dropped.
        const std::string_view segment = TakeUpTo(path, path.find('/', 1));
        if (segment == "/.." && !resolved.empty())
            resolved.erase(resolved.rfind('/'));
        // A dot segment at the end names a folder and so leaves a slash: "/a/b/.." gives "/a/".
        if (segment != "/." && segment != "/..")
            resolved += segment;
        else if (path.empty())
            resolved += '/';
    }
    return resolved.empty() ? "/" : resolved;
}

// Nothing for a URL that opens no host, such as "javascript://bank.example/".
std::optional<Address> Locate(std::string_view url)
{
    // `rest` and the pieces taken from it point into `tidy`, which must outlive them. The Address
    // holds copies.
    const std::string tidy = Tidy(url);
    std::string_view rest = tidy;
    const std::string scheme = TakeScheme(rest);
    if (!scheme.empty() && scheme != "http:" && scheme != "https:" && scheme != "ftp:")
        return std::nullopt;

    // Any number of slashes will do, even none, so "http:/bank.example" and "bank.example" have
    // the same host.
    TakeUpTo(rest, rest.find_first_not_of('/'));
    Address address;
    address.host = HostOf(TakeUpTo(rest, rest.find_first_of("/?")));
    address.bareHost = scheme.empty() && rest.empty();
    // Escapes are decoded first, so that "%2e%2e" is resolved like "..". An empty path becomes
    // "/".
    address.path = WithoutDotSegments(Unescape(TakeUpTo(rest, rest.find('?'))));
    address.query = Unescape(rest);
    return address;
}

// Refuses what would never match, such as a wildcard. Bytes above ASCII are parts of international names.
bool IsHost(std::string_view host)
{
    // What stands between the brackets is not examined.
    if (host.starts_with('['))
        return host.ends_with(']');
    return !host.empty() && !host.starts_with('.') && std::ranges::all_of(host, [](char c) {
        return IsUnreserved(c) || static_cast<unsigned char>(c) >= 0x80;
    });
}

std::string Quoted(std::string_view word)
{
    return '"' + std::string(word) + '"';
}

} // namespace

UrlList::UrlList(std::string_view text)
{
    for (int number = 1; !text.empty(); ++number) {
        // One bad line makes the whole list fail; the number, counted from 1, tells which. Empty
        // lines and comments count too.
        try {
            AddLine(TakeUpTo(text, text.find('\n')));
        } catch (const std::runtime_error& error) {
            throw std::runtime_error("line " + std::to_string(number) + ": " + error.what());
        }
        // Drops the line break. A carriage return before it is a blank to TakeWord, so both kinds
        // of line ends work.
        TakeUpTo(text, 1);
    }
}

void UrlList::AddLine(std::string_view line)
{
    const std::string_view kind = TakeWord(line);
    if (kind.empty())
        return;
    if (kind != "phishing" && kind != "trusted")
        throw std::runtime_error(Quoted(kind) + R"( is neither "phishing" nor "trusted")");
    const std::string_view entry = TakeWord(line);
    if (entry.empty())
        throw std::runtime_error("the entry is missing");
    if (const std::string_view extra = TakeWord(line); !extra.empty())
        throw std::runtime_error(Quoted(extra) + " follows the entry");
    const auto address = Locate(entry);
    if (!address || !IsHost(address->host))
        throw std::runtime_error(Quoted(entry) + " is neither a web URL nor a host");

    Listing& listing =
        m_entries[address->bareHost ? address->host : address->host + address->path + address->query];
    // Phishing wins if a key is listed as both, in whichever order the lines come.
    if (listing != Listing::Phishing)
        listing = kind == "phishing" ? Listing::Phishing : Listing::Trusted;
}

Listing UrlList::Find(std::string_view url) const
{
    const auto address = m_entries.empty() ? std::nullopt : Locate(url);
    if (!address)
        return Listing::Unlisted;

    const std::string page = address->host + address->path;
    Listing listing = address->query.empty() ? Listing::Unlisted : FindKey(page + address->query);
    if (listing == Listing::Unlisted)
        listing = FindKey(page);
    // Drops one label at a time from the left. As the longer name comes first, a trusted
    // "shop.bank.example" prevails over a phishing "bank.example".
    for (std::string_view host = address->host; listing == Listing::Unlisted && !host.empty();) {
        listing = FindKey(host);
        TakeUpTo(host, host.find('.'));
        TakeUpTo(host, 1);
    }
    return listing;
}

Listing UrlList::FindKey(std::string_view key) const
{
    const auto entry = m_entries.find(key);
    return entry == m_entries.end() ? Listing::Unlisted : entry->second;
}

} // namespace host
