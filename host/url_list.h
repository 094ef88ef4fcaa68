#pragma once

#include <map>
#include <string>
#include <string_view>

namespace host {

enum class Listing
{
    Unlisted,
    Trusted,
    Phishing,
};

// What the URL filter or the cloud knows, one entry a line:
//
//     phishing bad.example                 # this host and every host below it
//     phishing http://files.example/login  # this page, with any query unless the entry has one
//     trusted  files.example
//
// The most specific entry decides, and of two equal ones "phishing". A URL is read as a browser would open
// it: its scheme, user information, port and fragment and the case of its host make no difference.
//
// It never changes, so any thread may call.
class UrlList
{
public:
    UrlList() = default;
    // A bad line throws std::runtime_error, as in "line 3: the entry is missing".
    explicit UrlList(std::string_view text);

    // Takes a URL or a bare host.
    Listing Find(std::string_view url) const;

private:
    void AddLine(std::string_view line);
    Listing FindKey(std::string_view key) const;

    // The key is a host, or a host with a path and perhaps a query.
    std::map<std::string, Listing, std::less<>> m_entries;
};

} // namespace host
