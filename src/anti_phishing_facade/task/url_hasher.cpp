#include "anti_phishing_facade/task/url_hasher.h"

namespace anti_phishing_facade {

using namespace velmar;

result_t UrlHasher::CreateHashMd5Objects(iObj& owner) noexcept
{
    if (m_created)
        return kUnexpected;
    result_t result = CreateHostObject(owner, m_lock);
    if (Succeeded(result))
        result = CreateHostObject(owner, m_md5);
    if (Failed(result)) {
        GiveBack();
        return result;
    }
    m_created = true;
    Open();
    return result;
}

result_t UrlHasher::GiveBack() noexcept
{
    m_md5.reset();
    m_lock.reset();
    return kOk;
}

result_t UrlHasher::HashUrlMd5(const HostWideString& url, std::uint64_t& hash) noexcept
{
    const Use use(*this);
    if (!use)
        return kNotInitialized;
    if (const result_t result = m_lock->Enter(); Failed(result))
        return result;
    Digest digest{};
    const result_t result = ComputeDigest(url, digest);
    m_lock->Leave();

    hash = 0;
    for (std::size_t i = 0; i < digest.size(); ++i)
        hash ^= std::uint64_t{digest[i]} << 8 * (i % sizeof(hash));
    return result;
}

result_t UrlHasher::ComputeDigest(const HostWideString& url, Digest& digest) noexcept
{
    result_t result = m_md5->Reset();
    if (Succeeded(result))
        result = m_md5->Update(url.c_str(), url.size() * std::uint32_t{sizeof(char16_t)});
    if (Succeeded(result))
        result = m_md5->GetDigest(digest.data(), cHashMd5::kDigestSize);
    return result;
}

} // namespace anti_phishing_facade
