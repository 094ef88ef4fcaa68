#include "ap/cfg/current_settings.h"

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>
#include <type_traits>

namespace ap {
namespace {

using Word = std::uint32_t;
static_assert(std::is_trivially_copyable_v<Settings> && sizeof(Settings) % sizeof(Word) == 0);

// A sequence lock: the sequence is odd while the words are being replaced, and a reader that finds it odd or
// changed tries again. The words are stored with release and loaded with acquire, so a reader that has seen a
// new word also sees the sequence that announced it.
class SettingsStore
{
public:
    SettingsStore() { Write(DefaultSettings()); }

    void Write(const Settings& settings)
    {
        std::array<Word, kWordCount> words;
        std::memcpy(words.data(), &settings, sizeof settings);

        const std::scoped_lock lock(m_writerMutex);
        m_sequence.fetch_add(1, std::memory_order_relaxed);
        for (std::size_t i = 0; i < kWordCount; ++i)
            m_words[i].store(words[i], std::memory_order_release);
        m_sequence.fetch_add(1, std::memory_order_release);
    }

    void Read(std::size_t offset, std::byte* out, std::size_t size) const
    {
        while (!TryRead(offset, out, size))
            std::this_thread::yield();
    }

private:
    static constexpr std::size_t kWordCount = sizeof(Settings) / sizeof(Word);

    bool TryRead(std::size_t offset, std::byte* out, std::size_t size) const
    {
        const Word sequence = m_sequence.load(std::memory_order_acquire);
        for (std::size_t done = 0; done < size; done += sizeof(Word)) {
            const Word word = m_words[(offset + done) / sizeof(Word)].load(std::memory_order_acquire);
            std::memcpy(out + done, &word, sizeof word);
        }
        return sequence % 2 == 0 && m_sequence.load(std::memory_order_relaxed) == sequence;
    }

    std::atomic<Word> m_sequence = 0;
    std::array<std::atomic<Word>, kWordCount> m_words = {};
    std::mutex m_writerMutex;
};

SettingsStore& Store()
{
    static SettingsStore store;
    return store;
}

} // namespace

void PublishSettings(const Settings& settings)
{
    Store().Write(settings);
}

Settings CurrentSettings()
{
    Settings settings;
    detail::ReadCurrentSettings(settings, &settings, sizeof settings);
    return settings;
}

void detail::ReadCurrentSettings(Settings& settings, void* field, std::size_t size)
{
    auto* const out = static_cast<std::byte*>(field);
    Store().Read(out - reinterpret_cast<std::byte*>(&settings), out, size);
}

} // namespace ap
