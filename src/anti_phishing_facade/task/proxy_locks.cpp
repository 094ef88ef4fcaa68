#include "anti_phishing_facade/task/proxy_locks.h"

#include <algorithm>

namespace anti_phishing_facade {

void ProxyLocks::Lock()
{
    Share& share = OwnShare();
    const std::scoped_lock lock(share.mutex);
    share.holders.push_back(std::this_thread::get_id());
}

void ProxyLocks::Unlock() noexcept
{
    Share& share = OwnShare();
    const std::scoped_lock lock(share.mutex);
    share.holders.erase(std::ranges::find(share.holders, std::this_thread::get_id()));
}

bool ProxyLocks::HeldByThisThread() noexcept
{
    Share& share = OwnShare();
    const std::scoped_lock lock(share.mutex);
    return std::ranges::count(share.holders, std::this_thread::get_id()) != 0;
}

bool ProxyLocks::AnyHeld() noexcept
{
    return std::ranges::any_of(m_shares, [](Share& share) {
        const std::scoped_lock lock(share.mutex);
        return !share.holders.empty();
    });
}

ProxyLocks::Share& ProxyLocks::OwnShare() noexcept
{
    return m_shares[std::hash<std::thread::id>()(std::this_thread::get_id()) % kShareCount];
}

} // namespace anti_phishing_facade
