#pragma once

#include "anti_phishing_facade/verdict.h"
#include "uxa/rtl/byte_range.h"
#include "uxa/rtl/io.h"
#include "uxa/rtl/iobject.h"
#include "uxa/rtl/string.h"

// The objects that judge. Different sessions may run on different threads at once; the calls on one session
// must not overlap. A "verdict context URL" is the page that the host shows in place of a detected one.
namespace anti_phishing_facade {

// One web page.
struct IHttpSession : uxa::IObject
{
    static constexpr uxa::iid_t kIid = 0x5EBB29CF;

    // The page may be cut anywhere. A chunk that uxa::IsValid refuses gives kInvalidArgument and changes
    // nothing.
    virtual uxa::result_t AppendHtml(const uxa::ByteRange* chunk) = 0;
    // Decides the verdict and has the host approve a detection. Call it once.
    virtual uxa::result_t EndOfData() = 0;
    // Before EndOfData the answer is provisional.
    virtual uxa::result_t GetVerdict(Verdict* verdict) = 0;
    // May overlap the other calls.
    virtual uxa::result_t GetVerdictInfo(uxa::string_t* verdictContextUrl) = 0;
};

// One mail, whose pieces may come in any order.
struct IMailSession : uxa::IObject
{
    static constexpr uxa::iid_t kIid = 0x98F04E63;

    // One whole part, HTML or plain. A null or empty charset means UTF-8.
    virtual uxa::result_t AddText(const char* charset, uxa::IIO* text) = 0;
    virtual uxa::result_t AddImage(uxa::IIO* image) = 0;
    virtual uxa::result_t AddUrl(const char* url) = 0;
    // The sender's address.
    virtual uxa::result_t SetObjectOrigin(const char* address) = 0;
    // Waits for outstanding cloud answers, up to the cloud time-out, unless the mail is already detected.
    virtual uxa::result_t GetVerdict(Verdict* verdict) = 0;
};

// Any number of URLs, one a call, by the URL filter and the cloud.
struct IPlainUrlAnalyzer : uxa::IObject
{
    static constexpr uxa::iid_t kIid = 0xA4C54866;

    virtual uxa::result_t GetVerdict(const char* url, Verdict* verdict) = 0;
    // The context URL is written only for a detection.
    virtual uxa::result_t GetVerdictEx(const char* url, Verdict* verdict,
                                       uxa::string_t* verdictContextUrl) = 0;
};

} // namespace anti_phishing_facade
