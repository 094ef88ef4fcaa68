#pragma once

#include "support/fake_services.h"
#include "uxa/rtl/io.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// A stream over a string, on which the operation named in `failing` is refused.
class FakeStream : public Scoped<uxa::IIO>
{
public:
    explicit FakeStream(std::string_view initial = {}) : bytes(initial) {}

    uxa::result_t Read(void* buffer, std::uint32_t count, std::uint32_t* read) override
    {
        return Run("Read", [&] {
            reads.push_back(count);
            if (position > bytes.size())
                *read = 0;
            else
                *read = static_cast<std::uint32_t>(bytes.copy(static_cast<char*>(buffer), count, position));
            position += *read;
            *read = claimedRead.value_or(*read);
        });
    }

    uxa::result_t Write(const void* buffer, std::uint32_t count, std::uint32_t* written) override
    {
        return Run("Write", [&] {
            bytes.replace(position, count, static_cast<const char*>(buffer), count);
            position += * written = count;
        });
    }

    uxa::result_t Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) override
    {
        EXPECT_EQ(origin, kFromStart);
        return Run("Seek", [&] { *newPosition = position = offset; });
    }

    uxa::result_t GetPosition(std::uint64_t* current) override
    {
        return Run("GetPosition", [&] { *current = position; });
    }
    uxa::result_t GetSize(std::uint64_t* size) override
    {
        return Run("GetSize", [&] { *size = claimedSize.value_or(bytes.size()); });
    }
    uxa::result_t SetSize(std::uint64_t size) override
    {
        return Run("SetSize", [&] { bytes.resize(size); });
    }

    std::string bytes;
    std::uint64_t position = 0;
    std::string_view failing;
    // When set, every read that succeeds reports this count, whatever it copied.
    std::optional<std::uint32_t> claimedRead;
    // When set, the size that the stream reports.
    std::optional<std::uint64_t> claimedSize;
    // The count that each read asked for.
    std::vector<std::uint32_t> reads;

private:
    template <class Action>
    uxa::result_t Run(std::string_view operation, Action action)
    {
        if (operation == failing)
            return uxa::kMediaError;
        action();
        return uxa::kOk;
    }
};

} // namespace test
