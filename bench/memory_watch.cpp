/*
 * Measures resident memory through Linux's /proc files, relative to the level at construction.
 */
#include "bench/memory_watch.h"

#include "common/files.h"
#include "uxa/rtl/checked_result.h"

#include <malloc.h>

namespace bench {
namespace {

std::int64_t ReadStatus(std::string_view field)
{
    constexpr std::int64_t kUnit = 1024;
    const std::string status = tools::Input::File("/proc/self/status").ReadRest();
    const std::size_t position = status.find(field);
    uxa::Require(position != std::string::npos, "the system does not tell the resident memory");
    // stoll skips the blanks before the number and stops at the unit.
    return std::stoll(status.substr(position + field.size())) * kUnit;
}

std::int64_t ResidentInUse()
{
    malloc_trim(0);
    return ReadStatus("VmRSS:");
}

} // namespace

MemoryWatch::MemoryWatch() : m_start(ResidentInUse())
{
    constexpr std::string_view kResetPeak = "5";
    // The heap has been trimmed by now, so the new peak starts from the low level. The mark
    // belongs to the whole process.
    tools::WriteFile("/proc/self/clear_refs", kResetPeak);
}

std::int64_t MemoryWatch::Peak() const
{
    return ReadStatus("VmHWM:") - m_start;
}

std::int64_t MemoryWatch::Kept() const
{
    return ResidentInUse() - m_start;
}

} // namespace bench
