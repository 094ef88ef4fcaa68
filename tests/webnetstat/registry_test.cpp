/*
 * These tests check the table that describes the module's records to a host. One turns each row
 * into a line of text and compares the whole table, order included. The others reach the
 * descriptors and vector helpers through the rows, as untyped code would, to create, copy, resize
 * and look up elements. Each test has its own allocators, which can be told to refuse memory.
 */
#include "support/fake_services.h"
#include "webnetstat/records.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>

namespace webnetstat {
namespace {

using uxa::SerObjField;

// "name:type/flags" for each entry, with a record's type id in hexadecimal.
std::string Dump(const uxa::SerObjRow& row)
{
    std::ostringstream text;
    text << std::hex << row.typeId << ' ' << row.name;
    // The fields carry no count. The list ends at the entry whose flags equal kTerminator, so a
    // row without one would be read past its end.
    for (const SerObjField* field = row.fields; field->flags != SerObjField::kTerminator; ++field) {
        // An entry for a base has no name and prints as an empty one, as in ":7d8e94db/40080".
        // Types up to 64 print in decimal, and larger ones are record ids in hexadecimal.
        text << ' ' << (field->name ? field->name : "") << ':' << (field->type > 64 ? std::hex : std::dec)
             << field->type;
        if (field->flags)
            text << '/' << std::hex << field->flags;
    }
    return text.str();
}

TEST(Registry, DescribesEveryRecordInOrder)
{
    const std::string application = " application:35ea5d23/10000";
    const std::string request = " url:33 referer:33 hostIp:33";
    const std::string heuristic = " dbStamp:19 target:33 weight:19 silent:38 confidence:15" + application;
    // Rows and fields are compared by position, so moving one fails the test too. In the flags,
    // 10000 goes with a nested record and 2000 with a vector, so items, a vector of records, has
    // 12000.
    const std::vector<std::string> expected = {
        "c23c8f41 WebNetStatRating color:18",
        "e796205c WebNetStatCategory categories:17/2000",
        "7d8e94db WebNetStatRequestBase profileId:15",
        "36fc0035 WebNetStatContext context:19",
        "b7658b07 WebNetStatURLsRequest :7d8e94db/40080 parentUrl:33 urls:33/2000",
        "23d06c00 WebNetStatURLRequest :7d8e94db/40080 parentUrl:33 url:33",
        "7542f616 WebNetStatURLInfo url:33 rate:c23c8f41/10000 category:e796205c/10000",
        "c023e289 WebNetStatURLsResponse context:36fc0035/10000 items:7542f616/12000",
        "37cdc389 WebNetStatBlackWhiteURLBase url:33 domain:38 referer:33",
        "35ea5d23 ApplicationInfo fileHash:15/2000 fileSize:19 fileName:64",
        "c460a3e6 WebNetStatUrlFltStat componentId:18 typeId:18 url:33 reason:15 reasonInfo:18 version:17 "
        "hostIp:33",
        "1d8a876f WebNetStatWhiteURLStat :37cdc389/40080 blockedBy:15 action:15",
        "f714137f WebNetStatBlackURLStat :37cdc389/40080",
        "9f4f6ab0 DeterministicAntiPhishingStat" + request + " dbStamp:39 dbRecordId:19 client:15" +
            application,
        "be977fec MailHeuristicAntiPhishingStat urls:33/2000 hostIp:33" + heuristic,
        "d017f161 HttpHeuristicAntiPhishingStat" + request + heuristic,
        "9919fb65 CloudAntiMalwareStat" + request + " client:15" + application,
        "be59b3c9 CloudAntiPhishingStat" + request + " client:15" + application,
    };
    std::vector<std::string> actual;
    for (const uxa::SerObjRow& row : Registry())
        actual.push_back(Dump(row));
    EXPECT_EQ(actual, expected);
}

TEST(Registry, DescriptorsBuildDefaultsAndDeepCopies)
{
    test::FakeAllocator allocator;
    const uxa::SerObjDescriptorHelper& descriptor = *WebNetStatURLsResponse::kRow->descriptor;

    auto* source = static_cast<WebNetStatURLsResponse*>(descriptor.Create(nullptr, &allocator));
    EXPECT_EQ(allocator.lastSize, WebNetStatURLsResponse::kRow->size);
    EXPECT_EQ(source->context.context, UINT64_MAX);
    source->items.resize(1);
    // The text is too long to be stored inside the string, so it has memory of its own. A shallow
    // copy would be left pointing at it after the source is destroyed.
    source->items[0].url = "http://longer.example/than/inline";

    auto* copy = static_cast<WebNetStatURLsResponse*>(descriptor.Create(source, &allocator));
    // Destroy ends the object but leaves its block, which the caller then gives back to the
    // allocator. Freeing first would leave Destroy working on memory that is gone.
    descriptor.Destroy(source);
    allocator.Free(source);
    EXPECT_EQ(copy->items[0].url, "http://longer.example/than/inline");
    EXPECT_EQ(copy->items[0].rate.color, 255u);
    descriptor.Destroy(copy);
    allocator.Free(copy);

    allocator.exhausted = true;
    // Without memory the caller gets null and no exception.
    EXPECT_EQ(descriptor.Create(nullptr, &allocator), nullptr);
}

TEST(Registry, ACopyOrGrowthWithoutMemoryReachesTheHostAsNullOrACode)
{
    test::FakeAllocator records;
    // With two allocators the record's own block can be had while the copy of its items fails, so
    // Create breaks off half-way.
    test::FakeAllocator items;
    WebNetStatURLsResponse source;
    source.items = uxa::vector_t<WebNetStatURLInfo>(1, &items);
    source.items.resize(1);
    // A copy of the items, and any growth of them, asks this allocator.
    items.exhausted = true;

    const uxa::SerObjDescriptorHelper& descriptor = *WebNetStatURLsResponse::kRow->descriptor;
    EXPECT_EQ(descriptor.Create(&source, &records), nullptr);
    EXPECT_EQ(records.liveBlocks, 0) << "Create keeps what it took";
    // Construct builds into storage that the caller provides, which therefore needs the record's
    // alignment as well as its size. After a failure there is no object in it to destroy.
    alignas(WebNetStatURLsResponse) std::byte place[sizeof(WebNetStatURLsResponse)];
    EXPECT_EQ(descriptor.Construct(place, &source), nullptr);

    const uxa::SerVectorHelper& helper = *WebNetStatURLsResponse::kRow->fields[1].vectorHelper;
    // Growth that fails comes back as a code, and the vector keeps the one element it had.
    EXPECT_EQ(helper.Resize(&source.items, 2), uxa::kOutOfMemory);
    EXPECT_EQ(helper.Resize(&source.items, UINT32_MAX), uxa::kOutOfMemory) << "more than 32 bits can count";
    EXPECT_EQ(source.items.size(), 1u);
}

TEST(Registry, VectorHelpersReachTheElements)
{
    WebNetStatURLsResponse response;
    const SerObjField& items = WebNetStatURLsResponse::kRow->fields[1];
    const uxa::SerVectorHelper& helper = *items.vectorHelper;
    // The helpers take the vector's bare address. It is the record's address plus the field's
    // offset, which counts bytes, hence the char pointer.
    void* vector = reinterpret_cast<char*>(&response) + items.offset;

    std::uint32_t count = 0;
    void* element = nullptr;
    const uxa::SerObjRow* row = nullptr;
    EXPECT_EQ(helper.Resize(vector, 3), uxa::kOk);
    EXPECT_EQ(helper.GetSize(vector, &count), uxa::kOk);
    EXPECT_EQ(helper.GetElement(vector, 2, &element), uxa::kOk);
    EXPECT_EQ(helper.GetElementDescriptor(&row), uxa::kOk);

    // A null vector or a null place for the result is answered with a code and not followed.
    EXPECT_EQ(helper.Resize(nullptr, 1), uxa::kInvalidArgument);
    EXPECT_EQ(helper.GetSize(nullptr, &count), uxa::kInvalidArgument);
    EXPECT_EQ(helper.GetElement(vector, 0, nullptr), uxa::kInvalidArgument);
    EXPECT_EQ(helper.GetElementDescriptor(nullptr), uxa::kInvalidArgument);

    EXPECT_EQ(count, 3u);
    // The helper gives the address of the element itself, not of a copy, so writing through it
    // changes the record.
    EXPECT_EQ(element, &response.items[2]);
    EXPECT_EQ(row->typeId, 0x7542F616u);
    // Entry 0 is the base and 1 is parentUrl, so 2 is urls. Its elements are strings, which have
    // no row. The row left from the call above must be replaced by null, so that nobody uses it by
    // mistake.
    EXPECT_EQ(WebNetStatURLsRequest::kRow->fields[2].vectorHelper->GetElementDescriptor(&row),
              uxa::kNotFound);
    EXPECT_EQ(row, nullptr);
}

} // namespace
} // namespace webnetstat
