#pragma once

#include <cstdint>

namespace velmar {

struct cSerializable;

using message_class_t = std::uint32_t;
using message_id_t = std::uint32_t;

// Stands in the length's place when the data of a message is a cSerializable.
constexpr std::uint32_t kRecordLength = 0xFFFFFFFF;

// Null for a message that carries no record.
inline cSerializable* RecordOf(void* data, std::uint32_t length) noexcept
{
    return length == kRecordLength ? static_cast<cSerializable*>(data) : nullptr;
}

// The id of the messages that their class says all about.
constexpr message_id_t kNoMessageId = 0;

// To the task: the host stops its services. No record.
constexpr message_class_t kServicesClass = 0xA4094CA0;
constexpr message_id_t kStopServices = 0xCDF441E7;

// To the task, and from the task to the URL filter: a cUrlFilteringRequest. kAccessDenied means phishing.
constexpr message_class_t kCheckUrlClass = 0xE7928D7D;
constexpr message_class_t kUrlFilterClass = 0x50C8F364;
constexpr message_id_t kCheckUrl = 0xFCD262A3;
constexpr message_id_t kCheckUrlInteractive = 0xD369D708;

// To the task: the updater has installed the files of a cUpdatedFileList.
constexpr message_class_t kUpdaterClass = 0x91701630;
constexpr message_id_t pm_COMPONENT_PREINSTALLED = 0x1000;

// From the task: a CHTTPCustomUrlGenerateRequest for the page that is shown in place of a denied one.
constexpr message_class_t kCustomUrlClass = 0x99B66813;
constexpr message_id_t msg_CUSTOM_URL_GET = 0x967256E1;
constexpr message_id_t msg_CUSTOM_URL_SET_CTX = 0xEA975360;
// To the task: a CHTTPCustomUrlRequest, when the user chose on that page to go on.
constexpr message_class_t kCustomUrlAllowClass = 0xF58A5188;

// From the task: a cAskObjectAction under kAskObjectAction, a cBwatchLateDetection under kNoMessageId. It is
// also the action id of a cUrlFltAskAction.
constexpr message_class_t kAskActionClass = 0x57701BA6;
constexpr message_id_t kAskObjectAction = 0xF0800;

// From the task: a cBwatchReportEvent, by its outcome.
constexpr message_class_t kReportDeniedClass = 0xBFCA8487;
constexpr message_class_t kReportAllowedClass = 0x10F87D4C;
constexpr message_class_t kReportUndecidedClass = 0xE532519D;

// From the task: a cInfectedObjectInfo.
constexpr message_class_t kDetectClass = 0xEB3C8145;

// From the task: a cBwatchPhishingDetect to approve.
constexpr message_class_t kApproveDetectClass = 0x14E3BF80;

// To the task manager: one byte, which it sets when the user may be asked.
constexpr message_class_t kProductModeClass = 0xF1F532D2;
constexpr message_id_t kIsInteractiveMode = 0x46268BBA;

// From the task: the context is a cString, in which the host expands names such as "%Temp%".
constexpr message_class_t kEnvironmentClass = 0x7CF3D716;
constexpr message_id_t kExpandString = 0x4EED86CA;

} // namespace velmar
