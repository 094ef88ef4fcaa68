/*
 * Feeds the text, images and URLs of a mail to its checker, wrapping host streams in adapters that
 * the analysis library can read.
 */
#include "anti_phishing/mail_session.h"

#include "anti_phishing/stream_adapters.h"

namespace anti_phishing {

uxa::result_t MailSession::AddText(uxa::IIO* text)
{
    if (!text)
        return uxa::kInvalidArgument;
    return Guarded("AddText", [&] {
        ReadableFileStream part(text);
        GetChecker().AddContent(part);
    });
}

uxa::result_t MailSession::AddImage(uxa::IIO* image)
{
    if (!image)
        return uxa::kInvalidArgument;
    // The checker gets a share in this adapter, whereas the text adapter above ends with its call.
    return Guarded("AddImage", [&] { GetChecker().CheckImage(std::make_shared<ImageLoadStream>(image)); });
}

uxa::result_t MailSession::AddUrl(const char* url, bool* isOrganisation)
{
    if (!url || *url == '\0' || !isOrganisation)
        return uxa::kInvalidArgument;
    return Guarded("AddUrl", [&] { *isOrganisation = GetChecker().AddUrl(url); });
}

} // namespace anti_phishing
