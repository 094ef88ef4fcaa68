#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace ap {

// Turns UTF-8 that arrives in pieces into runs of 16-bit characters. It is lenient: sequences of up to six
// bytes are read, most overlong forms and surrogates pass, and a character keeps its low 16 bits.
//
// A byte that starts no valid sequence is dropped, but only once seven more have arrived; until then it holds
// them up. Where the input is cut makes no difference.
class Utf8Decoder
{
public:
    // The sink is called with std::u16string_view runs, each valid only during the call.
    template <class Sink>
    void Decode(std::string_view bytes, Sink&& sink)
    {
        Run run;
        while (!bytes.empty())
            sink(DecodeRun(bytes, run));
    }

    // Ends the input: delivers what a broken sequence still holds up.
    template <class Sink>
    void Drain(Sink&& sink)
    {
        Run run;
        sink(DrainRun(run));
    }

private:
    static constexpr std::size_t kMaxPending = 7;

    // Small enough to be still in the first-level cache when the sink reads it.
    using Run = std::array<char16_t, 4096>;

    // Takes as many bytes as are sure to fit the run.
    std::u16string_view DecodeRun(std::string_view& bytes, Run& run);
    std::u16string_view DrainRun(Run& run);
    void ResumePending(std::string_view& bytes, char16_t*& out);

    std::array<char, kMaxPending> m_pending{};
    std::size_t m_pendingCount = 0;
};

} // namespace ap
