#pragma once

#include "velmar/task.h"

namespace host {

// The handle of a task of the host's own, which only receives. Any thread may call.
struct ServiceTask final : velmar::cTask
{
    uxa::result_t AskAction(std::uint32_t actionId, velmar::cSerializable* record) override
    {
        return sysSendMsg(actionId, velmar::kNoMessageId, nullptr, record, velmar::kRecordLength);
    }

    uxa::result_t SetSettings(const velmar::cSerializable*) override { return uxa::kNotImplemented; }
    uxa::result_t GetSettings(velmar::cSerializable*) override { return uxa::kNotImplemented; }
    uxa::result_t SetState(velmar::TaskRequest) override { return uxa::kNotImplemented; }
    uxa::result_t GetStatistics(velmar::cSerializable*) override { return uxa::kNotImplemented; }
};

} // namespace host
