/*
 * Gives, for a record id, the size of the record's type and the functions that construct and
 * destroy it in raw memory. The table is built at compile time from the list of types below, each
 * of which supplies its own id, so a type is made known by adding it there.
 */
#include "host/record_types.h"

#include "velmar/records/detections.h"
#include "velmar/records/settings.h"
#include "velmar/records/statistics.h"
#include "velmar/records/updates.h"
#include "velmar/records/url_filtering.h"

#include <algorithm>
#include <array>
#include <new>

namespace host {
namespace {

using namespace velmar;

template <class T>
void Construct(void* place)
{
    // The caller provides the storage, large enough and aligned for T. Without parentheses,
    // members that have no initializer stay unset.
    new (place) T;
}

template <class T>
void Destroy(void* place)
{
    static_cast<T*>(place)->~T();
}

template <class... T>
constexpr std::array<RecordType, sizeof...(T)> kTypesOf = {
    RecordType{T::eIID, sizeof(T), {Construct<T>, Destroy<T>}}...};

constexpr const auto& kTypes =
    kTypesOf<cPolicySettings, cTaskSettings, cBwatchSettings, cEnabledStrItem, cObjectPathMask, cScanSettings,
             cProtectionSettings, cTaskStatistics, cBwatchStatistics, cTaskHeader, cObjectInfo,
             cDetectObjectInfo, cInfectedObjectInfo, cAskObjectAction, cBwatchReportEvent,
             cBwatchLateDetection, cBwatchPhishingDetect, cUrlFltHTTPHeader, cUrlFilteringRequest,
             cHTTPCheckFeedBack, cHTTPCheckUrlRequest, cUrlFltAskAction, CHTTPCustomUrlGenerateRequest,
             CHTTPCustomUrlRequest, cUpdatedFileList>;

} // namespace

const RecordType* FindRecordType(record_id_t id) noexcept
{
    // Searches from the front. The pointer goes into a static table, so it stays valid and has no
    // owner.
    const auto found = std::ranges::find(kTypes, id, &RecordType::id);
    return found == kTypes.end() ? nullptr : &*found;
}

} // namespace host
