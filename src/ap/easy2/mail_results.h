#pragma once

#include "ap/easy2/result_maker.h"

// Both read the settings each time they score.
namespace ap::easy2 {

// Adds up a weight for the text and for each sign of phishing in a mail.
class MailSimpleResult final : public OrgResultMaker
{
public:
    using OrgResultMaker::OrgResultMaker;

    CheckResult Score(const UrlScoreStats& stats) override;
};

// Counts only the stronger signs: phrases, heavy words where they are dense, and clearly imitating URLs.
class MailMiddleResult final : public OrgResultMaker
{
public:
    using OrgResultMaker::OrgResultMaker;

    CheckResult Score(const UrlScoreStats& stats) override;
};

} // namespace ap::easy2
