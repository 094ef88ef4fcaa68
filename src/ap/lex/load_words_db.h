#pragma once

#include "ap/db/file_system.h"
#include "ap/lex/words_db.h"

#include <string_view>

namespace lex {

enum class Dictionary
{
    Mail,
    Web,
};

constexpr std::string_view DictionaryFileName(Dictionary dictionary) noexcept
{
    return dictionary == Dictionary::Mail ? "lex_db_w" : "wlex_db_w";
}

// The file is UTF-32BE text with a word or phrase pattern, a weight and a value on each line. It ends at the
// first blank line. A number that cannot be read is taken from the line before.
WordsDB LoadWordsDB(ap::FileSystemI& fileSystem, Dictionary dictionary);

} // namespace lex
