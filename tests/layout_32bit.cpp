// Never run, and compiled only for a 32-bit target: the layouts that a 32-bit host relies on.

#include "uxa/rtl/serobj.h"
#include "webnetstat/records.h"

#include <cstddef>

#if UINTPTR_MAX == UINT32_MAX

#define SIZE(Type, size) static_assert(sizeof(Type) == (size))
#define AT(Type, member, offset) static_assert(offsetof(Type, member) == (offset))

namespace uxa {

SIZE(string_t, 32);
SIZE(wstring_t, 32);
SIZE(vector_t<std::uint8_t>, 16);

SIZE(SerObjRow, 20);
AT(SerObjRow, typeId, 0);
AT(SerObjRow, name, 4);
AT(SerObjRow, size, 8);
AT(SerObjRow, fields, 12);
AT(SerObjRow, descriptor, 16);

SIZE(SerObjField, 36);
AT(SerObjField, type, 0);
AT(SerObjField, name, 4);
AT(SerObjField, flags, 8);
AT(SerObjField, offset, 12);
AT(SerObjField, size, 16);
AT(SerObjField, vectorHelper, 28);

SIZE(SerObjRef, 12);
AT(SerObjRef, record, 0);
AT(SerObjRef, row, 4);
AT(SerObjRef, owner, 8);

} // namespace uxa

namespace webnetstat {

SIZE(WebNetStatRating, 4);
AT(WebNetStatRating, color, 0);

SIZE(WebNetStatCategory, 16);
AT(WebNetStatCategory, categories, 0);

SIZE(WebNetStatRequestBase, 1);
AT(WebNetStatRequestBase, profileId, 0);

SIZE(WebNetStatContext, 8);
AT(WebNetStatContext, context, 0);

SIZE(WebNetStatURLsRequest, 52);
AT(WebNetStatURLsRequest, base, 0);
AT(WebNetStatURLsRequest, parentUrl, 4);
AT(WebNetStatURLsRequest, urls, 36);

SIZE(WebNetStatURLRequest, 68);
AT(WebNetStatURLRequest, base, 0);
AT(WebNetStatURLRequest, parentUrl, 4);
AT(WebNetStatURLRequest, url, 36);

SIZE(WebNetStatURLInfo, 52);
AT(WebNetStatURLInfo, url, 0);
AT(WebNetStatURLInfo, rate, 32);
AT(WebNetStatURLInfo, category, 36);

SIZE(WebNetStatURLsResponse, 24);
AT(WebNetStatURLsResponse, context, 0);
AT(WebNetStatURLsResponse, items, 8);

SIZE(WebNetStatBlackWhiteURLBase, 68);
AT(WebNetStatBlackWhiteURLBase, url, 0);
AT(WebNetStatBlackWhiteURLBase, domain, 32);
AT(WebNetStatBlackWhiteURLBase, referer, 36);

SIZE(ApplicationInfo, 56);
AT(ApplicationInfo, fileHash, 0);
AT(ApplicationInfo, fileSize, 16);
AT(ApplicationInfo, fileName, 24);

SIZE(WebNetStatUrlFltStat, 84);
AT(WebNetStatUrlFltStat, componentId, 0);
AT(WebNetStatUrlFltStat, typeId, 4);
AT(WebNetStatUrlFltStat, url, 8);
AT(WebNetStatUrlFltStat, reason, 40);
AT(WebNetStatUrlFltStat, reasonInfo, 44);
AT(WebNetStatUrlFltStat, version, 48);
AT(WebNetStatUrlFltStat, hostIp, 52);

SIZE(WebNetStatWhiteURLStat, 72);
AT(WebNetStatWhiteURLStat, base, 0);
AT(WebNetStatWhiteURLStat, blockedBy, 68);
AT(WebNetStatWhiteURLStat, action, 69);

SIZE(WebNetStatBlackURLStat, 68);
AT(WebNetStatBlackURLStat, base, 0);

SIZE(DeterministicAntiPhishingStat, 176);
AT(DeterministicAntiPhishingStat, url, 0);
AT(DeterministicAntiPhishingStat, referer, 32);
AT(DeterministicAntiPhishingStat, hostIp, 64);
AT(DeterministicAntiPhishingStat, dbStamp, 96);
AT(DeterministicAntiPhishingStat, dbRecordId, 104);
AT(DeterministicAntiPhishingStat, client, 112);
AT(DeterministicAntiPhishingStat, application, 120);

SIZE(MailHeuristicAntiPhishingStat, 160);
AT(MailHeuristicAntiPhishingStat, urls, 0);
AT(MailHeuristicAntiPhishingStat, hostIp, 16);
AT(MailHeuristicAntiPhishingStat, dbStamp, 48);
AT(MailHeuristicAntiPhishingStat, target, 56);
AT(MailHeuristicAntiPhishingStat, weight, 88);
AT(MailHeuristicAntiPhishingStat, silent, 96);
AT(MailHeuristicAntiPhishingStat, confidence, 97);
AT(MailHeuristicAntiPhishingStat, application, 104);

SIZE(HttpHeuristicAntiPhishingStat, 208);
AT(HttpHeuristicAntiPhishingStat, url, 0);
AT(HttpHeuristicAntiPhishingStat, referer, 32);
AT(HttpHeuristicAntiPhishingStat, hostIp, 64);
AT(HttpHeuristicAntiPhishingStat, dbStamp, 96);
AT(HttpHeuristicAntiPhishingStat, target, 104);
AT(HttpHeuristicAntiPhishingStat, weight, 136);
AT(HttpHeuristicAntiPhishingStat, silent, 144);
AT(HttpHeuristicAntiPhishingStat, confidence, 145);
AT(HttpHeuristicAntiPhishingStat, application, 152);

SIZE(CloudAntiMalwareStat, 160);
AT(CloudAntiMalwareStat, url, 0);
AT(CloudAntiMalwareStat, referer, 32);
AT(CloudAntiMalwareStat, hostIp, 64);
AT(CloudAntiMalwareStat, client, 96);
AT(CloudAntiMalwareStat, application, 104);

SIZE(CloudAntiPhishingStat, 160);
AT(CloudAntiPhishingStat, url, 0);
AT(CloudAntiPhishingStat, referer, 32);
AT(CloudAntiPhishingStat, hostIp, 64);
AT(CloudAntiPhishingStat, client, 96);
AT(CloudAntiPhishingStat, application, 104);

} // namespace webnetstat

#endif
