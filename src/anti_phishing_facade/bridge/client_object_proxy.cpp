/*
 * Stands in for the server behind seven interfaces. An interface method here names a getter and
 * the method to call, and Forward fetches the server through m_client, holds its proxy lock during
 * the call and returns the method's code. Once the server has detached, fetching it throws, and
 * the guard around the call makes that a failure code. The proxy is reference-counted, and its
 * last Release gives up its share of the client object.
 */
#include "anti_phishing_facade/bridge/client_object_proxy.h"

#include "content_filtering/internal/helpers/exception/guarded.h"

#include <stdexcept>

namespace velmar_uxa {

using namespace anti_phishing_facade;
using uxa::result_t;

// The client object comes last, when nothing can fail any more: dropping it would close the server.
ClientObjectProxy::ClientObjectProxy(const std::shared_ptr<ProxyObjectMediator>& mediator)
    : ObjectRootEx(mediator->Locator()), m_client(mediator->GetClientObject(mediator))
{}

uxa::IObject* ClientObjectProxy::CreateZombieObject(const std::shared_ptr<ProxyObjectMediator>& mediator)
{
    try {
        // Several bases carry an IObject of their own, so the cast must first pick one of them; a
        // direct conversion would be ambiguous.
        return static_cast<IPlainUrlAnalyzerFactory*>(new ClientObjectProxy(mediator));
    } catch (...) {
        // Whatever was thrown, be it lack of memory or a failing base, leaves as the one type that
        // callers have to expect.
        throw std::runtime_error("ClientObjectProxy::CreateZombieObject: Can't create proxy object!");
    }
}

std::uint32_t ClientObjectProxy::AddRef()
{
    return m_references.Increment();
}

std::uint32_t ClientObjectProxy::Release()
{
    // Kept in a local, because m_references is gone once the proxy has deleted itself.
    const std::uint32_t references = m_references.Decrement();
    if (references == 0)
        delete this;
    return references;
}

result_t ClientObjectProxy::QueryInterface(uxa::iid_t iid, void** object)
{
    using Interfaces = uxa::InterfaceMap<IPlainUrlAnalyzerFactory, IMailSessionFactory, IHttpSessionFactory,
                                         IDeterministicUrlAnalyzer, ILateDetection, IVerdictApprover,
                                         IVerdictContextUrlProvider>;
    return Interfaces::Query(this, iid, object);
}

template <class I, class... Args>
result_t ClientObjectProxy::Forward(const char* name, I* (IServerProxyObject::*getter)(),
                                    result_t (I::*method)(Args...), Args... args)
{
    const auto call = [&] {
        // Must stay a named local: it unlocks the server when the lambda ends, by return or by
        // exception. As a temporary in the next line it would unlock before the method runs.
        const ServerObject object = m_client->GetServer();
        I* const face = (object.Server().*getter)();
        return (face->*method)(args...);
    };
    // GetServer runs inside the guard too, so a detached server ends as a traced failure and not
    // as an exception in the caller.
    return cf::helpers::Guarded(Tracer(), call, "BwX\tClientObjectProxy::", name, " exception: ");
}

result_t ClientObjectProxy::CreateAnalyzer(const PlainUrlRequestInfo* request, AnalysisMode mode,
                                           IPlainUrlAnalyzer** analyzer)
{
    // The analyzer pointer goes to the server's factory unchanged, so the caller gets what the
    // factory made, without a wrapper from this class.
    return Forward("CreateAnalyzer", &IServerProxyObject::GetPlainUrlAnalyzerFactory,
                   &IPlainUrlAnalyzerFactory::CreateAnalyzer, request, mode, analyzer);
}

result_t ClientObjectProxy::CreateMailAnalysisSession(std::uint32_t protectionLevel,
                                                      const MailRequestInfo* request, AnalysisMode mode,
                                                      IMailSession** session)
{
    return Forward("CreateSession", &IServerProxyObject::GetMailSessionFactory,
                   &IMailSessionFactory::CreateMailAnalysisSession, protectionLevel, request, mode, session);
}

result_t ClientObjectProxy::CreateSession(const char* url, std::uint32_t protectionLevel,
                                          const HttpRequestInfo* request, AnalysisMode mode,
                                          IHttpSession** session)
{
    return Forward("CreateSession", &IServerProxyObject::GetHttpSessionFactory,
                   &IHttpSessionFactory::CreateSession, url, protectionLevel, request, mode, session);
}

result_t ClientObjectProxy::GetVerdict(const char* url, internal::DeterministicVerdict* verdict)
{
    // After a detach the server's method is not reached, and *verdict keeps the value the caller
    // gave it.
    return Forward("GetVerdict", &IServerProxyObject::GetDeterministicUrlAnalyzer,
                   &IDeterministicUrlAnalyzer::GetVerdict, url, verdict);
}

result_t ClientObjectProxy::ProcessDetection(const uxa::string_t* url)
{
    return Forward("ProcessDetection", &IServerProxyObject::GetLateDetection,
                   &ILateDetection::ProcessDetection, url);
}

result_t ClientObjectProxy::ApproveVerdict(const uxa::string_t* url, std::uint32_t pid,
                                           DetectSourceType source, bool* approved)
{
    // A caller must check the code before it reads *approved, which is not written when the server
    // is gone.
    return Forward("ApproveVerdict", &IServerProxyObject::GetVerdictApprover,
                   &IVerdictApprover::ApproveVerdict, url, pid, source, approved);
}

result_t ClientObjectProxy::CreateVerdictContextUrl(const uxa::string_t* url, uxa::string_t* contextUrl)
{
    return Forward("CreateVerdictContextUrl", &IServerProxyObject::GetVerdictContextUrlProvider,
                   &IVerdictContextUrlProvider::CreateVerdictContextUrl, url, contextUrl);
}

} // namespace velmar_uxa
