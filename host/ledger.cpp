#include "host/ledger.h"

#include <ostream>

namespace host {

std::ostream& operator<<(std::ostream& stream, const Usage& usage)
{
    return stream << usage.allocations << " allocations, " << usage.objects << " objects, "
                  << usage.references << " references";
}

std::int64_t SpreadCounter::Total() const noexcept
{
    std::int64_t total = 0;
    for (const Share& share : m_shares)
        total += share.count.load(std::memory_order_acquire);
    return total;
}

std::atomic<std::int64_t>& SpreadCounter::OwnShare() noexcept
{
    static constinit std::atomic<std::size_t> threads = 0;
    thread_local const std::size_t threadNumber = threads.fetch_add(1, std::memory_order_relaxed);
    return m_shares[threadNumber % m_shares.size()].count;
}

} // namespace host
