#pragma once

#include "uxa/rtl/objbase.h"
#include "uxa/rtl/string.h"

namespace cf {

// A tracer that puts a prefix and a tab in front of every line of the locator's tracer. The room for the
// prefix lies hidden before each buffer that it hands out, so it keeps no state per line.
//
// Any thread may call.
class TracerSocks : public uxa::ITracer, public uxa::ObjectRootEx<uxa::StoreServiceStrategy>, uxa::NonCopyable
{
public:
    using Interfaces = uxa::InterfaceMap<uxa::ITracer>;

    static uxa::objptr_t<uxa::ITracer> Create(const char* prefix, uxa::IServiceLocator* locator);

    uxa::result_t GetBuffer(uxa::trace_level_t level, char** buffer, std::uint32_t size) override;
    uxa::result_t CommitBuffer(char* buffer, std::uint32_t length) override;

protected:
    explicit TracerSocks(uxa::IServiceLocator* locator) : ObjectRootEx(locator) {}

private:
    uxa::objptr_t<uxa::ITracer> m_inner;
    uxa::string_t m_prefix;
};

} // namespace cf
