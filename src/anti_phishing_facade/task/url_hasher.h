#pragma once

#include "anti_phishing_facade/task/shared_use.h"
#include "velmar/host_string.h"

#include <array>
#include <cstdint>

namespace anti_phishing_facade {

// The host's MD5 object, with the lock object that keeps its users apart.
//
// CreateHashMd5Objects comes first; from then on any thread may call.
class UrlHasher final : SharedUse
{
public:
    // Once it has succeeded, it fails with kUnexpected for good.
    uxa::result_t CreateHashMd5Objects(velmar::iObj& owner) noexcept;
    // New hashes fail from now on. One in progress keeps the objects until it ends.
    void CloseObjects() noexcept { Close(); }

    // The MD5 of the UTF-16 text, one half XOR the other.
    uxa::result_t HashUrlMd5(const velmar::HostWideString& url, std::uint64_t& hash) noexcept;

private:
    using Digest = std::array<std::uint8_t, velmar::cHashMd5::kDigestSize>;

    uxa::result_t GiveBack() noexcept override;
    uxa::result_t ComputeDigest(const velmar::HostWideString& url, Digest& digest) noexcept;

    bool m_created = false;
    velmar::HostObject<velmar::cLock> m_lock;
    velmar::HostObject<velmar::cHashMd5> m_md5;
};

} // namespace anti_phishing_facade
