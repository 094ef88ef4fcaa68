/*
 * Declares a reference-counted object that answers for seven interfaces and leaves their work to a
 * server. Two lifetimes meet in it: m_references counts the holders of this one proxy, while
 * m_client is shared with the other proxies alive at the time. When the count falls to 0 the proxy
 * goes and gives up its share, and the end of the last share is what the mediator hears of.
 */
#pragma once

#include "anti_phishing_facade/bridge/proxy_object_mediator.h"
#include "uxa/rtl/objbase.h"

#include <cstdint>
#include <memory>

namespace velmar_uxa {

// What callers hold in place of the server.
//
// Any thread may call.
class ClientObjectProxy final : public anti_phishing_facade::IPlainUrlAnalyzerFactory,
                                public anti_phishing_facade::IMailSessionFactory,
                                public anti_phishing_facade::IHttpSessionFactory,
                                public anti_phishing_facade::internal::IDeterministicUrlAnalyzer,
                                public anti_phishing_facade::internal::ILateDetection,
                                public anti_phishing_facade::internal::IVerdictApprover,
                                public anti_phishing_facade::internal::IVerdictContextUrlProvider,
                                uxa::ObjectRootEx<uxa::StoreServiceStrategy>,
                                uxa::NonCopyable
{
public:
    // A new proxy with a count of 0: the receiver takes the first reference. Throws std::runtime_error, and
    // then the server has seen no client come or go.
    static uxa::IObject* CreateZombieObject(const std::shared_ptr<ProxyObjectMediator>& mediator);

    std::uint32_t AddRef() override;
    // May destroy the proxy, so a caller must not touch the pointer after giving up its own
    // reference.
    std::uint32_t Release() override;
    uxa::result_t QueryInterface(uxa::iid_t iid, void** object) override;

    uxa::result_t CreateAnalyzer(const anti_phishing_facade::PlainUrlRequestInfo* request,
                                 anti_phishing_facade::AnalysisMode mode,
                                 anti_phishing_facade::IPlainUrlAnalyzer** analyzer) override;
    uxa::result_t CreateMailAnalysisSession(std::uint32_t protectionLevel,
                                            const anti_phishing_facade::MailRequestInfo* request,
                                            anti_phishing_facade::AnalysisMode mode,
                                            anti_phishing_facade::IMailSession** session) override;
    uxa::result_t CreateSession(const char* url, std::uint32_t protectionLevel,
                                const anti_phishing_facade::HttpRequestInfo* request,
                                anti_phishing_facade::AnalysisMode mode,
                                anti_phishing_facade::IHttpSession** session) override;
    uxa::result_t GetVerdict(const char* url,
                             anti_phishing_facade::internal::DeterministicVerdict* verdict) override;
    uxa::result_t ProcessDetection(const uxa::string_t* url) override;
    uxa::result_t ApproveVerdict(const uxa::string_t* url, std::uint32_t pid,
                                 anti_phishing_facade::DetectSourceType source, bool* approved) override;
    uxa::result_t CreateVerdictContextUrl(const uxa::string_t* url, uxa::string_t* contextUrl) override;

private:
    // Private, so that proxies come from CreateZombieObject. The mediator must not be null, as its
    // locator is read first.
    explicit ClientObjectProxy(const std::shared_ptr<ProxyObjectMediator>& mediator);
    // Private, so that outside code can neither delete a proxy nor put one on the stack; Release
    // ends it.
    ~ClientObjectProxy() = default;

    // Defined in the source file and usable only there. Args is deduced from the method and from
    // the arguments alike, so their types must match exactly.
    template <class I, class... Args>
    uxa::result_t Forward(const char* name, I* (IServerProxyObject::*getter)(),
                          uxa::result_t (I::*method)(Args...), Args... args);

    // Held for the proxy's whole life, even after a detach: calls fail then, but the pointer stays
    // valid.
    const std::shared_ptr<IClientProxyObject> m_client;
    // One AddRef and one Release take it from 0 to 1 and back to 0, which ends the proxy.
    uxa::ReferenceCount m_references{0};
};

} // namespace velmar_uxa
