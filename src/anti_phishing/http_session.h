/*
 * Binds the shared session code to the web checker and adds the call that feeds it; SessionBase
 * supplies creation and verdicts.
 */
#pragma once

#include "anti_phishing/interfaces.h"
#include "anti_phishing/session_base.h"

namespace anti_phishing {

class HttpSession : public SessionBase<HttpSession, sessional_analysis::IHttpSession, ap::easy2::WebCheckerI>
{
public:
    static constexpr const char* kClassName = "HttpSession";

    uxa::result_t AddHtmlText(const uxa::ByteRange* text) override;

protected:
    using SessionBase::SessionBase;
};

} // namespace anti_phishing
