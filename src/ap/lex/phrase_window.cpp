#include "ap/lex/phrase_window.h"

#include <algorithm>
#include <limits>

namespace lex {

void PhraseWindow::Open(std::uint64_t attempts, std::uint64_t position, std::uint32_t gap)
{
    attempts = std::min(attempts, std::numeric_limits<std::uint64_t>::max() - Waiting(position));
    m_waiting += attempts;

    const std::size_t alive = m_batches.size() - m_oldest;
    if (alive == kMaxBatches) {
        m_batches.back() = {position + gap, m_batches.back().attempts + attempts};
        return;
    }
    if (m_oldest >= alive) {
        m_batches.erase(m_batches.begin(), m_batches.begin() + static_cast<std::ptrdiff_t>(m_oldest));
        m_oldest = 0;
    }
    m_batches.push_back({position + gap, attempts});
}

std::uint64_t PhraseWindow::Waiting(std::uint64_t position) noexcept
{
    for (; m_oldest < m_batches.size() && m_batches[m_oldest].lastPosition < position; ++m_oldest)
        m_waiting -= m_batches[m_oldest].attempts;
    return m_waiting;
}

void PhraseWindow::Clear() noexcept
{
    m_batches.clear();
    m_oldest = 0;
    m_waiting = 0;
}

} // namespace lex
