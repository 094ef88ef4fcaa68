#include "platform/file.h"
#include "platform/last_error.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <array>

namespace platform {
namespace {

TEST(InputFile, ReadsAFileNamedInUtf16)
{
    const test::TemporaryFolder folder;
    folder.Write("d\xC3\xA9j\xC3\xA0 \xF0\x9F\x90\x9F", "a\r\nb");

    auto file = InputFile::Open(folder.Path().u16string() + u"/d\u00E9j\u00E0 \U0001F41F");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Size(), 4u);
    std::array<std::uint8_t, 6> buffer{};
    EXPECT_EQ(file->Read(buffer), 4u);
    EXPECT_EQ(buffer, (std::array<std::uint8_t, 6>{'a', '\r', '\n', 'b'}));
    EXPECT_EQ(file->Read(buffer), 0u);
}

TEST(InputFile, LastErrorSaysWhyItDoesNotOpen)
{
    const test::TemporaryFolder folder;
    const std::u16string file = folder.Write("file", "x").u16string();
    const std::pair<std::u16string, ErrorNumber> cases[] = {
        {file + u".absent", kErrorFileNotFound},
        {file + u"/below", kErrorPathNotFound},
        {file + u'\0' + u"more", kErrorInvalidParameter},
        {file + u'\xDC00', kErrorInvalidName},
    };
    for (const auto& [path, error] : cases) {
        EXPECT_FALSE(InputFile::Open(path));
        EXPECT_EQ(LastError(), error);
    }
}

TEST(InputFile, AFolderHasNoSizeAndNoContent)
{
    const test::TemporaryFolder folder;
    auto file = InputFile::Open(folder.Path().native());
    ASSERT_TRUE(file);
    std::array<std::uint8_t, 1> buffer{};
    EXPECT_FALSE(file->Size());
    EXPECT_FALSE(file->Read(buffer));
    EXPECT_EQ(LastError(), kErrorAccessDenied);
}

} // namespace
} // namespace platform
