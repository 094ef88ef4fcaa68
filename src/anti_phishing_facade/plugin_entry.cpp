/*
 * Gives the host the plugin's C entry point: on kPluginInit it binds to the host's root and
 * registers CreateTaskObject, through which task objects are later made.
 */
#include "anti_phishing_facade/task/baitwatch.h"
#include "velmar/binding.h"
#include "velmar/root.h"

#include <cstdint>
#include <type_traits>

namespace {

using anti_phishing_facade::CBaitwatch;
using namespace velmar;

iObjImpl* CreateTaskObject(std::uint32_t, iObj* host, std::uint32_t, class_id_t classId)
{
    // Another class id gets null, not an error.
    return classId == kBaitwatchClassId ? CBaitwatch::CreateOnHostHeap<CBaitwatch>(*host) : nullptr;
}

} // namespace

extern "C" [[gnu::visibility("default")]] std::uint32_t PluginEntry(void* first, std::uint32_t reason, void*)
{
    // For any other reason nothing is done and success is returned.
    if (reason == kPluginInit) {
        cRoot& root = *static_cast<cRoot*>(first);
        BindToHost(root);
        // After a failure the host simply never asks for an object.
        root.RegisterClass(cTask::kInterfaceId, kBaitwatchClassId, 0, 0, CreateTaskObject);
    }
    return kEntrySucceeded;
}

static_assert(std::is_same_v<decltype(PluginEntry), PluginEntryFunction>);
