/*
 * Passes page text to the web checker; invalid and empty ranges are answered before the guarded
 * call.
 */
#include "anti_phishing/http_session.h"

namespace anti_phishing {

uxa::result_t HttpSession::AddHtmlText(const uxa::ByteRange* text)
{
    if (!uxa::IsValid(text))
        return uxa::kInvalidArgument;
    if (text->empty())
        return uxa::kFalse;
    return Guarded("AddHtmlText", [&] { GetChecker().AddContent(text->data(), text->size()); });
}

} // namespace anti_phishing
