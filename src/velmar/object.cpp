#include "velmar/object.h"

namespace velmar {
namespace {

struct Placeholder final : SystemTable
{
    static constexpr result_t kAnswer = kHostNotInitialized;

    result_t Allocate(void**, std::uint32_t) override { return kAnswer; }
    result_t Reallocate(void**, std::uint32_t) override { return kAnswer; }
    result_t Free(void*) override { return kAnswer; }
    result_t CreateObject(iObj*, iObj**, interface_id_t, plugin_id_t) override { return kAnswer; }
    result_t SetProperty(iObj*, property_id_t, const void*, std::uint32_t) override { return kAnswer; }
    result_t GetProperty(iObj*, property_id_t, void*, std::uint32_t) override { return kAnswer; }
    result_t FinishCreation(iObj*) override { return kAnswer; }
    result_t CloseObject(iObj*) override { return kAnswer; }
    result_t SendMessage(iObj*, message_class_t, message_id_t, iObj*, void*, std::uint32_t) override
    {
        return kAnswer;
    }
    result_t RegisterHandler(iObj*, message_class_t, iObj*) override { return kAnswer; }
    result_t UnregisterHandler(iObj*, message_class_t, iObj*) override { return kAnswer; }
};

constinit Placeholder placeholder;

} // namespace

SystemTable& PlaceholderSystemTable() noexcept
{
    return placeholder;
}

} // namespace velmar
