/*
 * Feeds small texts to the loaders of the organisation, share link and sums databases and checks
 * which records survive. The loaders share a tolerance for unfinished ends, where a partial record
 * is dropped and the earlier ones stay, but a missing file is an error.
 */
#include "ap/db/org_db.h"
#include "ap/db/share_links.h"
#include "ap/db/sums_db.h"
#include "ap/error.h"
#include "support/memory_file_system.h"
#include "support/thrown.h"

#include <gtest/gtest.h>

namespace ap {
namespace {

using test::MemoryFileSystem;
using test::Thrown;

std::string Describe(const std::string& file, std::uint64_t id)
{
    MemoryFileSystem files{{"orgs_db.txt", file}};
    const auto orgs = openOrgDB(files);
    OrgRecord record;
    const bool known = orgs->get(id, record);
    // kindOf() must agree with get(), also for an unknown id.
    EXPECT_EQ(orgs->kindOf(id), known ? std::optional(record.kind) : std::nullopt);
    if (!known)
        return "unknown";
    return std::to_string(record.id) + '|' + std::to_string(record.kind) + '|' + record.name + '|' +
           record.text2;
}

TEST(OrgDB, ReadsRecordsUpToTheFirstThatIsBroken)
{
    // A record is a line with id, kind and name, then a line of text, both trimmed. Kinds 8 and -1
    // become 6, while 7 is kept. A later record replaces an earlier one of the same id, unless its
    // second line is missing. An id that is no number ends the reading, so the valid 12 after it
    // stays unknown.
    const std::pair<const char*, const char*> cases[] = {
        {"\n12 3 Example Bank\r\n  Online banking \r\n", "12|3|Example Bank|Online banking"},
        {"12 7\n\n", "12|7||"},
        {"12 8 A\nb", "12|6|A|b"},
        {"12 -1 A\nb", "12|6|A|b"},
        {"12 0 Early\nb\n12 0 Late\nc\n", "12|0|Late|c"},
        {"12 1 Kept\nb\n12 1 Unfinished\n", "12|1|Kept|b"},
        {"word 1 A\nb\n12 1 A\nb\n", "unknown"},
    };
    for (const auto& [file, description] : cases)
        EXPECT_EQ(Describe(file, 12), description) << file;
    // Only the low 32 bits of the id count, so 2^32 + 12 finds 12.
    EXPECT_EQ(Describe("12 1 A\nb", (1ull << 32) + 12), "12|1|A|b");
}

TEST(ShareLinks, PairsUpWordsAndComparesExactly)
{
    // Any whitespace separates words, so a pair may span lines. The seventh word has no partner
    // and is dropped.
    MemoryFileSystem files{{"share_links.txt", "a.example /x a.example\n/y\r\n\tb.example /x odd.example"}};
    const auto links = openShareLinks(files);
    EXPECT_TRUE(links->contains("a.example", "/x"));
    EXPECT_TRUE(links->contains("a.example", "/y"));
    EXPECT_TRUE(links->contains("b.example", "/x"));
    EXPECT_FALSE(links->contains("b.example", "/y"));
    EXPECT_FALSE(links->contains("a.example", "/X"));
    EXPECT_FALSE(links->contains("A.EXAMPLE", "/x"));
    EXPECT_FALSE(links->contains("odd.example", "/x"));
}

TEST(SumsDB, KeepsTheLastWholeRecordOfEachKey)
{
    // A record is a key and four numbers. The second 7 replaces the first, and the third has only
    // three numbers, so it changes nothing.
    const SumsDB sums(std::make_shared<test::MemoryFile>("7 1 2 3 4\n-2 0.5 0 0 1e1 7 5 6 7 8\n7 9 9 9"));
    EXPECT_EQ(sums.records(), (SumsDB::Records{{-2, {0.5, 0, 0, 10}}, {7, {5, 6, 7, 8}}}));
}

TEST(TextDatabases, AnAbsentFileFailsTheLoad)
{
    MemoryFileSystem none;
    EXPECT_EQ(Thrown<Error>([&] { openOrgDB(none); }), "Failed to load orgs db - null file");
    EXPECT_EQ(Thrown<Error>([&] { openShareLinks(none); }), "null readable for tell");
    EXPECT_EQ(Thrown<Error>([] { return SumsDB(nullptr); }), "SumsDB: nulled readable interface");
}

} // namespace
} // namespace ap
