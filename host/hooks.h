#pragma once

#include "velmar/imports.h"
#include "velmar/messages.h"
#include "velmar/records/detections.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace host {

using namespace uxa::results;

// A message from the task, for the time of its delivery. An ask-action on the URL filter arrives as one too,
// with the action id as its class.
struct Message
{
    velmar::iObj* target = nullptr;
    velmar::message_class_t messageClass = 0;
    velmar::message_id_t id = velmar::kNoMessageId;
    velmar::iObj* context = nullptr;
    void* data = nullptr;
    std::uint32_t length = 0;

    // Null unless the message carries a record that is based on T.
    template <class T>
    T* Record() const noexcept
    {
        return velmar::RecordCast<T>(velmar::RecordOf(data, length));
    }
};

// Every call into the host that can fail.
enum class HostCall
{
    Allocate, // on the heap or through the allocator, also to grow a block or to open a trace line
    Import,
    RegisterClass,
    Record,
    Text,
    CompareText, // whose callers take a failure for a difference
    CreateObject,
    FinishCreation,
    SetProperty,
    GetProperty,
    String,
    Lock,
    Hash,
    WriteFile,
    DeleteFile,
    SendMessage,
    RegisterHandler,
    UnregisterHandler, // fails after it has done its work, as does ReleaseService
    GetService,
    ReleaseService,
    CloseTask,
    GetInterface,
    Stream,
    Process,
    Cloud, // also the question for its interface
};

// Where the owner steps in. A hook that is left empty does what its comment says.
//
// Hooks are called on whichever thread called the host, by several at once, and until the host is destroyed.
// Change them only while no other thread is inside the module or the host.
struct Hooks
{
    // Gets each whole line up to the level, without a line end. Empty: nothing is traced.
    std::function<void(uxa::trace_level_t, std::string_view)> trace;
    uxa::trace_level_t traceLevel = uxa::kTraceError;

    // Empty: the system's.
    std::function<velmar::host_time_t()> now;
    std::function<void(std::uint32_t milliseconds)> sleep;

    // Whether there is a user to ask.
    bool interactive = false;
    // Empty: the question keeps its preset answer, which denies.
    std::function<result_t(velmar::cAskObjectAction&)> question;
    // Empty: every detection is approved.
    std::function<result_t(velmar::cBwatchPhishingDetect&)> approval;
    // Detect events, report events and late detections. Empty: they are dropped.
    std::function<void(const Message&)> event;
    // Sees every message that keeps the host's terms first, and by returning a result takes the place of its
    // receiver or service.
    std::function<std::optional<result_t>(const Message&)> intercept;

    // True makes the call fail: an allocation for lack of memory, any other with a failure code.
    std::function<bool(HostCall)> fail;
    // True makes a call that hands back an object, a stream, a record, a block or a function succeed without
    // one. Asked before `fail`, and only by such calls.
    std::function<bool(HostCall)> giveNothing;
};

} // namespace host
