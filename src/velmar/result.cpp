#include "velmar/result.h"

#include <cstdio>
#include <string>

namespace velmar {
namespace {

std::string Describe(const char* failure, result_t code)
{
    char suffix[sizeof(": 00000000")];
    std::snprintf(suffix, sizeof(suffix), ": %08X", static_cast<unsigned>(code));
    return std::string(failure) + suffix;
}

} // namespace

HostError::HostError(const char* failure, result_t code)
    : std::runtime_error(Describe(failure, code)), m_code(code)
{}

} // namespace velmar
