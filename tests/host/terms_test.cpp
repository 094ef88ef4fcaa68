#include "support/host_test.h"
#include "velmar/mem_chunk.h"
#include "velmar/records/detections.h"
#include "velmar/trace.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace velmar;

// Each call breaks one of the host's terms, which it must refuse and keep, however lenient its own work on
// the call could be.
struct Terms : test::HostTest
{
    cTask& task = StandInTask();
};

TEST_F(Terms, ACallThatBreaksThemFailsAndIsKept)
{
    const auto send = [](iObj* target, message_class_t messageClass, message_id_t id, cSerializable& record) {
        return target->system->SendMessage(target, messageClass, id, nullptr, &record, kRecordLength);
    };
    const struct
    {
        const char* violation;
        std::function<result_t()> call;
    } rows[] = {
        {"Message 50C8F364:FCD262A3: sent to another object",
         [&] {
             cUrlFilteringRequest check;
             check.url.Assign("http://a.test/", CodePage::Host);
             return send(&task, 0x50C8F364, 0xFCD262A3, check);
         }},
        {"Message F1F532D2:46268BBA: sent to another object",
         [&] {
             std::uint8_t mode = 0;
             return task.sysSendMsg(0xF1F532D2, 0x46268BBA, nullptr, &mode, sizeof(mode));
         }},
        {"Message 14E3BF80:00000000: sent to another object",
         [&] {
             cBwatchPhishingDetect detect;
             detect.url.Assign("http://a.test/", CodePage::Host);
             detect.status = DetectStatus::Heuristic;
             return task.system->SendMessage(nullptr, 0x14E3BF80, 0, nullptr, &detect, kRecordLength);
         }},
        {"Message EB3C8145:00000000: sent to another object",
         [&] {
             // Outside a check there is no requester.
             cInfectedObjectInfo detection;
             return send(host.Task().Requester(), 0xEB3C8145, 0, detection);
         }},
        {"A late detection's URL was not read in the encoding that it must be sent in",
         [&] {
             cBwatchLateDetection late;
             late.detectedUrl.Assign("http://a.test/", CodePage::Host);
             return send(&task, 0x57701BA6, 0, late);
         }},
        {"Message 14E3BF80:00000000: a record of another type",
         [&] {
             cBwatchLateDetection late;
             late.detectedUrl.Assign("http://a.test/", CodePage::Client);
             return send(&task, 0x14E3BF80, 0, late);
         }},
        {"Message 7CF3D716:4EED86CB: not one that a module may send",
         [&] { return task.sysSendMsg(0x7CF3D716, 0x4EED86CB, nullptr, nullptr, 0); }},
        {"ConvertText: into another encoding than the text's",
         [] {
             HostWideString url;
             url.Assign("http://a.test/", CodePage::Client);
             return ResultOf([&] { cCharBuff<256>(url, CodePage::Host); });
         }},
        {"RegisterClass: not task class 4024 with reserved words of 0",
         [&] {
             return host.Root().RegisterClass(
                 23, 4024, 1, 0,
                 [](std::uint32_t, iObj*, std::uint32_t, class_id_t) -> iObjImpl* { return nullptr; });
         }},
        {"FillImportTable: not optional rows with a reserved word of 0",
         [&] {
             const HostImportRow none[1] = {};
             return host.Root().FillImportTable(0, none, 0);
         }},
        {"ResolveImport: with another flag than its own",
         [&] {
             HostFunction trace = nullptr;
             return host.Root().ResolveImport(&trace, 1, 0x5EC5256C, 0);
         }},
        {"GetService: not the URL filter, without a time limit",
         [&] {
             cTask* service = nullptr;
             return host.Task().Manager()->GetService(0, &task, "AntiPhishingService", &service, 0);
         }},
        {"CreateObject: not under the task",
         [&] {
             HostObject<cLock> lock;
             return CreateHostObject(host.Root(), lock);
         }},
        {"Trace: on behalf of an object that is not the task",
         [&] { return HostTrace<"line">(&host.Root(), uxa::kTraceError); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.violation);
        EXPECT_EQ(row.call(), kInvalidArgument);
        EXPECT_EQ(host.TakeViolations(), std::vector<std::string>{row.violation});
    }
    EXPECT_EQ(host.Outstanding().references, 0) << "the refused service request took none";
}

} // namespace
