/*
 * Checks the order in which MakeSimpleCheckFactory opens the files of a packed container, and
 * which failure it reports when two of them are damaged. RecordingContainer notes the first seek
 * of each copy, and Directory, which parses the container by hand, turns those positions back into
 * file names. For failures, each file gets a damage with a message of its own, applied before or
 * after packing, and the container is then resealed. The messages are first shown to be distinct,
 * since the pairs tell by message alone which file failed first.
 */
#include "ap/easy2/check_factory.h"
#include "support/memory_file_system.h"
#include "support/sample_database.h"
#include "support/scoped_settings.h"
#include "support/thrown.h"

#include <boost/crc.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace ap::easy2 {
namespace {

using test::SampleDatabase;
using Names = std::vector<std::string>;

// Builds the number lowest byte first, whatever the host's byte order: 34 12 in hexadecimal gives
// 0x1234. Going through unsigned char keeps bytes from 0x80 up from being sign-extended, and
// widening to Number before the shift leaves room for the upper bytes of a 64-bit value. Reading
// past the end throws, because of at().
template <class Number>
Number LittleEndianAt(std::string_view bytes, std::size_t at)
{
    Number number = 0;
    for (std::size_t i = 0; i < sizeof number; ++i)
        number |=
            static_cast<Number>(static_cast<Number>(static_cast<unsigned char>(bytes.at(at + i))) << 8 * i);
    return number;
}

// Shared by Directory, which reads the eight bytes there, and Failure, which overwrites the last
// of them.
constexpr std::size_t kDataPositionInRecord = 8;

// Both are offsets from the start of the container, so they can index its bytes directly.
struct Placed
{
    std::size_t record;
    std::size_t data;
};

// Read by hand from the container's layout, so that the reader under test has no say in it.
std::map<std::string, Placed> Directory(std::string_view container)
{
    constexpr std::size_t kCountAt = 11, kTableAt = 15, kNameLengthInRecord = 20, kNameInRecord = 22;
    const auto count = LittleEndianAt<std::uint32_t>(container, kCountAt);
    // Table entries count from the end of the table: with two files it ends at 15 + 4 * 2 = 23,
    // and an entry of 0 means a record at 23.
    const std::size_t tableEnd = kTableAt + 4 * std::size_t{count};
    std::map<std::string, Placed> files;
    for (std::size_t entry = 0; entry < count; ++entry) {
        const std::size_t record = tableEnd + LittleEndianAt<std::uint32_t>(container, kTableAt + 4 * entry);
        const auto nameLength = LittleEndianAt<std::uint16_t>(container, record + kNameLengthInRecord);
        files.emplace(
            container.substr(record + kNameInRecord, nameLength),
            Placed{record, LittleEndianAt<std::uint64_t>(container, record + kDataPositionInRecord)});
    }
    return files;
}

// With a container checksum that fits the changed bytes again.
std::string Resealed(std::string container)
{
    // The checksum takes bytes 7 to 10 and covers byte 11 onwards, so writing it does not change
    // what it covers. The container must have at least 11 bytes, or the subtraction below wraps
    // around.
    constexpr std::size_t kChecksumAt = 7, kCoveredFrom = 11;
    boost::crc_32_type crc;
    crc.process_bytes(container.data() + kCoveredFrom, container.size() - kCoveredFrom);
    const std::uint32_t checksum = crc.checksum();
    std::memcpy(container.data() + kChecksumAt, &checksum, sizeof checksum);
    return container;
}

// The container, noting where each copy of it first seeks. The container reads its directory on copies that
// go to a record first, and opens a file on a copy that goes straight to the file's data.
class RecordingContainer final : public test::MemoryFile
{
public:
    RecordingContainer(std::string bytes, std::shared_ptr<std::vector<std::int64_t>> firstSeeks)
        : MemoryFile(std::move(bytes)), m_firstSeeks(std::move(firstSeeks))
    {}

    std::int64_t file_seek(std::int64_t position) override
    {
        if (std::exchange(m_fresh, false))
            m_firstSeeks->push_back(position);
        return MemoryFile::file_seek(position);
    }

    std::shared_ptr<FileIO> clone() override
    {
        // The copy shares the list of seeks but needs its flag set again, as it would otherwise
        // inherit false from a container that has already sought.
        auto copy = std::make_shared<RecordingContainer>(*this);
        copy->m_fresh = true;
        return copy;
    }

private:
    std::shared_ptr<std::vector<std::int64_t>> m_firstSeeks;
    bool m_fresh = true;
};

class LoadOrder : public testing::Test
{
protected:
    // The files that a factory opened, in the order of opening.
    static Names Opened(const SampleDatabase& database, std::uint32_t flags)
    {
        const std::string container = database.Pack();
        const auto firstSeeks = std::make_shared<std::vector<std::int64_t>>();
        MakeSimpleCheckFactory(std::make_shared<RecordingContainer>(container, firstSeeks), flags);

        // Seeks to records find no entry here and are passed over below. Two files with the same
        // data position would overwrite each other, so each needs its own.
        std::map<std::int64_t, std::string> nameByData;
        for (const auto& [name, placed] : Directory(container))
            nameByData[static_cast<std::int64_t>(placed.data)] = name;
        Names opened;
        for (const std::int64_t position : *firstSeeks) {
            if (const auto found = nameByData.find(position); found != nameByData.end())
                opened.push_back(found->second);
        }
        return opened;
    }

private:
    // gtest makes a new fixture for each test, so this scope surrounds every factory that a test
    // body builds.
    test::ScopedSettings m_restore;
};

TEST_F(LoadOrder, EachPartOpensItsFilesInItsOrder)
{
    const Names shared = {"cfg.txt", "tlds_v5", "pats_v5", "orgs_db.txt", "share_links.txt"};
    const Names mail = {"neurobase.neur", "l2o", "sums_db", "lex_db_w", "mail_rules.txt", "mail.neur"};
    const Names web = {"wlex_db_w", "web_rules.txt", "web.neur"};
    const auto joined = [](std::initializer_list<Names> parts) {
        Names names;
        for (const Names& part : parts)
            names.insert(names.end(), part.begin(), part.end());
        return names;
    };
    // Flag 1 adds the mail files and flag 2 the web files; 4 opens no more than the shared ones,
    // so 7 and 3 give the same list.
    const std::pair<std::uint32_t, Names> cases[] = {
        {7, joined({shared, mail, web})},
        {3, joined({shared, mail, web})},
        {1, joined({shared, mail})},
        {2, joined({shared, web})},
        {4, shared},
    };
    for (const auto& [flags, names] : cases)
        EXPECT_EQ(Opened(SampleDatabase(), flags), names) << "flags " << flags;
}

// Each file damaged so that the failure's text tells which file it was.
struct Damage
{
    // The first two kinds change the database before it is packed; the other two change bytes of
    // the packed container, one in the file's data and one in its record.
    enum Kind
    {
        kContent,
        kDropped,
        kChecksum,
        kMisplacedData,
    };

    std::string file;
    Kind kind;
    std::string content;
    std::string message;
};

// Listed in the opening order of a full build. Positions in the parse errors count from 0: twelve
// characters stand before the '!' in the damaged pats_v5.
const Damage kDamages[] = {
    {"cfg.txt", Damage::kContent, "Settings::Test::i = \"1\";",
     "boost::bad_get: failed value get using boost::get"},
    {"tlds_v5", Damage::kContent, "test\nco m\n", "Error parsing tlds_v5 on line 2 at 2 ' m'"},
    {"pats_v5", Damage::kContent, "bank:1A:test!\n", "Error parsing pats_v5 on line 1 at 12 '!'"},
    {"orgs_db.txt", Damage::kDropped, "", "Failed to load orgs db - null file"},
    {"share_links.txt", Damage::kDropped, "", "null readable for tell"},
    {"neurobase.neur", Damage::kContent, "21", "invalid neural network depth"},
    {"l2o", Damage::kChecksum, "", "Failed to create ReadableFile crc error"},
    {"sums_db", Damage::kDropped, "", "SumsDB: nulled readable interface"},
    {"lex_db_w", Damage::kDropped, "", "null readable file"},
    {"mail_rules.txt", Damage::kContent, "0", "VectorRules: invalid size of rule"},
    {"mail.neur", Damage::kContent, "1 1 2 0 0", "Neuron::load invalid amount of weights"},
    {"wlex_db_w", Damage::kMisplacedData, "", "Failed to create ReadableFile"},
    {"web_rules.txt", Damage::kContent, "1 1", "VectorRules: unexpected end of file"},
    {"web.neur", Damage::kContent, "1 0", "Layer::load layer without neurons"},
};

// The file must be listed in kDamages, since the search result is dereferenced without a test for
// the end.
const Damage& DamageOf(const std::string& file)
{
    return *std::ranges::find(kDamages, file, &Damage::file);
}

// The text with which a full build fails.
std::string Failure(const Names& damaged)
{
    SampleDatabase database;
    for (const std::string& file : damaged) {
        const Damage& damage = DamageOf(file);
        if (damage.kind == Damage::kContent)
            database.Replace(file, damage.content);
        else if (damage.kind == Damage::kDropped)
            database.Drop(file);
    }
    std::string container = database.Pack();
    // Read once, before a byte is changed, so that one damage cannot mislead the search for the
    // place of the next.
    const auto directory = Directory(container);
    for (const std::string& file : damaged) {
        // Flipping a bit of the first byte needs a file that is not empty. The misplaced position
        // gets 0x7F as its highest byte, which makes it huge but leaves the sign bit clear, so it
        // is not negative as a signed number.
        if (DamageOf(file).kind == Damage::kChecksum)
            container[directory.at(file).data] ^= 1;
        else if (DamageOf(file).kind == Damage::kMisplacedData)
            container[directory.at(file).record + kDataPositionInRecord + 7] = '\x7F'; // far past the end
    }
    return test::Thrown(
        [&] { MakeSimpleCheckFactory(std::make_shared<test::MemoryFile>(Resealed(container)), 7); });
}

TEST_F(LoadOrder, OfTwoDamagedFilesTheOneThatFailsFirstIsReported)
{
    std::set<std::string> messages;
    for (const Damage& damage : kDamages) {
        EXPECT_EQ(Failure({damage.file}), damage.message);
        messages.insert(damage.message);
    }
    // Stops here if two messages are equal, as the pairs below could then pass with the wrong file
    // reported.
    ASSERT_EQ(messages.size(), std::size(kDamages));

    // The first two files are damaged together, and the third names the one whose message must
    // come out.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"cfg.txt", "tlds_v5", "cfg.txt"},
        {"tlds_v5", "pats_v5", "tlds_v5"},
        {"pats_v5", "orgs_db.txt", "pats_v5"},
        {"orgs_db.txt", "share_links.txt", "orgs_db.txt"},
        {"share_links.txt", "neurobase.neur", "share_links.txt"},
        // The detector reads its network only once both of its files are open.
        {"neurobase.neur", "l2o", "l2o"},
        {"neurobase.neur", "sums_db", "neurobase.neur"},
        {"l2o", "sums_db", "l2o"},
        {"sums_db", "lex_db_w", "sums_db"},
        {"lex_db_w", "mail_rules.txt", "lex_db_w"},
        {"lex_db_w", "mail.neur", "lex_db_w"},
        {"mail_rules.txt", "mail.neur", "mail_rules.txt"},
        {"mail.neur", "wlex_db_w", "mail.neur"},
        {"wlex_db_w", "web_rules.txt", "wlex_db_w"},
        {"web_rules.txt", "web.neur", "web_rules.txt"},
        {"cfg.txt", "web.neur", "cfg.txt"},
        {"share_links.txt", "wlex_db_w", "share_links.txt"},
    };
    for (const auto& [first, second, reported] : cases)
        EXPECT_EQ(Failure({first, second}), DamageOf(reported).message) << first << " and " << second;
}

} // namespace
} // namespace ap::easy2
