#pragma once

#include "anti_phishing_facade/back_calls.h"
#include "anti_phishing_facade/factories.h"

// The bridge lets callers reach an object whose life the host owns:
//
//     ClientObjectProxy -> ClientObject -> ProxyObjectMediator -> ServerObject -> the server
//
// The server learns which calls are in progress and when its last client has gone, and it can cut all clients
// off. A proxy that was cut off, a zombie, fails every call with a code.
namespace velmar_uxa {

struct IServerProxyObjectBase
{
    virtual ~IServerProxyObjectBase() = default;

    // No client is left. The server may detach, and even be destroyed, before this returns.
    virtual void OnClientObjectClose() = 0;

    // Around every forwarded call, both on the thread that makes it.
    virtual void LockProxyObject() = 0;
    virtual void UnlockProxyObject() = 0;
};

// The getters take no reference.
struct IServerProxyObject : IServerProxyObjectBase
{
    virtual anti_phishing_facade::IPlainUrlAnalyzerFactory* GetPlainUrlAnalyzerFactory() = 0;
    virtual anti_phishing_facade::IMailSessionFactory* GetMailSessionFactory() = 0;
    virtual anti_phishing_facade::IHttpSessionFactory* GetHttpSessionFactory() = 0;
    virtual anti_phishing_facade::internal::IDeterministicUrlAnalyzer* GetDeterministicUrlAnalyzer() = 0;
    virtual anti_phishing_facade::internal::ILateDetection* GetLateDetection() = 0;
    virtual anti_phishing_facade::internal::IVerdictApprover* GetVerdictApprover() = 0;
    virtual anti_phishing_facade::internal::IVerdictContextUrlProvider* GetVerdictContextUrlProvider() = 0;
};

} // namespace velmar_uxa
