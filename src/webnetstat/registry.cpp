#include "uxa/util/rtl_impl/serobj_descriptor_impl.h"
#include "webnetstat/records.h"

#include <algorithm>

namespace webnetstat {
namespace {

using uxa::MakeSerObjBaseField;
using uxa::SerObjFieldTable;

constexpr uxa::SerObjField AsStamp(uxa::SerObjField field)
{
    field.type = uxa::SerObjField::kStamp;
    return field;
}

constexpr SerObjFieldTable kRatingFields{
    UXA_SEROBJ_FIELD(WebNetStatRating, color),
};

constexpr SerObjFieldTable kCategoryFields{
    UXA_SEROBJ_FIELD(WebNetStatCategory, categories),
};

constexpr SerObjFieldTable kRequestBaseFields{
    UXA_SEROBJ_FIELD(WebNetStatRequestBase, profileId),
};

constexpr SerObjFieldTable kContextFields{
    UXA_SEROBJ_FIELD(WebNetStatContext, context),
};

constexpr SerObjFieldTable kUrlsRequestFields{
    MakeSerObjBaseField<WebNetStatURLsRequest>(),
    UXA_SEROBJ_FIELD(WebNetStatURLsRequest, parentUrl),
    UXA_SEROBJ_FIELD(WebNetStatURLsRequest, urls),
};

constexpr SerObjFieldTable kUrlRequestFields{
    MakeSerObjBaseField<WebNetStatURLRequest>(),
    UXA_SEROBJ_FIELD(WebNetStatURLRequest, parentUrl),
    UXA_SEROBJ_FIELD(WebNetStatURLRequest, url),
};

constexpr SerObjFieldTable kUrlInfoFields{
    UXA_SEROBJ_FIELD(WebNetStatURLInfo, url),
    UXA_SEROBJ_FIELD(WebNetStatURLInfo, rate),
    UXA_SEROBJ_FIELD(WebNetStatURLInfo, category),
};

constexpr SerObjFieldTable kUrlsResponseFields{
    UXA_SEROBJ_FIELD(WebNetStatURLsResponse, context),
    UXA_SEROBJ_FIELD(WebNetStatURLsResponse, items),
};

constexpr SerObjFieldTable kBlackWhiteUrlBaseFields{
    UXA_SEROBJ_FIELD(WebNetStatBlackWhiteURLBase, url),
    UXA_SEROBJ_FIELD(WebNetStatBlackWhiteURLBase, domain),
    UXA_SEROBJ_FIELD(WebNetStatBlackWhiteURLBase, referer),
};

constexpr SerObjFieldTable kApplicationInfoFields{
    UXA_SEROBJ_FIELD(ApplicationInfo, fileHash),
    UXA_SEROBJ_FIELD(ApplicationInfo, fileSize),
    UXA_SEROBJ_FIELD(ApplicationInfo, fileName),
};

constexpr SerObjFieldTable kUrlFltStatFields{
    UXA_SEROBJ_FIELD(WebNetStatUrlFltStat, componentId), UXA_SEROBJ_FIELD(WebNetStatUrlFltStat, typeId),
    UXA_SEROBJ_FIELD(WebNetStatUrlFltStat, url),         UXA_SEROBJ_FIELD(WebNetStatUrlFltStat, reason),
    UXA_SEROBJ_FIELD(WebNetStatUrlFltStat, reasonInfo),  UXA_SEROBJ_FIELD(WebNetStatUrlFltStat, version),
    UXA_SEROBJ_FIELD(WebNetStatUrlFltStat, hostIp),
};

constexpr SerObjFieldTable kWhiteUrlStatFields{
    MakeSerObjBaseField<WebNetStatWhiteURLStat>(),
    UXA_SEROBJ_FIELD(WebNetStatWhiteURLStat, blockedBy),
    UXA_SEROBJ_FIELD(WebNetStatWhiteURLStat, action),
};

constexpr SerObjFieldTable kBlackUrlStatFields{
    MakeSerObjBaseField<WebNetStatBlackURLStat>(),
};

constexpr SerObjFieldTable kDeterministicStatFields{
    UXA_SEROBJ_FIELD(DeterministicAntiPhishingStat, url),
    UXA_SEROBJ_FIELD(DeterministicAntiPhishingStat, referer),
    UXA_SEROBJ_FIELD(DeterministicAntiPhishingStat, hostIp),
    AsStamp(UXA_SEROBJ_FIELD(DeterministicAntiPhishingStat, dbStamp)),
    UXA_SEROBJ_FIELD(DeterministicAntiPhishingStat, dbRecordId),
    UXA_SEROBJ_FIELD(DeterministicAntiPhishingStat, client),
    UXA_SEROBJ_FIELD(DeterministicAntiPhishingStat, application),
};

constexpr SerObjFieldTable kMailHeuristicStatFields{
    UXA_SEROBJ_FIELD(MailHeuristicAntiPhishingStat, urls),
    UXA_SEROBJ_FIELD(MailHeuristicAntiPhishingStat, hostIp),
    UXA_SEROBJ_FIELD(MailHeuristicAntiPhishingStat, dbStamp),
    UXA_SEROBJ_FIELD(MailHeuristicAntiPhishingStat, target),
    UXA_SEROBJ_FIELD(MailHeuristicAntiPhishingStat, weight),
    UXA_SEROBJ_FIELD(MailHeuristicAntiPhishingStat, silent),
    UXA_SEROBJ_FIELD(MailHeuristicAntiPhishingStat, confidence),
    UXA_SEROBJ_FIELD(MailHeuristicAntiPhishingStat, application),
};

constexpr SerObjFieldTable kHttpHeuristicStatFields{
    UXA_SEROBJ_FIELD(HttpHeuristicAntiPhishingStat, url),
    UXA_SEROBJ_FIELD(HttpHeuristicAntiPhishingStat, referer),
    UXA_SEROBJ_FIELD(HttpHeuristicAntiPhishingStat, hostIp),
    UXA_SEROBJ_FIELD(HttpHeuristicAntiPhishingStat, dbStamp),
    UXA_SEROBJ_FIELD(HttpHeuristicAntiPhishingStat, target),
    UXA_SEROBJ_FIELD(HttpHeuristicAntiPhishingStat, weight),
    UXA_SEROBJ_FIELD(HttpHeuristicAntiPhishingStat, silent),
    UXA_SEROBJ_FIELD(HttpHeuristicAntiPhishingStat, confidence),
    UXA_SEROBJ_FIELD(HttpHeuristicAntiPhishingStat, application),
};

constexpr SerObjFieldTable kCloudDetectionFields{
    UXA_SEROBJ_FIELD(CloudDetectionFields, url),         UXA_SEROBJ_FIELD(CloudDetectionFields, referer),
    UXA_SEROBJ_FIELD(CloudDetectionFields, hostIp),      UXA_SEROBJ_FIELD(CloudDetectionFields, client),
    UXA_SEROBJ_FIELD(CloudDetectionFields, application),
};

#define ROW(Record, fields) uxa::MakeSerObjRow<Record>(#Record, fields)

constexpr uxa::SerObjRow kRegistry[] = {
    ROW(WebNetStatRating, kRatingFields),
    ROW(WebNetStatCategory, kCategoryFields),
    ROW(WebNetStatRequestBase, kRequestBaseFields),
    ROW(WebNetStatContext, kContextFields),
    ROW(WebNetStatURLsRequest, kUrlsRequestFields),
    ROW(WebNetStatURLRequest, kUrlRequestFields),
    ROW(WebNetStatURLInfo, kUrlInfoFields),
    ROW(WebNetStatURLsResponse, kUrlsResponseFields),
    ROW(WebNetStatBlackWhiteURLBase, kBlackWhiteUrlBaseFields),
    ROW(ApplicationInfo, kApplicationInfoFields),
    ROW(WebNetStatUrlFltStat, kUrlFltStatFields),
    ROW(WebNetStatWhiteURLStat, kWhiteUrlStatFields),
    ROW(WebNetStatBlackURLStat, kBlackUrlStatFields),
    ROW(DeterministicAntiPhishingStat, kDeterministicStatFields),
    ROW(MailHeuristicAntiPhishingStat, kMailHeuristicStatFields),
    ROW(HttpHeuristicAntiPhishingStat, kHttpHeuristicStatFields),
    ROW(CloudAntiMalwareStat, kCloudDetectionFields),
    ROW(CloudAntiPhishingStat, kCloudDetectionFields),
};

#undef ROW

consteval const uxa::SerObjRow* RowWith(std::uint32_t typeId)
{
    return &*std::ranges::find(kRegistry, typeId, &uxa::SerObjRow::typeId);
}

} // namespace

const uxa::SerObjRow* const WebNetStatRating::kRow = RowWith(kTypeId);
const uxa::SerObjRow* const WebNetStatCategory::kRow = RowWith(kTypeId);
const uxa::SerObjRow* const WebNetStatRequestBase::kRow = RowWith(kTypeId);
const uxa::SerObjRow* const WebNetStatContext::kRow = RowWith(kTypeId);
const uxa::SerObjRow* const WebNetStatURLsRequest::kRow = RowWith(kTypeId);
const uxa::SerObjRow* const WebNetStatURLRequest::kRow = RowWith(kTypeId);
const uxa::SerObjRow* const WebNetStatURLInfo::kRow = RowWith(kTypeId);
const uxa::SerObjRow* const WebNetStatURLsResponse::kRow = RowWith(kTypeId);
const uxa::SerObjRow* const WebNetStatBlackWhiteURLBase::kRow = RowWith(kTypeId);
const uxa::SerObjRow* const ApplicationInfo::kRow = RowWith(kTypeId);
const uxa::SerObjRow* const WebNetStatUrlFltStat::kRow = RowWith(kTypeId);
const uxa::SerObjRow* const WebNetStatWhiteURLStat::kRow = RowWith(kTypeId);
const uxa::SerObjRow* const WebNetStatBlackURLStat::kRow = RowWith(kTypeId);
const uxa::SerObjRow* const DeterministicAntiPhishingStat::kRow = RowWith(kTypeId);
const uxa::SerObjRow* const MailHeuristicAntiPhishingStat::kRow = RowWith(kTypeId);
const uxa::SerObjRow* const HttpHeuristicAntiPhishingStat::kRow = RowWith(kTypeId);
const uxa::SerObjRow* const CloudAntiMalwareStat::kRow = RowWith(kTypeId);
const uxa::SerObjRow* const CloudAntiPhishingStat::kRow = RowWith(kTypeId);

std::span<const uxa::SerObjRow> Registry() noexcept
{
    return kRegistry;
}

} // namespace webnetstat
