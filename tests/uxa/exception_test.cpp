#include "uxa/rtl/exception.h"
#include "uxa/rtl/result_text.h"

#include <gtest/gtest.h>

namespace uxa {
namespace {

TEST(ResultCode, TextComesFromTheTableOfItsFamily)
{
    const std::pair<std::uint32_t, const char16_t*> cases[] = {
        {1, u"False"},
        {2, u"Unknown result code"},
        {0x8000004E, u"Unknown result code"},
        {0x80000221, u"Operation timeout"},
        {0x80010105, u"Already exists"},
        {0x8001010A, u"Unknown platform result code"},
        {0x00010101, u"Unknown platform result code"},
        {0x80020101, u"Unknown result code"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(ResultCodeText(MakeResult(code)), text) << std::hex << code;
}

TEST(ResultCode, MapsErrorNumbers)
{
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0, 0}, {2, 0x80010102}, {4, 0x80010100}, {33, 0x80010104}, {160, 0x80000046}, {1347, 0x80010110},
    };
    for (const auto& [error, code] : cases)
        EXPECT_EQ(Win32ErrorToResult(error), MakeResult(code)) << error;
}

TEST(Exception, DescribesItselfAndItsCauses)
{
    EXPECT_EQ(InvalidArgumentException("a.h", 1).GetDescription(), u"0x80000046 (Invalid argument)");
    EXPECT_EQ(ResultCodeException("a.h", 1, u"", kFalse).GetDescription(), u"0x00000001 (False)");

    RuntimeError outer("outer.cpp", 12, u"failed");
    EXPECT_EQ(ExceptionToText(outer), u"outer.cpp(12) RuntimeError - failed");
    outer.SetCause(SystemException("inner.cpp", 3, u"Can't get interface", kNotFound));
    EXPECT_EQ(ExceptionToText(*outer.Clone()),
              u"outer.cpp(12) RuntimeError - failed;"
              u"inner.cpp(3) ResultCodeException - Can't get interface: 0x8000004c (Not found)");
}

TEST(Exception, MapsToAResultCode)
{
    const auto resultOf = [](auto thrower) {
        try {
            thrower();
        } catch (...) {
            return CurrentExceptionToResult();
        }
        return kOk;
    };
    EXPECT_EQ(resultOf([] { SystemException("a.h", 1, u"", kFileNotFound).Rethrow(); }), kFileNotFound);
    EXPECT_EQ(resultOf([] { throw std::bad_alloc(); }), kOutOfMemory);
    EXPECT_EQ(resultOf([] { throw RuntimeError("a.h", 1, u""); }), kUnexpected);
    EXPECT_THROW(resultOf([] { throw 1; }), int);
}

} // namespace
} // namespace uxa
