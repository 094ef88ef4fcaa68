/*
 * These tests pin down how records behave. The first creates each type through the host and
 * compares its id, size and bases with a table. The others build records directly and move data
 * between types by assigning, copying, clearing and holding them in pointers. They share the
 * fixture's host, whose hooks and failing calls show what a record still holds when an operation
 * breaks off.
 */
#include "support/host_test.h"
#include "velmar/records/detections.h"
#include "velmar/records/statistics.h"
#include "velmar/records/url_filtering.h"

#include <set>
#include <tuple>

namespace {

using namespace velmar;
using Records = test::HostTest;

TEST_F(Records, TheHostCreatesEachTypeWithItsSizeAndDeclaredBases)
{
    const struct
    {
        record_id_t id;
        std::uint32_t size;
        std::set<record_id_t> bases;
    } types[] = {
        {0x300, 24, {}},
        {0xF0700, 24, {}},
        {0xF0600, 232, {0xF0400, 0x161600}},
        {0xF5100, 268, {0xF5200, 0x200, 0x600}},
        {0xF0500, 592, {0xF0600, 0xF0400, 0x161600}},
        {0xF0800, 632, {0xF0500, 0xF0600, 0xF0400, 0x161600}},
        {0xFB80200, 648, {}},
        {0xFB80100, 640, {0xF0800, 0xF0500, 0xF0600, 0xF0400, 0x161600}},
        {0xFB85000, 72, {0x200, 0x600}},
        {0xFB86000, 56, {0x160200}},
        {0xFB80300, 32, {}},
        {0x55F00400, 60, {}},
        {0x55F00C00, 56, {}},
        {0x55F00D00, 200, {}},
        {0xBF870600, 32, {}},
        {0xBF870500, 256, {0x55F00D00}},
        {0xFBD0100, 40, {}},
    };
    // Collects the ids that occur in the table, as a type or as a base, so that the loop below
    // also tests relations that must not exist. For example, 0x300 has to deny being based on
    // 0xF0400.
    std::set<record_id_t> ids;
    for (const auto& type : types) {
        ids.insert(type.id);
        ids.insert(type.bases.begin(), type.bases.end());
    }

    for (const auto& type : types) {
        SCOPED_TRACE(testing::Message() << std::hex << type.id);
        cSerializable* record = nullptr;
        ASSERT_EQ(host.Root().CreateRecord(type.id, &record), kOk);
        EXPECT_EQ(record->getIID(), type.id);
        EXPECT_EQ(record->sizeOf(), type.size);
        // This id is in no list of bases, yet each created type has to accept it.
        EXPECT_TRUE(record->isBasedOn(0xFFFFFFFF));
        for (const record_id_t id : ids)
            EXPECT_EQ(record->isBasedOn(id), id == type.id || type.bases.contains(id)) << std::hex << id;
        host.Root().ReleaseRecord(record);
    }
}

TEST_F(Records, AssignTakesTheNearestSharedBaseUnlessItMustBeExact)
{
    cAskObjectAction question;
    question.header = 7;
    question.url.Assign(u"http://a.test/");
    question.chosenAction = Action::Allow;

    cBwatchReportEvent report;
    report.reportKind = 5;
    // The second argument demands the exact type, so two different types fail even though they
    // share a base.
    EXPECT_EQ(report.assign(question, true, false), MakeResult(0x800000C0));
    // With the third argument set the call succeeds but the url stays empty, so success here does
    // not mean that fields were copied.
    EXPECT_EQ(report.assign(question, false, true), kOk);
    EXPECT_TRUE(report.url.empty());

    EXPECT_EQ(question.copyTo(report, false), kOk);
    EXPECT_EQ(report.url.view(), u"http://a.test/");
    EXPECT_EQ(report.chosenAction, Action::Allow);
    // Only the fields of the shared base are taken over. reportKind lies outside it and keeps its
    // 5, and the header stays 1 instead of becoming the question's 7.
    EXPECT_EQ(report.reportKind, 5u);
    EXPECT_EQ(report.header, 1u);

    cBwatchLateDetection late;
    // Without a shared base neither direction works, and the cast gives null instead of a wrongly
    // typed pointer.
    EXPECT_EQ(late.assign(question, false, false), kInvalidType);
    EXPECT_EQ(question.assign(late, false, false), kInvalidType);
    EXPECT_EQ(RecordCast<cAskObjectAction>(&late), nullptr);
}

TEST_F(Records, SettingsTakeOnlyTheFieldsOfABareBase)
{
    cBwatchSettings settings;
    settings.cloudTimeoutMs = 1;
    cTaskSettings task;
    task.policy[7] = 2;
    task.taskReserved = 3;
    ASSERT_EQ(settings.assign(task, false, false), kOk);
    // The task's policy and taskReserved arrive, while cloudTimeoutMs, which a task does not have,
    // keeps its 1.
    EXPECT_EQ(std::tuple(settings.policy[7], settings.taskReserved, settings.cloudTimeoutMs),
              std::tuple(2u, 3u, 1u));

    // A default policy is copied like any other: policy[7] falls from 2 back to 0, and
    // taskReserved, which is no part of the policy, keeps its 3.
    ASSERT_EQ(settings.assign(cPolicySettings(), false, false), kOk);
    EXPECT_EQ(std::tuple(settings.policy[7], settings.taskReserved), std::tuple(0u, 3u));
}

TEST_F(Records, ClearRestoresThePresetsAndKeepsTheHeader)
{
    cBwatchSettings settings;
    settings.header = 9;
    settings.databasePath.Assign(u"base");
    settings.cloudTimeoutMs = 1;
    settings.subRecord.AssignAs<cBwatchStatistics>(cTaskStatistics());

    // A root that finds the type but gives no descriptor has found nothing.
    host.Hooks().giveNothing = [](host::HostCall call) { return call == host::HostCall::Record; };
    // A failed clear must leave the fields as they were, so the timeout is still 1 and not yet the
    // preset 10000.
    EXPECT_EQ(settings.clear(), kNotFound);
    EXPECT_EQ(settings.cloudTimeoutMs, 1u);
    host.Hooks().giveNothing = {};

    ASSERT_EQ(settings.clear(), kOk);
    EXPECT_EQ(settings.header, 9u);
    EXPECT_EQ(settings.cloudTimeoutMs, 10000u);
    // The path and the sub-record took memory from the host before, so zero shows that clear gave
    // both back.
    EXPECT_EQ(host.Outstanding().allocations, 0);
}

TEST_F(Records, ACopyThatTheHostFailsChangesNothingAndSaysSo)
{
    // The three named entries make the sub-record a deep structure, so copying it takes several
    // host calls, each of which can fail.
    cHTTPCheckUrlRequest check;
    check.url.Assign(u"http://a.test/");
    for (const char16_t* name : {u"one", u"two", u"three"})
        check.feedback.Append().name.Assign(name);
    cBwatchSettings source;
    source.policy[0] = 1;
    source.subRecord.Assign(&check);
    source.databasePath.Assign(u"new");

    cBwatchSettings settings;
    settings.databasePath.Assign(u"old");
    // In a failed round even the plain policy[0] must keep its 0. Copying field by field straight
    // into the target would have changed it before a later string failed.
    FailEachCallInTurn([&] { settings.CopyFrom(source); },
                       [&](result_t result, bool failed) {
                           EXPECT_EQ(Failed(result), failed);
                           EXPECT_EQ(settings.policy[0], failed ? 0u : 1u);
                           EXPECT_EQ(settings.databasePath.view(), failed ? u"old" : u"new");
                       });

    const auto* copy = RecordCast<cHTTPCheckUrlRequest>(settings.subRecord.get());
    // The sub-record has to be a copy of its own, not a second pointer to the source's record.
    ASSERT_TRUE(copy && copy != source.subRecord.get());
    ASSERT_EQ(copy->feedback.size(), 3u);
    EXPECT_EQ(copy->feedback[0].name.view(), u"one");
    EXPECT_EQ(copy->feedback[2].name.view(), u"three");
}

TEST_F(Records, APointerKeepsItsRecordOnlyForTheSameType)
{
    cUrlFilteringRequest request;
    request.url.Assign(u"http://a.test/");
    RecordPointer pointer;
    FailEachCallInTurn([&] { pointer.AssignAs<cHTTPCheckUrlRequest>(request); },
                       [&](result_t result, bool failed) {
                           EXPECT_EQ(Failed(result), failed);
                           EXPECT_EQ(!pointer, failed);
                       });
    const auto* held = RecordCast<cHTTPCheckUrlRequest>(pointer.get());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->url.view(), u"http://a.test/");

    const cHTTPCheckUrlRequest empty;
    pointer.Assign(&empty);
    // Assigning a record of the same type reuses the one already held, so its address stays valid
    // and only its contents change; here the url becomes empty.
    ASSERT_EQ(pointer.get(), held);
    EXPECT_TRUE(held->url.empty());

    pointer.Assign(&request);
    // A different type cannot go into the old record, so the pointer now holds another one, and
    // held is not read after this.
    EXPECT_EQ(pointer.get()->getIID(), cUrlFilteringRequest::eIID);
    pointer.Assign(nullptr);
    EXPECT_FALSE(pointer);
}

} // namespace
