#include "content_filtering/internal/helpers/tracer/tracer_socks.h"

#include "content_filtering/internal/helpers/exception/logic_error.h"

#include <algorithm>

namespace cf {

uxa::objptr_t<uxa::ITracer> TracerSocks::Create(const char* prefix, uxa::IServiceLocator* locator)
{
    if (!prefix || !*prefix)
        throw helpers::LogicError(__FILE__, __LINE__, "What do you need these socks for without prefix?");

    uxa::objptr_t<TracerSocks> socks;
    const uxa::result_t result =
        uxa::Object<TracerSocks, uxa::SimpleObjectFactory>::CreateInstance(locator, socks.put());
    if (uxa::Failed(result))
        throw uxa::SystemException(__FILE__, __LINE__, u"TracerSocks:: Create() failed to create an object",
                                   result);

    socks->m_inner = uxa::GetInterfaceRequired<uxa::ITracer>(*locator);
    socks->m_prefix.assign(prefix).append("\t");
    return socks;
}

uxa::result_t TracerSocks::GetBuffer(uxa::trace_level_t level, char** buffer, std::uint32_t size)
{
    if (size > UINT32_MAX - m_prefix.size())
        return uxa::kOutOfMemory;
    char* whole = *buffer ? *buffer - m_prefix.size() : nullptr;
    const uxa::result_t result = m_inner->GetBuffer(level, &whole, size + m_prefix.size());
    if (result != uxa::kOk)
        return result;
    // A grant without a buffer grants nothing.
    if (!whole)
        return uxa::kNotFound;
    *buffer = whole + m_prefix.size();
    return result;
}

uxa::result_t TracerSocks::CommitBuffer(char* buffer, std::uint32_t length)
{
    if (buffer) {
        buffer -= m_prefix.size();
        length += m_prefix.size();
        std::ranges::copy(m_prefix, buffer);
    }
    return m_inner->CommitBuffer(buffer, length);
}

} // namespace cf
