#pragma once

#include <memory>

namespace lex {
class WordsDB;
}

namespace ap {

class HostsPathesDB;
class OrgDBI;
class UrlAnalyzer;

// The databases that a page or a mail is analysed against. None may be null.
struct CheckerContext
{
    std::shared_ptr<const UrlAnalyzer> urlAnalyzer;
    std::shared_ptr<const OrgDBI> orgDb;
    std::shared_ptr<const lex::WordsDB> lexemes;
    std::shared_ptr<const HostsPathesDB> shareLinks;
};

} // namespace ap
