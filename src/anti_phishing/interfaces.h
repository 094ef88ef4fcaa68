#pragma once

#include "anti_phishing/verdict.h"
#include "uxa/rtl/byte_range.h"
#include "uxa/rtl/io.h"
#include "uxa/rtl/iobject.h"
#include "uxa/rtl/string.h"

// How the rest of the module reaches the heuristic engine. A null pointer gives kInvalidArgument. Any other
// failure gives kUnspecifiedError and one trace line, and leaves what the call would have written as it was.
namespace anti_phishing {

// Any thread may call.
struct IConstruct : uxa::IObject
{
    static constexpr uxa::iid_t kIid = 0x150EED63;

    // The same as ISettings::SetSettings.
    virtual uxa::result_t Construct(const uxa::wstring_t* databasePath) = 0;
};

// Any thread may call.
struct ISettings : uxa::IObject
{
    static constexpr uxa::iid_t kIid = 0x02EB6E53;

    // Loads a database container for the sessions created from now on; the file may be deleted afterwards.
    // After a failure the previous databases and settings stay in force.
    virtual uxa::result_t SetSettings(const uxa::wstring_t* databasePath) = 0;
    // Always kNotSupported.
    virtual uxa::result_t GetSettings() = 0;
};

// A session keeps the databases that it was created with. Its verdicts cover all input so far and may be
// asked for at any time. The calls on one session must not overlap.
namespace sessional_analysis {

struct IHttpSession : uxa::IObject
{
    static constexpr uxa::iid_t kIid = 0x975FB38D;

    // The next chunk of the page, in UTF-8. An empty one gives kFalse, and one that uxa::IsValid refuses
    // kInvalidArgument.
    virtual uxa::result_t AddHtmlText(const uxa::ByteRange* text) = 0;
    virtual uxa::result_t GetVerdict(Verdict* verdict) = 0;
    virtual uxa::result_t GetHeuristicVerdictInfo(HeuristicVerdictInfo* info) = 0;
};

struct IMailSession : uxa::IObject
{
    static constexpr uxa::iid_t kIid = 0x5114D421;

    // One whole part in UTF-8, HTML or plain, from the stream's current position.
    virtual uxa::result_t AddText(uxa::IIO* text) = 0;
    virtual uxa::result_t AddImage(uxa::IIO* image) = 0;
    // Also tells whether the URL, which must not be empty, is a known organisation's own.
    virtual uxa::result_t AddUrl(const char* url, bool* isOrganisation) = 0;
    // The sender's address plays no part in the verdict, and may be null.
    virtual uxa::result_t SetObjectOrigin(const char* address) = 0;
    virtual uxa::result_t GetVerdict(Verdict* verdict) = 0;
    virtual uxa::result_t GetHeuristicVerdictInfo(HeuristicVerdictInfo* info) = 0;
};

// Both factories answer kNotReady until a database has been loaded. The protection level is 1, 2 or 3.
//
// Any thread may call.
struct IMailSessionFactory : uxa::IObject
{
    static constexpr uxa::iid_t kIid = 0x323F12F1;

    virtual uxa::result_t CreateSession(std::uint32_t protectionLevel, IMailSession** session) = 0;
};

struct IHttpSessionFactory : uxa::IObject
{
    static constexpr uxa::iid_t kIid = 0x5AAB4352;

    virtual uxa::result_t CreateSession(std::uint32_t protectionLevel, const char* pageUrl,
                                        IHttpSession** session) = 0;
};

} // namespace sessional_analysis
} // namespace anti_phishing
