/*
 * Binds the shared session code to the mail checker and adds the calls that feed it.
 * SetObjectOrigin passes nothing on: it ignores the address and answers kOk.
 */
#pragma once

#include "anti_phishing/interfaces.h"
#include "anti_phishing/session_base.h"

namespace anti_phishing {

class MailSession : public SessionBase<MailSession, sessional_analysis::IMailSession, ap::easy2::MailCheckerI>
{
public:
    static constexpr const char* kClassName = "MailSession";

    uxa::result_t AddText(uxa::IIO* text) override;
    uxa::result_t AddImage(uxa::IIO* image) override;
    uxa::result_t AddUrl(const char* url, bool* isOrganisation) override;
    uxa::result_t SetObjectOrigin(const char*) override { return uxa::kOk; }

protected:
    using SessionBase::SessionBase;
};

} // namespace anti_phishing
