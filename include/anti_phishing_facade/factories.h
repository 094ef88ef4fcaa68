#pragma once

#include "anti_phishing_facade/requests.h"
#include "anti_phishing_facade/sessions.h"

#include <cstdint>

// The interfaces of the proxy that the host hands to callers. Any thread may call them.
//
// The protection level is 1, 2 or 3. The request may be null. The last argument must point to a null pointer,
// which receives the new object with one reference.
namespace anti_phishing_facade {

struct IHttpSessionFactory : uxa::IObject
{
    static constexpr uxa::iid_t kIid = 0x62B8DD6D;

    virtual uxa::result_t CreateSession(const char* url, std::uint32_t protectionLevel,
                                        const HttpRequestInfo* request, AnalysisMode mode,
                                        IHttpSession** session) = 0;
};

struct IMailSessionFactory : uxa::IObject
{
    static constexpr uxa::iid_t kIid = 0x8B478317;

    virtual uxa::result_t CreateMailAnalysisSession(std::uint32_t protectionLevel,
                                                    const MailRequestInfo* request, AnalysisMode mode,
                                                    IMailSession** session) = 0;
};

struct IPlainUrlAnalyzerFactory : uxa::IObject
{
    static constexpr uxa::iid_t kIid = 0xDC1A3F42;

    virtual uxa::result_t CreateAnalyzer(const PlainUrlRequestInfo* request, AnalysisMode mode,
                                         IPlainUrlAnalyzer** analyzer) = 0;
};

} // namespace anti_phishing_facade
