#pragma once

#include "uxa/rtl/iobject.h"
#include "uxa/rtl/string.h"

#include <cstdint>

// How a session calls the task back. It holds these as interfaces of a client proxy, so every call goes
// through the bridge and fails cleanly once the task is gone. Any thread may call.
namespace anti_phishing_facade {

enum class DetectSourceType : std::uint32_t
{
    Deterministic = 0,
    Heuristic = 1,
    Cloud = 2,
};

namespace internal {

// The task's name for what a session calls the source.
using DetectStatusType = DetectSourceType;

enum class DeterministicVerdict : std::uint32_t
{
    Unknown = 0,
    Phishing = 1,
    Trusted = 2,
};

struct IDeterministicUrlAnalyzer : uxa::IObject
{
    static constexpr uxa::iid_t kIid = 0x8C2FFE51;

    // Asks the host's URL filter. A failure leaves *verdict as it was.
    virtual uxa::result_t GetVerdict(const char* url, DeterministicVerdict* verdict) = 0;
};

struct ILateDetection : uxa::IObject
{
    static constexpr uxa::iid_t kIid = 0x263D2637;

    virtual uxa::result_t ProcessDetection(const uxa::string_t* url) = 0;
};

struct IVerdictApprover : uxa::IObject
{
    static constexpr uxa::iid_t kIid = 0x515B2E2C;

    // Success with *approved false means that the host refuses the detection.
    virtual uxa::result_t ApproveVerdict(const uxa::string_t* url, std::uint32_t pid, DetectSourceType source,
                                         bool* approved) = 0;
};

struct IVerdictContextUrlProvider : uxa::IObject
{
    static constexpr uxa::iid_t kIid = 0x17DE063C;

    virtual uxa::result_t CreateVerdictContextUrl(const uxa::string_t* url, uxa::string_t* contextUrl) = 0;
};

} // namespace internal
} // namespace anti_phishing_facade
