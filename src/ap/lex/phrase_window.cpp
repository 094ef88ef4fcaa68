#include "ap/lex/phrase_window.h"

#include <algorithm>
#include <limits>

namespace lex {

void PhraseWindow::Open(std::uint64_t attempts, std::uint64_t position, std::uint32_t gap)
{
    // So that the sum of all batches cannot overflow.
    constexpr std::uint64_t kMaxAttempts = std::numeric_limits<std::uint64_t>::max() / kMaxBatches;

    Expire(position);
    if (m_batches.size() - m_oldest < kMaxBatches)
        m_batches.emplace_back();

    Batch& newest = m_batches.back();
    attempts = std::min(attempts, kMaxAttempts - newest.attempts);
    newest.lastPosition = position + gap;
    newest.attempts += attempts;
    m_waiting += attempts;
}

std::uint64_t PhraseWindow::Waiting(std::uint64_t position)
{
    Expire(position);
    return m_waiting;
}

void PhraseWindow::Expire(std::uint64_t position)
{
    for (; m_oldest < m_batches.size() && m_batches[m_oldest].lastPosition < position; ++m_oldest)
        m_waiting -= m_batches[m_oldest].attempts;

    // Closing the hole only when it is the larger half keeps the cost per batch constant.
    if (m_oldest > m_batches.size() / 2) {
        m_batches.erase(m_batches.begin(), m_batches.begin() + static_cast<std::ptrdiff_t>(m_oldest));
        m_oldest = 0;
    }
}

void PhraseWindow::Clear() noexcept
{
    m_batches.clear();
    m_oldest = 0;
    m_waiting = 0;
}

} // namespace lex
