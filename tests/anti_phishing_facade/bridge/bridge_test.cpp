/*
 * Checks the proxies through which clients reach a server that may go away before them. A mediator
 * makes the proxies and knows the server; each call on a proxy locks the server, is passed on and
 * unlocks it again. After DetachServer the proxies live on but answer with an error and a trace
 * line. When the last proxy goes, the mediator notifies the server, unless it has been detached.
 * The fake server records what arrives and lets a test run code in the middle of a call or notice.
 */
#include "anti_phishing_facade/bridge/client_object_proxy.h"
#include "support/fake_services.h"
#include "support/thrown.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <thread>

namespace velmar_uxa {
namespace {

using namespace anti_phishing_facade;
using namespace anti_phishing_facade::internal;
using namespace uxa::results;
using uxa::objptr_t;

// Puts a space after each part. Pointers other than C strings are printed as addresses, so equal
// texts mean that the very same request and output objects were passed on, not copies of them.
template <class... Parts>
std::string Joined(const Parts&... parts)
{
    std::ostringstream text;
    ((text << parts << ' '), ...);
    return text.str();
}

// Notes each call with its arguments.
struct Server final : IServerProxyObject,
                      IPlainUrlAnalyzerFactory,
                      IMailSessionFactory,
                      IHttpSessionFactory,
                      IDeterministicUrlAnalyzer,
                      ILateDetection,
                      IVerdictApprover,
                      IVerdictContextUrlProvider
{
    // The counts are constant because the fixture owns the server and references do not decide its
    // lifetime. QueryInterface is refused, so a proxy has to use the getters below to reach the
    // interfaces.
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
    result_t QueryInterface(uxa::iid_t, void**) override { return kNotImplemented; }

    void OnClientObjectClose() override
    {
        ++notices;
        duringNotice();
    }
    // A lock adds one and an unlock takes it away, so a value of 0 after a call shows that the two
    // were balanced.
    void LockProxyObject() override { ++locks; }
    void UnlockProxyObject() override { --locks; }

    IPlainUrlAnalyzerFactory* GetPlainUrlAnalyzerFactory() override { return this; }
    IMailSessionFactory* GetMailSessionFactory() override { return this; }
    IHttpSessionFactory* GetHttpSessionFactory() override { return this; }
    IDeterministicUrlAnalyzer* GetDeterministicUrlAnalyzer() override { return this; }
    ILateDetection* GetLateDetection() override { return this; }
    IVerdictApprover* GetVerdictApprover() override { return this; }
    IVerdictContextUrlProvider* GetVerdictContextUrlProvider() override { return this; }

    result_t CreateAnalyzer(const PlainUrlRequestInfo* request, AnalysisMode mode,
                            IPlainUrlAnalyzer** out) override
    {
        return Note("analyzer", request, static_cast<int>(mode), out);
    }
    result_t CreateMailAnalysisSession(std::uint32_t level, const MailRequestInfo* request, AnalysisMode mode,
                                       IMailSession** out) override
    {
        return Note("mail", level, request, static_cast<int>(mode), out);
    }
    result_t CreateSession(const char* url, std::uint32_t level, const HttpRequestInfo* request,
                           AnalysisMode mode, IHttpSession** out) override
    {
        return Note("http", url, level, request, static_cast<int>(mode), out);
    }
    result_t GetVerdict(const char* url, DeterministicVerdict* out) override
    {
        return Note("verdict", url, out);
    }
    result_t ProcessDetection(const uxa::string_t* url) override { return Note("late", url); }
    result_t ApproveVerdict(const uxa::string_t* url, std::uint32_t pid, DetectSourceType source,
                            bool* out) override
    {
        return Note("approve", url, pid, static_cast<int>(source), out);
    }
    result_t CreateVerdictContextUrl(const uxa::string_t* url, uxa::string_t* out) override
    {
        return Note("context", url, out);
    }

    // Each forwarded call ends here and must arrive with the server locked exactly once. The
    // arguments are stored before the hook runs, so they are kept even if it throws. kNeedReboot
    // is neither success nor the code a proxy gives for its own failures, so a caller that
    // receives it knows that the server's result came through unchanged.
    template <class... Parts>
    result_t Note(const Parts&... parts)
    {
        EXPECT_EQ(locks, 1);
        lastCall = Joined(parts...);
        duringCall();
        return kNeedReboot;
    }

    int locks = 0;
    int notices = 0;
    std::string lastCall;
    // The hooks start as empty lambdas and not as empty functions, because calling an empty
    // std::function throws.
    std::function<void()> duringCall = [] {};
    std::function<void()> duringNotice = [] {};
};

class Bridge : public testing::Test
{
protected:
    // The new object has no reference yet; the returned pointer takes the first one, so the proxy
    // goes when that pointer is reset.
    objptr_t<uxa::IObject> NewProxy() { return ClientObjectProxy::CreateZombieObject(mediator); }

    static result_t AskVerdict(const objptr_t<uxa::IObject>& proxy)
    {
        return uxa::QueryInterface<IDeterministicUrlAnalyzer>(proxy.get())->GetVerdict("url", nullptr);
    }

    test::FakeLocator locator;
    Server server;
    // Declared last and so destroyed first, since it was given plain pointers to the locator and
    // the server.
    std::shared_ptr<ProxyObjectMediator> mediator = std::make_shared<ProxyObjectMediator>(&locator, &server);
};

TEST_F(Bridge, ForwardsEachCallUntilTheServerDetaches)
{
    const auto proxy = NewProxy();
    const auto analyzers = uxa::QueryInterface<IPlainUrlAnalyzerFactory>(proxy.get());
    const auto mails = uxa::QueryInterface<IMailSessionFactory>(proxy.get());
    const auto pages = uxa::QueryInterface<IHttpSessionFactory>(proxy.get());
    const auto filter = uxa::QueryInterface<IDeterministicUrlAnalyzer>(proxy.get());
    const auto late = uxa::QueryInterface<ILateDetection>(proxy.get());
    const auto approver = uxa::QueryInterface<IVerdictApprover>(proxy.get());
    const auto contexts = uxa::QueryInterface<IVerdictContextUrlProvider>(proxy.get());

    const PlainUrlRequestInfo urlRequest;
    const MailRequestInfo mailRequest;
    const HttpRequestInfo httpRequest;
    IPlainUrlAnalyzer* analyzer = nullptr;
    IMailSession* mail = nullptr;
    IHttpSession* page = nullptr;
    DeterministicVerdict verdict{};
    bool approved = false;
    const uxa::string_t url;
    uxa::string_t context;

    const struct
    {
        // The method name as the trace line spells it. For mails this is CreateSession, although
        // the method called is CreateMailAnalysisSession.
        std::string name;
        std::function<result_t()> call;
        std::string arrives;
    } rows[] = {
        {"CreateAnalyzer",
         [&] { return analyzers->CreateAnalyzer(&urlRequest, AnalysisMode::Cloud, &analyzer); },
         Joined("analyzer", &urlRequest, 2, &analyzer)},
        {"CreateSession",
         [&] { return mails->CreateMailAnalysisSession(1, &mailRequest, AnalysisMode::Both, &mail); },
         Joined("mail", 1, &mailRequest, 3, &mail)},
        {"CreateSession",
         [&] { return pages->CreateSession("u", 2, &httpRequest, AnalysisMode::Both, &page); },
         Joined("http", "u", 2, &httpRequest, 3, &page)},
        {"GetVerdict", [&] { return filter->GetVerdict("u", &verdict); }, Joined("verdict", "u", &verdict)},
        {"ProcessDetection", [&] { return late->ProcessDetection(&url); }, Joined("late", &url)},
        {"ApproveVerdict",
         [&] { return approver->ApproveVerdict(&url, 7, DetectSourceType::Cloud, &approved); },
         Joined("approve", &url, 7, 2, &approved)},
        {"CreateVerdictContextUrl", [&] { return contexts->CreateVerdictContextUrl(&url, &context); },
         Joined("context", &url, &context)},
    };

    for (const auto& row : rows) {
        EXPECT_EQ(row.call(), kNeedReboot) << row.name;
        EXPECT_EQ(server.lastCall, row.arrives);
    }

    mediator->DetachServer();
    // The fixture gives up its share of the mediator as well, so in the second round the proxies
    // have to work with what they hold themselves.
    mediator.reset();
    // The same calls now fail with one line each, which names the method and gives the missing
    // server as the reason.
    for (const auto& row : rows) {
        EXPECT_EQ(row.call(), kUnspecifiedError) << row.name;
        const test::TracedLine line{300, "BwX\tClientObjectProxy::" + row.name +
                                             " exception: ServerObject::Create: server is null"};
        EXPECT_EQ(locator.tracer.TakeLines(), std::vector{line});
    }
    EXPECT_EQ(server.locks, 0);
}

TEST_F(Bridge, ANewProxyHasNoReferenceAndAnswersOnlyItsInterfaces)
{
    uxa::IObject* proxy = ClientObjectProxy::CreateZombieObject(mediator);
    EXPECT_EQ(proxy->AddRef(), 1u);
    // The temporary pointers give their references back at the end of the statement, so the count
    // is 1 again and the Release below can reach 0.
    EXPECT_EQ(uxa::QueryInterface<uxa::IObject>(proxy).get(),
              uxa::QueryInterface<IPlainUrlAnalyzerFactory>(proxy).get());
    // Starts as a valid pointer, so the test can see that a refused query sets it to null.
    void* answer = proxy;
    EXPECT_EQ(proxy->QueryInterface(IHttpSession::kIid, &answer), kInterfaceNotSupported);
    EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(proxy->Release(), 0u);
}

TEST_F(Bridge, AnExceptionOfTheServerBecomesACodeAndFreesTheLock)
{
    // The exception is thrown while the server is locked. The count of 0 at the end shows that the
    // lock is released on this way out too.
    server.duringCall = [] { throw std::runtime_error("broken"); };
    EXPECT_EQ(AskVerdict(NewProxy()), kUnspecifiedError);
    EXPECT_EQ(locator.tracer.TakeLines().at(0).text, "BwX\tClientObjectProxy::GetVerdict exception: broken");
    EXPECT_EQ(server.locks, 0);
}

TEST_F(Bridge, ACallInProgressHoldsUpNoDetachAndCompletes)
{
    // The detach runs on a second thread and is waited for inside the call. If it had to wait for
    // the call to end, the two would block each other and the test would hang.
    server.duringCall = [&] { std::thread([&] { mediator->DetachServer(); }).join(); };
    EXPECT_EQ(AskVerdict(NewProxy()), kNeedReboot);
    EXPECT_EQ(server.locks, 0);
    // The proxy was released after the detach, so there was no server left to notify.
    EXPECT_EQ(server.notices, 0);
}

TEST_F(Bridge, TheNoticeComesWithTheLastProxyAndTheServerMayLeaveInIt)
{
    auto first = NewProxy();
    auto second = NewProxy();
    first.reset();
    EXPECT_EQ(server.notices, 0);
    second.reset();
    EXPECT_EQ(server.notices, 1);

    // Within the notice the fixture's mediator is detached and its pointer given up, so the code
    // that sends the notice must neither hold a lock that the detach needs nor rely on the fixture
    // to keep the mediator alive.
    server.duringNotice = [&] { std::exchange(mediator, nullptr)->DetachServer(); };
    // A new proxy after the first notice starts another round, which ends with a notice of its
    // own.
    NewProxy().reset();
    EXPECT_EQ(server.notices, 2);
    EXPECT_EQ(locator.References(), 0u);
}

TEST_F(Bridge, AProxyThatCannotBeMadeDoesNotCloseTheServer)
{
    // Without a tracer service the proxy cannot be completed. The failed attempt must not count as
    // a last client that has gone, or the server would be told to close.
    locator.services.erase(uxa::ITracer::kIid);
    EXPECT_EQ(test::Thrown<std::runtime_error>([&] { NewProxy(); }),
              "ClientObjectProxy::CreateZombieObject: Can't create proxy object!");
    EXPECT_EQ(server.notices, 0);
}

// Runs an action after a client object has lost its last reference and before the mediator hears of it.
struct DelayedReport final : IServerProxyObjectMediator
{
    DelayedReport(ProxyObjectMediator& target, std::function<void()> action)
        : mediator(target), meanwhile(std::move(action))
    {}

    ServerObject CreateServerObject() override { return mediator.CreateServerObject(); }
    // The action comes before the report, which opens the gap between the two that the tests below
    // need.
    void OnClientObjectDestroyed() override
    {
        meanwhile();
        mediator.OnClientObjectDestroyed();
    }

    ProxyObjectMediator& mediator;
    std::function<void()> meanwhile;
};

TEST_F(Bridge, AClientThatComesAsTheLastOneGoesKeepsTheServerOpen)
{
    objptr_t<uxa::IObject> newcomer;
    // The returned object is not kept, so it loses its last reference at once. The newcomer is
    // made in the gap, before the mediator hears of the first one's end, and must prevent the
    // notice.
    mediator->GetClientObject(std::make_shared<DelayedReport>(*mediator, [&] { newcomer = NewProxy(); }));
    EXPECT_EQ(AskVerdict(newcomer), kNeedReboot);
    // A further proxy that comes and goes changes nothing as long as the newcomer lives. The
    // notice comes when that one is reset.
    NewProxy().reset();
    EXPECT_EQ(server.notices, 0);
    newcomer.reset();
    EXPECT_EQ(server.notices, 1);

    // One that comes and goes within that moment makes no second notice.
    mediator->GetClientObject(std::make_shared<DelayedReport>(*mediator, [&] { NewProxy().reset(); }));
    EXPECT_EQ(server.notices, 2);
}

} // namespace
} // namespace velmar_uxa
