/*
 * Fixes the numbers and texts by which errors are reported. An error number becomes a result code,
 * a code is looked up in a generic or a platform table, and an exception puts the code and its
 * causes into one line of text. In the other direction, CurrentExceptionToResult turns a caught
 * exception back into a code. The expected values are literals, so a changed constant or text
 * cannot slip through by changing on both sides.
 */
#include "uxa/rtl/exception.h"
#include "uxa/rtl/result_text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace uxa {
namespace {

// Stored traces and hosts read these texts and codes, so both tables are typed out whole.
TEST(ResultCode, EveryCodeHasItsTextAndOthersReadAsUnknown)
{
    // The upper half of a code, without its top bit, picks the table: 1 means platform. So
    // 0x00010101 gets the platform's unknown text even with the top bit clear, and 0x80020101 gets
    // the generic one although its lower half is that of "Invalid handle". The last group also
    // probes values next to known codes and in the gaps between them.
    const std::pair<std::uint32_t, const char16_t*> cases[] = {
        {0x00000000, u"No error"},
        {0x00000001, u"False"},
        {0x80000001, u"Interface not supported"},
        {0x80000040, u"Unexpected"},
        {0x80000041, u"Out of memory"},
        {0x80000042, u"Not supported"},
        {0x80000043, u"Not implemented"},
        {0x80000044, u"Buffer too small"},
        {0x80000045, u"Access denied"},
        {0x80000046, u"Invalid argument"},
        {0x8000004A, u"Not matched"},
        {0x8000004B, u"Unspecified error"},
        {0x8000004C, u"Not found"},
        {0x8000004D, u"Found"},
        {0x8000004F, u"Locked"},
        {0x80000050, u"Not locked"},
        {0x80000051, u"Operation cancelled"},
        {0x80000057, u"Method not found"},
        {0x80000058, u"Stack is empty"},
        {0x80000059, u"Media error"},
        {0x8000005A, u"Invalid signature"},
        {0x8000005B, u"Invalid version"},
        {0x8000005C, u"Invalid size"},
        {0x8000005D, u"Invalid type"},
        {0x8000005E, u"Invalid index"},
        {0x80000062, u"Out of space"},
        {0x80000063, u"Not ready"},
        {0x80000064, u"Less than"},
        {0x80000065, u"More than"},
        {0x80000066, u"Prohibited"},
        {0x80000067, u"Already done"},
        {0x80000068, u"Need reboot"},
        {0x80000069, u"Bases corrupted"},
        {0x8000006A, u"Invalid state"},
        {0x8000006B, u"Not initialized"},
        {0x8000006C, u"Insufficient resources"},
        {0x80000180, u"Property not found"},
        {0x80000221, u"Operation timeout"},

        {0x80010100, u"Unspecified platform error"},
        {0x80010101, u"Invalid handle"},
        {0x80010102, u"File not found"},
        {0x80010103, u"Path not found"},
        {0x80010104, u"Sharing violation"},
        {0x80010105, u"Already exists"},
        {0x80010106, u"Wait abandoned"},
        {0x80010107, u"Symbol not found"},
        {0x80010108, u"Sxs is incorrect"},
        {0x80010109, u"Invalid path name"},

        {0x00000002, u"Unknown result code"},
        {0x80000000, u"Unknown result code"},
        {0x80000002, u"Unknown result code"},
        {0x8000004E, u"Unknown result code"},
        {0x8000006D, u"Unknown result code"},
        {0x80000222, u"Unknown result code"},
        {0x80020101, u"Unknown result code"},
        {0x8001010A, u"Unknown platform result code"},
        {0x80010110, u"Unknown platform result code"},
        {0x800100FF, u"Unknown platform result code"},
        {0x00010101, u"Unknown platform result code"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(ResultCodeText(MakeResult(code)), text) << std::hex << code;

    // Asked directly, a table knows nothing of the other's codes and answers with its own unknown
    // text. Choosing the right table is left to ResultCodeText.
    EXPECT_EQ(std::u16string_view(GenericResultCodeText(kAlreadyExists)), u"Unknown result code");
    EXPECT_EQ(std::u16string_view(PlatformResultCodeText(kNotFound)), u"Unknown platform result code");
}

TEST(ResultCode, MapsEveryErrorNumberOfTheTable)
{
    // Some numbers share a code: 32 and 33 both give 0x80010104, 87 and 160 both give 0x80000046.
    // The code for 1347 has no text of its own and reads as "Unknown platform result code". The
    // last group takes the fallback, 0x80010100. That includes 0x80000046, which is a result code
    // already but is treated like any other unlisted number.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0, 0},
        {2, 0x80010102},
        {3, 0x80010103},
        {5, 0x80000045},
        {6, 0x80010101},
        {8, 0x80000041},
        {32, 0x80010104},
        {33, 0x80010104},
        {87, 0x80000046},
        {112, 0x80000062},
        {123, 0x80010109},
        {127, 0x80010107},
        {160, 0x80000046},
        {183, 0x80010105},
        {1347, 0x80010110},
        {1413, 0x8000005E},
        {14001, 0x80010108},

        {1, 0x80010100},
        {4, 0x80010100},
        {31, 0x80010100},
        {0x80000046, 0x80010100},
        {0xFFFFFFFF, 0x80010100},
    };
    for (const auto& [error, code] : cases)
        EXPECT_EQ(Win32ErrorToResult(error), MakeResult(code)) << error;
}

TEST(Exception, DescribesItselfAndItsCauses)
{
    EXPECT_EQ(InvalidArgumentException("a.h", 1).GetDescription(), u"0x80000046 (Invalid argument)");
    // With an empty message the description is just the code and its text, without the ": " that
    // otherwise separates them.
    EXPECT_EQ(ResultCodeException("a.h", 1, u"", kFalse).GetDescription(), u"0x00000001 (False)");

    RuntimeError outer("outer.cpp", 12, u"failed");
    EXPECT_EQ(ExceptionToText(outer), u"outer.cpp(12) RuntimeError - failed");
    // The cause is a temporary that is gone after this statement, so the outer exception has to
    // keep a copy. Printing a clone checks that the copy travels along. The outer exception comes
    // first, and ";" separates it from its cause.
    outer.SetCause(SystemException("inner.cpp", 3, u"Can't get interface", kNotFound));
    EXPECT_EQ(ExceptionToText(*outer.Clone()),
              u"outer.cpp(12) RuntimeError - failed;"
              u"inner.cpp(3) ResultCodeException - Can't get interface: 0x8000004c (Not found)");
}

TEST(Exception, MapsToAResultCode)
{
    // CurrentExceptionToResult works on the exception being handled, so it must be called inside
    // the catch block. A call that throws nothing gives kOk.
    const auto resultOf = [](auto thrower) {
        try {
            thrower();
        } catch (...) {
            return CurrentExceptionToResult();
        }
        return kOk;
    };
    // An exception that carries a code gives that code back, and std::bad_alloc has a code of its
    // own. RuntimeError, thrown without one, becomes kUnexpected.
    EXPECT_EQ(resultOf([] { SystemException("a.h", 1, u"", kFileNotFound).Rethrow(); }), kFileNotFound);
    EXPECT_EQ(resultOf([] { throw std::bad_alloc(); }), kOutOfMemory);
    EXPECT_EQ(resultOf([] { throw RuntimeError("a.h", 1, u""); }), kUnexpected);
    // A thrown int is not translated: it leaves CurrentExceptionToResult as an exception, so a
    // caller must be ready for that.
    EXPECT_THROW(resultOf([] { throw 1; }), int);
}

} // namespace
} // namespace uxa
