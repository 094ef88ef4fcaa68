#pragma once

#include "ap/url/split_url.h"

#include <array>
#include <memory>
#include <string_view>

namespace ap::url {

// A URL from its authority on, unescaped, in lower case and between two slashes. Both keys have the same
// length and positions.
struct UrlKeys
{
    std::string_view key1; // with its real punctuation
    std::string_view key2; // with '.' for all but letters and digits
    std::size_t hostStart = 0;
    std::size_t hostEnd = 0;
};

// Room for the keys of one URL, which takes from the heap only for an unusually long one.
class KeyStorage
{
public:
    char* Reserve(std::size_t size);

private:
    std::array<char, 4096> m_inline;
    std::unique_ptr<char[]> m_heap;
};

// The keys refer into `storage`.
UrlKeys NormalizeUrlForDb(KeyStorage& storage, const ParsedUrl& url);

// Whether the URL ends with the extension of an image or a flash file.
bool HasStaticFileExtension(const UrlKeys& keys);

// How much the host looks machine-made: its changes between digits and letters, and its dots beyond the
// third.
float GarbageScore(const UrlKeys& keys);

} // namespace ap::url
