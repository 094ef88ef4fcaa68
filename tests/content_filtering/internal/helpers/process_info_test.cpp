/*
 * Runs TryExtractProcessInfo against one fake that plays the services it needs, and checks both
 * the filled record and the ways of failing. The fake numbers the calls made to it, so a test
 * picks the step to break by its number and resets the count before each run. A failure has to
 * return its own code, leave one trace line and keep the record untouched; the fixture's fake
 * locator supplies both the services and the tracer that collects those lines.
 */
#include "content_filtering/internal/helpers/process_info/extract_process_info.h"
#include "support/fake_services.h"
#include "uxa/rtl/process_services.h"

#include <gmock/gmock.h>

namespace cf {
namespace {

using namespace uxa;
using test::Scoped;

// The whole chain from the monitor to the module in one object. The call with the number `failing` is
// refused with `refusal`; the one with the number `empty` succeeds without giving an object.
struct Chain : Scoped<IProcessMonitor>,
               Scoped<IProcess>,
               Scoped<IApplication>,
               Scoped<IModule>,
               Scoped<IMd5Provider>
{
    result_t GetProcess(std::uint32_t pid, IProcess** process) override
    {
        return pid == 42 ? Give(process) : kNotFound;
    }
    result_t GetApplication(IApplication** application) override { return Give(application); }
    result_t GetExecutableModule(IModule** executable) override { return Give(executable); }
    result_t GetModuleMd5(IModule*, Md5Digest* digest) override { return Give(digest, Md5Digest{1, 2}); }
    result_t GetFileName(wstring_t* name) override { return Give(name, wstring_t(u"browser")); }
    result_t GetFileSize(std::uint64_t* size) override { return Give(size, std::uint64_t{1} << 40); }

    template <class T>
    result_t Give(T* answer, const T& value)
    {
        // The number is taken before the call is judged, so the first call is 0 and a refused call
        // still uses up its number. On refusal the answer stays unwritten.
        if (calls++ == failing)
            return refusal;
        *answer = value;
        return kOk;
    }

    template <class I>
    result_t Give(I** answer)
    {
        // The argument is evaluated before the callee increments `calls`, so `empty` is compared
        // with the number of this same call, just as `failing` is.
        const result_t result = Give<I*>(answer, calls == empty ? nullptr : this);
        // An object given out carries a reference for its receiver; the null answer has none to
        // count.
        if (Succeeded(result) && *answer)
            (*answer)->AddRef();
        return result;
    }

    int calls = 0;
    // Counting starts at 0, so -1 matches no call.
    int failing = -1;
    result_t refusal = kAccessDenied;
    int empty = -1;
};

class ProcessInfo : public testing::Test
{
protected:
    ProcessInfo()
    {
        locator.services[IProcessMonitor::kIid] = static_cast<IProcessMonitor*>(&chain);
        locator.services[IMd5Provider::kIid] = static_cast<IMd5Provider*>(&chain);
        application.fileName = u"before";
    }

    void ExpectFailure(IServiceLocator* from, result_t result, const std::string& text)
    {
        EXPECT_EQ(TryExtractProcessInfo(42, from, application, dispatcher), result) << text;
        EXPECT_THAT(locator.tracer.TakeLines(),
                    testing::ElementsAre(testing::Field(&test::TracedLine::text, testing::HasSubstr(text))));
        EXPECT_EQ(application.fileName, u"before");
        EXPECT_TRUE(application.fileHash.empty());
    }

    Chain chain;
    test::FakeLocator locator;
    helpers::ExceptionDispatcher dispatcher{&locator.tracer};
    webnetstat::ApplicationInfo application;
};

TEST_F(ProcessInfo, FillsTheRecord)
{
    ASSERT_EQ(TryExtractProcessInfo(42, &locator, application, dispatcher), kOk);
    EXPECT_THAT(application.fileHash, testing::ElementsAreArray(Md5Digest{1, 2}));
    EXPECT_EQ(application.fileName, u"browser");
    EXPECT_EQ(application.fileSize, std::uint64_t{1} << 40);
}

TEST_F(ProcessInfo, EveryFailureLeavesTheRecordAsItWas)
{
    for (const std::string what :
         {"process info", "app info", "executable module info", "executable module hash",
          "executable module name", "executable module size"}) {
        chain.calls = 0;
        // Starting from -1, this refuses call 0 in the first pass and call 5 in the last, so the
        // list above must keep the order in which the calls are made.
        ++chain.failing;
        ExpectFailure(&locator, kAccessDenied, "SystemException - failed to get " + what + ": 0x80000045");
    }
    ExpectFailure(nullptr, kInvalidArgument, "service locator is mandatory");
    locator.services[IProcessMonitor::kIid] = nullptr;
    ExpectFailure(&locator, kInvalidArgument, "ExractProcessInfo requires process monitor interface");
    // The monitor entry is still null here, yet the missing provider is what gets reported: that
    // lookup comes before the monitor is checked for null.
    locator.services.erase(IMd5Provider::kIid);
    ExpectFailure(&locator, kNotFound, "Can't get interface");
}

TEST_F(ProcessInfo, ASuccessWithoutAnObjectIsThatCallsFailure)
{
    const auto extract = [&](int failing, int empty) {
        chain.calls = 0;
        chain.failing = failing;
        chain.empty = empty;
        const result_t result = TryExtractProcessInfo(42, &locator, application, dispatcher);
        return std::pair(result, locator.tracer.TakeLines());
    };
    // The refusal has to be the code that an empty success is turned into, or the two runs could
    // not compare equal.
    chain.refusal = kNotFound;
    const std::pair<int, std::string> calls[] = {
        {0, "process info"}, {1, "app info"}, {2, "executable module info"}};
    for (const auto& [call, what] : calls) {
        const auto refused = extract(call, -1);
        const auto empty = extract(-1, call);
        EXPECT_EQ(empty, refused) << what;
        EXPECT_EQ(empty.first, kNotFound) << what;
        EXPECT_THAT(empty.second,
                    testing::ElementsAre(testing::Field(
                        &test::TracedLine::text,
                        testing::HasSubstr("failed to get " + what + ": 0x8000004c (Not found)"))));
        EXPECT_EQ(application.fileName, u"before") << what;
    }
}

} // namespace
} // namespace cf
