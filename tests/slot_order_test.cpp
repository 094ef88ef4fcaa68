// The order of the virtual functions in every interface that crosses the module's border, in both
// directions. A host calls by slot, while the fakes, the local host and the module all compile against the
// same headers, so only a call by index notices a function that has moved. Each table gives the slots of the
// contract; the test calls each slot of a recording implementation and checks which function answers.
//
// The slots are those of the Itanium C++ ABI on x86-64: an object's first word points at its function table,
// whose entry i is slot i, and a virtual destructor takes two entries, the complete one and the deleting one.

#include "anti_phishing_facade/back_calls.h"
#include "anti_phishing_facade/cloud/cloud_url_analyzer_listener.h"
#include "anti_phishing_facade/factories.h"
#include "anti_phishing_facade/sessions.h"
#include "uxa/rtl/io.h"
#include "uxa/rtl/process_services.h"
#include "uxa/rtl/serobj.h"
#include "uxa/rtl/services.h"
#include "velmar/serializable.h"
#include "velmar/task.h"
#include "webnetstat/service.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <string>
#include <type_traits>

namespace {

#if !defined(__x86_64__) || !defined(__GXX_ABI_VERSION)
#error "The slot indices below follow the Itanium C++ ABI on x86-64."
#endif

using namespace anti_phishing_facade;
using uxa::result_t;

// The name of the function that answered last.
std::string answered;

// Converts to whatever the answering function returns.
struct Answer
{
    explicit Answer(const char* name) { answered = name; }

    template <class T>
    operator T() const
    {
        return T{};
    }
};

// An argument for a function that never looks at its arguments. A reference refers to inert storage.
template <class A>
A Unused()
{
    if constexpr (std::is_reference_v<A>) {
        using Referred = std::remove_reference_t<A>;
        static_assert(sizeof(Referred) <= 256);
        alignas(std::max_align_t) static std::byte storage[256];
        return *std::launder(reinterpret_cast<Referred*>(storage));
    } else {
        return A{};
    }
}

template <class I, class Function>
Function SlotOf(const I& object, std::size_t index)
{
    void* const* table = *reinterpret_cast<void* const* const*>(&object);
    return reinterpret_cast<Function>(table[index]);
}

// Calls slot `index` of `object` with the signature of the member function given. Every interface here has
// single inheritance, so `object` is also the address that a base's function expects.
template <class I, class C, class R, class... Args>
void CallSlot(I& object, std::size_t index, R (C::*)(Args...))
{
    SlotOf<I, R (*)(I*, Args...)>(object, index)(&object, Unused<Args>()...);
}

template <class I, class C, class R, class... Args>
void CallSlot(I& object, std::size_t index, R (C::*)(Args...) const)
{
    SlotOf<I, R (*)(const I*, Args...)>(object, index)(&object, Unused<Args>()...);
}

template <class I>
struct Slot
{
    std::size_t index;
    const char* name; // of the function that must answer
    void (*call)(I& object, std::size_t index);
};

#define SLOT(index, Interface, function)                                                                     \
    Slot<Interface>                                                                                          \
    {                                                                                                        \
        index, #function,                                                                                    \
            [](auto& object, std::size_t slot) { CallSlot(object, slot, &Interface::function); }             \
    }

// The deleting destructor frees the object, and its name is that of the recording class.
#define DELETING_DESTRUCTOR_SLOT(index, Interface, Class)                                                    \
    Slot<Interface>                                                                                          \
    {                                                                                                        \
        index, "~" #Class, [](auto& object, std::size_t slot) {                                              \
            using Face = std::remove_reference_t<decltype(object)>;                                          \
            SlotOf<Face, void (*)(Face*)>(object, slot)(&object);                                            \
        }                                                                                                    \
    }

// The three functions that open every framework interface.
template <class I>
const Slot<I> kObjectSlots[] = {SLOT(0, I, AddRef), SLOT(1, I, Release), SLOT(2, I, QueryInterface)};

// A new `Recorder` for each row, since the row of a destructor ends its object.
template <class Recorder, class I>
void ExpectSlots(std::initializer_list<Slot<I>> slots)
{
    const auto expect = [](const Slot<I>& slot) {
        answered = "(nothing)";
        auto* object = new Recorder;
        slot.call(*object, slot.index);
        EXPECT_EQ(answered, slot.name) << "slot " << slot.index;
        if (slot.name[0] != '~')
            delete object;
    };
    if constexpr (std::is_base_of_v<uxa::IObject, I>) {
        for (const Slot<I>& slot : kObjectSlots<I>)
            expect(slot);
    }
    for (const Slot<I>& slot : slots)
        expect(slot);
}

template <class I>
struct Recording : I
{
    std::uint32_t AddRef() override { return Answer(__func__); }
    std::uint32_t Release() override { return Answer(__func__); }
    result_t QueryInterface(uxa::iid_t, void**) override { return Answer(__func__); }
};

// What the host supplies to every object.

struct Locator final : Recording<uxa::IServiceLocator>
{
    result_t GetInterface(uxa::iid_t, std::uint32_t, void**) override { return Answer(__func__); }
};

struct Allocator final : Recording<uxa::IAllocator>
{
    void* Alloc(std::uint32_t) override { return Answer(__func__); }
    void Free(void*) override { Answer{__func__}; }
};

struct Tracer final : Recording<uxa::ITracer>
{
    result_t GetBuffer(uxa::trace_level_t, char**, std::uint32_t) override { return Answer(__func__); }
    result_t CommitBuffer(char*, std::uint32_t) override { return Answer(__func__); }
};

TEST(SlotOrder, OfTheFrameworkServices)
{
    ExpectSlots<Locator, uxa::IServiceLocator>({SLOT(3, uxa::IServiceLocator, GetInterface)});
    ExpectSlots<Allocator, uxa::IAllocator>(
        {SLOT(3, uxa::IAllocator, Alloc), SLOT(5, uxa::IAllocator, Free)});
    ExpectSlots<Tracer, uxa::ITracer>(
        {SLOT(3, uxa::ITracer, GetBuffer), SLOT(4, uxa::ITracer, CommitBuffer)});
}

// The host's process services.

struct Monitor final : Recording<uxa::IProcessMonitor>
{
    result_t GetProcess(std::uint32_t, uxa::IProcess**) override { return Answer(__func__); }
};

struct Process final : Recording<uxa::IProcess>
{
    result_t GetApplication(uxa::IApplication**) override { return Answer(__func__); }
};

struct Application final : Recording<uxa::IApplication>
{
    result_t GetExecutableModule(uxa::IModule**) override { return Answer(__func__); }
};

struct Module final : Recording<uxa::IModule>
{
    result_t GetFileName(uxa::wstring_t*) override { return Answer(__func__); }
    result_t GetFileSize(std::uint64_t*) override { return Answer(__func__); }
};

struct Md5Provider final : Recording<uxa::IMd5Provider>
{
    result_t GetModuleMd5(uxa::IModule*, uxa::Md5Digest*) override { return Answer(__func__); }
};

TEST(SlotOrder, OfTheProcessServices)
{
    ExpectSlots<Monitor, uxa::IProcessMonitor>({SLOT(5, uxa::IProcessMonitor, GetProcess)});
    ExpectSlots<Process, uxa::IProcess>({SLOT(5, uxa::IProcess, GetApplication)});
    ExpectSlots<Application, uxa::IApplication>({SLOT(4, uxa::IApplication, GetExecutableModule)});
    ExpectSlots<Module, uxa::IModule>(
        {SLOT(4, uxa::IModule, GetFileName), SLOT(5, uxa::IModule, GetFileSize)});
    ExpectSlots<Md5Provider, uxa::IMd5Provider>({SLOT(3, uxa::IMd5Provider, GetModuleMd5)});
}

// What the host's serialiser calls, and the streams that it hands over.

struct Descriptor final : uxa::SerObjDescriptorHelper
{
    void* Construct(void*, const void*) const override { return Answer(__func__); }
    void* Create(const void*, uxa::IAllocator*) const override { return Answer(__func__); }
    void Destroy(void*) const override { Answer{__func__}; }
};

struct VectorHelper final : uxa::SerVectorHelper
{
    result_t Resize(void*, std::uint32_t) const override { return Answer(__func__); }
    result_t GetSize(const void*, std::uint32_t*) const override { return Answer(__func__); }
    result_t GetElement(void*, std::uint32_t, void**) const override { return Answer(__func__); }
    result_t GetElementDescriptor(const uxa::SerObjRow**) const override { return Answer(__func__); }
};

struct Stream final : Recording<uxa::IIO>
{
    result_t Read(void*, std::uint32_t, std::uint32_t*) override { return Answer(__func__); }
    result_t Write(const void*, std::uint32_t, std::uint32_t*) override { return Answer(__func__); }
    result_t Seek(std::int64_t, std::uint32_t, std::uint64_t*) override { return Answer(__func__); }
    result_t GetPosition(std::uint64_t*) override { return Answer(__func__); }
    result_t GetSize(std::uint64_t*) override { return Answer(__func__); }
    result_t SetSize(std::uint64_t) override { return Answer(__func__); }
};

struct StreamFactory final : Recording<uxa::ITemporaryIoFactory>
{
    result_t Create(uxa::IIO**) override { return Answer(__func__); }
};

TEST(SlotOrder, OfRecordDescriptorsAndStreams)
{
    using uxa::SerObjDescriptorHelper;
    using uxa::SerVectorHelper;
    ExpectSlots<Descriptor, SerObjDescriptorHelper>({SLOT(0, SerObjDescriptorHelper, Construct),
                                                     SLOT(1, SerObjDescriptorHelper, Create),
                                                     SLOT(2, SerObjDescriptorHelper, Destroy)});
    ExpectSlots<VectorHelper, SerVectorHelper>(
        {SLOT(0, SerVectorHelper, Resize), SLOT(1, SerVectorHelper, GetSize),
         SLOT(2, SerVectorHelper, GetElement), SLOT(3, SerVectorHelper, GetElementDescriptor)});
    ExpectSlots<Stream, uxa::IIO>({SLOT(3, uxa::IIO, Read), SLOT(4, uxa::IIO, Write), SLOT(5, uxa::IIO, Seek),
                                   SLOT(6, uxa::IIO, GetPosition), SLOT(7, uxa::IIO, GetSize),
                                   SLOT(8, uxa::IIO, SetSize)});
    ExpectSlots<StreamFactory, uxa::ITemporaryIoFactory>({SLOT(3, uxa::ITemporaryIoFactory, Create)});
}

// The host's records and the task object that it owns.

struct Record final : velmar::cSerializable
{
    velmar::record_id_t getIID() const override { return Answer(__func__); }
    bool isBasedOn(velmar::record_id_t) const override { return Answer(__func__); }
    result_t assign(const cSerializable&, bool, bool) override { return Answer(__func__); }
    result_t copyTo(cSerializable&, bool) const override { return Answer(__func__); }
    std::uint32_t sizeOf() const override { return Answer(__func__); }
    std::uint32_t Reserved6() override { return Answer(__func__); }
    void Reserved7() override { Answer{__func__}; }
    result_t clear() override { return Answer(__func__); }
    void Reserved9() override { Answer{__func__}; }
    void Reserved10() override { Answer{__func__}; }
    std::uint32_t Reserved11() override { return Answer(__func__); }
    std::uint32_t Reserved12() override { return Answer(__func__); }
};

struct TaskObject final : velmar::iObjImpl
{
    ~TaskObject() override { Answer{__func__}; }

    result_t Reserved0() override { return Answer(__func__); }
    result_t ObjectInitDone() override { return Answer(__func__); }
    result_t ObjectPreClose() override { return Answer(__func__); }
    result_t Reserved3() override { return Answer(__func__); }
    result_t Destroy() override { return Answer(__func__); }
    result_t Reserved5() override { return Answer(__func__); }
    result_t MsgReceive(velmar::message_class_t, velmar::message_id_t, velmar::iObj*, velmar::iObj*,
                        velmar::iObj*, void*, std::uint32_t) override
    {
        return Answer(__func__);
    }
    result_t AccessProperty(velmar::property_id_t, velmar::HostPropertyRequest*) override
    {
        return Answer(__func__);
    }
};

struct Task final : velmar::iTask
{
    result_t SetSettings(const velmar::cSerializable*) override { return Answer(__func__); }
    result_t GetSettings(velmar::cSerializable*) override { return Answer(__func__); }
    result_t AskAction(std::uint32_t, velmar::cSerializable*) override { return Answer(__func__); }
    result_t SetState(velmar::TaskRequest) override { return Answer(__func__); }
    result_t GetStatistics(velmar::cSerializable*) override { return Answer(__func__); }
};

TEST(SlotOrder, OfRecordsAndTheTask)
{
    using velmar::cSerializable;
    ExpectSlots<Record, cSerializable>(
        {SLOT(0, cSerializable, getIID), SLOT(1, cSerializable, isBasedOn), SLOT(2, cSerializable, assign),
         SLOT(3, cSerializable, copyTo), SLOT(4, cSerializable, sizeOf), SLOT(5, cSerializable, Reserved6),
         SLOT(6, cSerializable, Reserved7), SLOT(7, cSerializable, clear), SLOT(8, cSerializable, Reserved9),
         SLOT(9, cSerializable, Reserved10), SLOT(10, cSerializable, Reserved11),
         SLOT(11, cSerializable, Reserved12)});

    using velmar::iObjImpl;
    ExpectSlots<TaskObject, iObjImpl>({SLOT(0, iObjImpl, Reserved0), SLOT(1, iObjImpl, ObjectInitDone),
                                       SLOT(2, iObjImpl, ObjectPreClose), SLOT(3, iObjImpl, Reserved3),
                                       SLOT(4, iObjImpl, Destroy), SLOT(5, iObjImpl, Reserved5),
                                       SLOT(6, iObjImpl, MsgReceive), SLOT(7, iObjImpl, AccessProperty),
                                       DELETING_DESTRUCTOR_SLOT(9, iObjImpl, TaskObject)});

    using velmar::iTask;
    ExpectSlots<Task, iTask>({SLOT(0, iTask, SetSettings), SLOT(1, iTask, GetSettings),
                              SLOT(2, iTask, AskAction), SLOT(3, iTask, SetState),
                              SLOT(4, iTask, GetStatistics)});
}

// The cloud service, and what it calls back.

struct CloudService final : Recording<webnetstat::IWebNetStat2>
{
    result_t SendAsyncRequest(uxa::SerObjRef, webnetstat::IWebNetStatResponseNotify*) override
    {
        return Answer(__func__);
    }
    result_t CheckCache(uxa::SerObjRef, uxa::SerObjRef) override { return Answer(__func__); }
    result_t CancelRequest(webnetstat::IWebNetStatResponseNotify*) override { return Answer(__func__); }
};

struct CloudNotify final : Recording<webnetstat::IWebNetStatResponseNotify>
{
    result_t Notify(uxa::SerObjRef) override { return Answer(__func__); }
};

struct CloudListener final : Recording<internal::ICloudUrlAnalyzerListener>
{
    void AnalyzingUrlDone(const internal::CloudUrlResult&) override { Answer{__func__}; }
    void AnalyzingFinished(bool) override { Answer{__func__}; }
};

TEST(SlotOrder, OfTheCloudService)
{
    using webnetstat::IWebNetStat2;
    ExpectSlots<CloudService, IWebNetStat2>({SLOT(4, IWebNetStat2, SendAsyncRequest),
                                             SLOT(5, IWebNetStat2, CheckCache),
                                             SLOT(6, IWebNetStat2, CancelRequest)});
    ExpectSlots<CloudNotify, webnetstat::IWebNetStatResponseNotify>(
        {SLOT(3, webnetstat::IWebNetStatResponseNotify, Notify)});
    using internal::ICloudUrlAnalyzerListener;
    ExpectSlots<CloudListener, ICloudUrlAnalyzerListener>(
        {SLOT(3, ICloudUrlAnalyzerListener, AnalyzingUrlDone),
         SLOT(4, ICloudUrlAnalyzerListener, AnalyzingFinished)});
}

// What callers reach through the proxy, and what the sessions call back.

struct HttpFactory final : Recording<IHttpSessionFactory>
{
    result_t CreateSession(const char*, std::uint32_t, const HttpRequestInfo*, AnalysisMode,
                           IHttpSession**) override
    {
        return Answer(__func__);
    }
};

struct MailFactory final : Recording<IMailSessionFactory>
{
    result_t CreateMailAnalysisSession(std::uint32_t, const MailRequestInfo*, AnalysisMode,
                                       IMailSession**) override
    {
        return Answer(__func__);
    }
};

struct PlainUrlFactory final : Recording<IPlainUrlAnalyzerFactory>
{
    result_t CreateAnalyzer(const PlainUrlRequestInfo*, AnalysisMode, IPlainUrlAnalyzer**) override
    {
        return Answer(__func__);
    }
};

struct HttpSession final : Recording<IHttpSession>
{
    result_t AppendHtml(const uxa::ByteRange*) override { return Answer(__func__); }
    result_t EndOfData() override { return Answer(__func__); }
    result_t GetVerdict(Verdict*) override { return Answer(__func__); }
    result_t GetVerdictInfo(uxa::string_t*) override { return Answer(__func__); }
};

struct MailSession final : Recording<IMailSession>
{
    result_t AddText(const char*, uxa::IIO*) override { return Answer(__func__); }
    result_t AddImage(uxa::IIO*) override { return Answer(__func__); }
    result_t AddUrl(const char*) override { return Answer(__func__); }
    result_t SetObjectOrigin(const char*) override { return Answer(__func__); }
    result_t GetVerdict(Verdict*) override { return Answer(__func__); }
};

struct PlainUrlAnalyzer final : Recording<IPlainUrlAnalyzer>
{
    result_t GetVerdict(const char*, Verdict*) override { return Answer(__func__); }
    result_t GetVerdictEx(const char*, Verdict*, uxa::string_t*) override { return Answer(__func__); }
};

TEST(SlotOrder, OfTheFactoriesAndSessions)
{
    ExpectSlots<HttpFactory, IHttpSessionFactory>({SLOT(3, IHttpSessionFactory, CreateSession)});
    ExpectSlots<MailFactory, IMailSessionFactory>({SLOT(3, IMailSessionFactory, CreateMailAnalysisSession)});
    ExpectSlots<PlainUrlFactory, IPlainUrlAnalyzerFactory>(
        {SLOT(3, IPlainUrlAnalyzerFactory, CreateAnalyzer)});
    ExpectSlots<HttpSession, IHttpSession>(
        {SLOT(3, IHttpSession, AppendHtml), SLOT(4, IHttpSession, EndOfData),
         SLOT(5, IHttpSession, GetVerdict), SLOT(6, IHttpSession, GetVerdictInfo)});
    ExpectSlots<MailSession, IMailSession>(
        {SLOT(3, IMailSession, AddText), SLOT(4, IMailSession, AddImage), SLOT(5, IMailSession, AddUrl),
         SLOT(6, IMailSession, SetObjectOrigin), SLOT(7, IMailSession, GetVerdict)});
    ExpectSlots<PlainUrlAnalyzer, IPlainUrlAnalyzer>(
        {SLOT(3, IPlainUrlAnalyzer, GetVerdict), SLOT(4, IPlainUrlAnalyzer, GetVerdictEx)});
}

struct DeterministicAnalyzer final : Recording<internal::IDeterministicUrlAnalyzer>
{
    result_t GetVerdict(const char*, internal::DeterministicVerdict*) override { return Answer(__func__); }
};

struct LateDetection final : Recording<internal::ILateDetection>
{
    result_t ProcessDetection(const uxa::string_t*) override { return Answer(__func__); }
};

struct VerdictApprover final : Recording<internal::IVerdictApprover>
{
    result_t ApproveVerdict(const uxa::string_t*, std::uint32_t, DetectSourceType, bool*) override
    {
        return Answer(__func__);
    }
};

struct ContextUrlProvider final : Recording<internal::IVerdictContextUrlProvider>
{
    result_t CreateVerdictContextUrl(const uxa::string_t*, uxa::string_t*) override
    {
        return Answer(__func__);
    }
};

TEST(SlotOrder, OfTheBackCalls)
{
    using namespace internal;
    ExpectSlots<DeterministicAnalyzer, IDeterministicUrlAnalyzer>(
        {SLOT(3, IDeterministicUrlAnalyzer, GetVerdict)});
    ExpectSlots<LateDetection, ILateDetection>({SLOT(3, ILateDetection, ProcessDetection)});
    ExpectSlots<VerdictApprover, IVerdictApprover>({SLOT(3, IVerdictApprover, ApproveVerdict)});
    ExpectSlots<ContextUrlProvider, IVerdictContextUrlProvider>(
        {SLOT(3, IVerdictContextUrlProvider, CreateVerdictContextUrl)});
}

} // namespace
