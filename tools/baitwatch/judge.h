#pragma once

#include "anti_phishing_facade/factories.h"
#include "baitwatch/options.h"
#include "baitwatch/report.h"
#include "host/local_host.h"

#include <mutex>

namespace tools {

// The module, running in the local host. What is thrown names the thing that failed and the cause.
//
// One thread at a time; only trace lines may also arrive from the cloud's thread.
class Judge
{
public:
    // Loads the lists, the module and the database. The options must outlive it.
    explicit Judge(const Options& options);

    // The page in a file, the mail or a URL, whichever the command is about.
    Finding Examine(const std::string& subject);

private:
    using Verdict = anti_phishing_facade::Verdict;

    Verdict JudgePage(const std::string& path);
    Verdict JudgeMail();
    Verdict JudgeUrl(const std::string& url);
    Finding WithStatistics(Verdict verdict);

    void OnTrace(uxa::trace_level_t level, std::string_view line);
    std::string TakeFailureLine();
    void Check(uxa::result_t result, std::string_view action, std::string_view thing);

    const Options& m_options;

    // A result code says little. The cause is in the first failure that the module traces.
    std::mutex m_failureMutex;
    std::string m_failureLine;

    host::LocalHost m_host;
    uxa::objptr_t<anti_phishing_facade::IHttpSessionFactory> m_pages;
    uxa::objptr_t<anti_phishing_facade::IMailSessionFactory> m_mails;
    uxa::objptr_t<anti_phishing_facade::IPlainUrlAnalyzer> m_urls;
};

} // namespace tools
