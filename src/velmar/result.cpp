#include "velmar/result.h"

#include "uxa/rtl/checked_result.h"

namespace velmar {

HostError::HostError(const char* failure, result_t code)
    : std::runtime_error(failure + (": " + uxa::HexText(static_cast<std::uint32_t>(code)))), m_code(code)
{}

} // namespace velmar
