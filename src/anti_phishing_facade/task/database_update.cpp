#include "anti_phishing_facade/task/database_update.h"

#include "velmar/records/updates.h"
#include "velmar/trace.h"

#include <algorithm>

namespace anti_phishing_facade {
namespace {

using namespace velmar;
using uxa::kTraceNotice;

const cUpdatedFileList* AsFileList(const iObj& task, const cSerializable* record)
{
    if (!record || !record->isBasedOn(cUpdatedFileList::eIID)) {
        HostTrace<"NOT (pSer && pSer->isBasedOn(cUpdatedFileList::eIID))">(&task, kTraceNotice);
        return nullptr;
    }
    const auto* list = RecordCast<cUpdatedFileList>(record);
    if (!list)
        HostTrace<"dynamic_cast<cUpdatedFileList*> return NULL">(&task, kTraceNotice);
    return list;
}

HostWideString DatabaseFileName(TaskSettings& settings)
{
    HostWideString name = settings.Read()->databasePath;
    if (const auto separator = name.FindLastOf(u"\\/"))
        name.EraseFront(*separator + 1);
    return name;
}

// The first entry of that name decides.
bool ListsAsChanged(const cUpdatedFileList& list, const HostWideString& name)
{
    const auto* file = std::ranges::find_if(
        list.files, [&](const UpdatedFile& entry) { return entry.path.Matches(name.view()); });
    return file != list.files.end() &&
           (file->status == FileStatus::Added || file->status == FileStatus::Modified);
}

} // namespace

bool AnnouncesNewDatabase(const iObj& task, const cSerializable* record, TaskSettings& settings)
{
    const cUpdatedFileList* list = AsFileList(task, record);
    if (!list || !list->component.Matches(cUpdatedFileList::kBaitwatchComponent))
        return false;

    const HostWideString name = DatabaseFileName(settings);
    HostTrace<"Check files list for %S">(&task, kTraceNotice, name);
    if (!ListsAsChanged(*list, name)) {
        HostTrace<"File not found.">(&task, kTraceNotice);
        return false;
    }
    HostTrace<"Found! Need set settings">(&task, kTraceNotice);
    return true;
}

} // namespace anti_phishing_facade
