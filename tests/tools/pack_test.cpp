/*
 * Runs the packer in a scratch folder and checks its exit status, messages and output file. One
 * test compares the output byte for byte with a container built in-process by the packing library.
 * The other forces failures and checks that an existing output survives them.
 */
#include "packing/container_writer.h"
#include "packing/dictionary_encoder.h"
#include "packing/squeezed_writer.h"
#include "tools/program.h"

#include <gtest/gtest.h>

namespace test {
namespace {

TEST(Pack, GivesTheSameBytesWhateverElseIsInTheFolder)
{
    const Program pack("baitwatch-pack");
    // The first three names appear in the expected container. The hidden file and the one in a
    // subfolder do not, so the packer has to pass over both.
    for (const char* name : {"tlds_v5", "wlex_db_w", "lex_db_w", ".cfg.txt.swp", "old/cfg.txt"})
        pack.Write(std::string("sources/") + name, "é\n");
    // The expected entry lacks the leading byte order mark, so packing must strip it.
    pack.Write("sources/cfg.txt", "\uFEFFé\n");
    const std::string words = packing::EncodeDictionary("é\n");
    const std::string expected = packing::SqueezeDatabase(packing::PackContainer(
        {{"cfg.txt", "é\n"}, {"lex_db_w", words}, {"tlds_v5", "é\n"}, {"wlex_db_w", words}}));

    // The second run finds the first one's output among the sources.
    for (int run = 0; run < 2; ++run) {
        const Outcome outcome = pack.Run({"sources", "sources/out.db"});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out + outcome.err, "");
        EXPECT_EQ(pack.Read("sources/out.db"), expected);
    }
}

TEST(Pack, NamesWhatFailedAndKeepsTheOldOutput)
{
    const Program pack("baitwatch-pack");
    pack.Write("good/cfg.txt", "a = 1;");
    pack.Write("latin1/lex_db_w", "verify 1 0\nv\xE9rifier 1 0\n");
    pack.Write("empty/.keep", "");
    pack.Write("out.db", "old");

    const std::pair<Arguments, std::string> cases[] = {
        {{"missing", "out.db"}, "cannot read missing: No such file or directory"},
        {{"empty", "out.db"}, "empty holds no database sources"},
        {{"latin1", "out.db"}, "latin1/lex_db_w: invalid UTF-8 in line 2"},
        {{"good", "/dev/full"}, "cannot write /dev/full: No space left on device"},
        {{"good"}, "usage: baitwatch-pack FOLDER OUTPUT"},
    };
    for (const auto& [arguments, message] : cases) {
        const Outcome outcome = pack.Run(arguments);
        EXPECT_EQ(outcome.status, 2) << message;
        EXPECT_NE(outcome.err.find(message), std::string::npos) << outcome.err;
        EXPECT_EQ(pack.Read("out.db"), "old");
    }
}

} // namespace
} // namespace test
