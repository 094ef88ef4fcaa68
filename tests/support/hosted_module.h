#pragma once

#include "anti_phishing_facade/factories.h"
#include "host/local_host.h"
#include "support/fake_services.h"
#include "support/sample_database.h"
#include "support/temporary_folder.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// The built shared object.
std::filesystem::path ModulePath();
bool IsModuleLoaded();

// The real module, loaded by the local host, with the sample database as its squeezed file. Link
// `hosted_module`. When it goes, it fails the test unless the module unloads and leaves no host allocation,
// object, reference or temporary file behind, and never broke the host's terms. So declare sessions, streams
// and host records after it.
//
//     struct Pages : testing::Test, test::HostedModule {};
//
//     TEST_F(Pages, AreJudged)
//     {
//         Start();
//         EXPECT_TRUE(JudgePage(test::kPhishingPage).detected);
//     }
//
// Start and the hooks are for one thread; the rest may be called by any.
class HostedModule
{
public:
    // What the filter and the cloud know unless they are given other lists.
    static constexpr const char* kFilterPhishingUrl = "http://filter-bad.invalid/login";
    static constexpr const char* kFilterTrustedUrl = "http://filter-good.invalid/";
    static constexpr const char* kCloudPhishingUrl = "http://cloud-bad.invalid/login";
    static constexpr const char* kUnknownUrl = "http://unknown.invalid/";

    explicit HostedModule(
        std::string_view filterList = "phishing filter-bad.invalid\ntrusted filter-good.invalid",
        std::string_view cloudList = "phishing cloud-bad.invalid");
    ~HostedModule();

    // Starts the task with `settings` and takes `proxy`. Throws when that fails.
    void Start();

    // Replace the squeezed file, and tell nobody.
    void WriteDatabase(const SampleDatabase& database) const;
    void WriteDatabaseFile(std::string_view bytes) const;

    // An interface of `proxy`.
    template <class I>
    uxa::objptr_t<I> Proxy() const
    {
        return uxa::QueryInterface<I>(proxy.get());
    }

    // Each throws when the factory fails.
    uxa::objptr_t<anti_phishing_facade::IHttpSession>
    OpenPage(const char* url, const anti_phishing_facade::HttpRequestInfo* request = nullptr,
             anti_phishing_facade::AnalysisMode mode = anti_phishing_facade::AnalysisMode::Both,
             std::uint32_t level = 2) const;
    uxa::objptr_t<anti_phishing_facade::IMailSession>
    OpenMail(const anti_phishing_facade::MailRequestInfo* request = nullptr,
             anti_phishing_facade::AnalysisMode mode = anti_phishing_facade::AnalysisMode::Both,
             std::uint32_t level = 2) const;
    uxa::objptr_t<anti_phishing_facade::IPlainUrlAnalyzer>
    OpenAnalyzer(const anti_phishing_facade::PlainUrlRequestInfo* request = nullptr,
                 anti_phishing_facade::AnalysisMode mode = anti_phishing_facade::AnalysisMode::Both) const;

    // The whole road of a page in a session of its own. Throws when a step fails.
    anti_phishing_facade::Verdict JudgePage(const SamplePage& page) const;

    // The lines since the last call, up to host.Hooks().traceLevel, which starts at the failures.
    std::vector<TracedLine> TakeTrace();

private:
    // Before the host, which uses them to its end.
    TemporaryFolder m_folder;
    std::mutex m_traceMutex;
    std::vector<TracedLine> m_trace;

public:
    const std::filesystem::path databasePath = m_folder.Path() / "bases.sqz";
    host::LocalHost host;
    // The defaults, with databasePath.
    velmar::cBwatchSettings settings;
    // Keeps the task open.
    uxa::objptr_t<uxa::IObject> proxy;
};

} // namespace test
