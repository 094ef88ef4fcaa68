#pragma once

#include "uxa/rtl/process_services.h"

#include <md5.h>

#include <cstddef>
#include <cstdint>

namespace host {

// One thread at a time.
class Md5
{
public:
    Md5() noexcept { MD5Init(&m_context); }

    void Update(const void* bytes, std::size_t size) noexcept
    {
        MD5Update(&m_context, static_cast<const std::uint8_t*>(bytes), size);
    }

    // Of all bytes so far.
    uxa::Md5Digest Digest() const noexcept
    {
        MD5_CTX finished = m_context;
        uxa::Md5Digest digest;
        MD5Final(digest.data(), &finished);
        return digest;
    }

private:
    MD5_CTX m_context;
};

} // namespace host
