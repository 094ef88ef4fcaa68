/*
 * Loads the module into a local host with a sample database, starts it, and on destruction checks
 * that it unloads and leaves nothing behind. The constructor writes the database, fills the
 * settings and loads the module; Start must follow before a session is opened, since sessions come
 * from the proxy that it stores. Failed calls while starting, opening or judging become
 * exceptions, whereas the destructor reports through test expectations.
 */
#include "support/hosted_module.h"

#include "packing/squeezed_writer.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace test {

using namespace anti_phishing_facade;
using uxa::objptr_t;
using velmar::ThrowIfFailed;

std::filesystem::path ModulePath()
{
    return BAITWATCH_MODULE_PATH;
}

bool IsModuleLoaded()
{
    // RTLD_NOLOAD yields a handle only if the module is already in the process. That handle counts
    // as a reference, and without the dlclose the question itself would keep the module loaded.
    void* module = dlopen(ModulePath().c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (module)
        dlclose(module);
    return module != nullptr;
}

HostedModule::HostedModule(std::string_view filterList, std::string_view cloudList)
    : host(host::UrlList(filterList), host::UrlList(cloudList))
{
    // The hook holds this object's address and may run on other threads, hence the lock here and
    // the clearing of the hooks in the destructor.
    host.Hooks().trace = [this](uxa::trace_level_t level, std::string_view text) {
        const std::scoped_lock lock(m_traceMutex);
        m_trace.push_back({level, std::string(text)});
    };
    WriteDatabase(SampleDatabase());
    settings.databasePath.Assign(databasePath.native(), velmar::CodePage::Host);
    host.Load(ModulePath());
}

HostedModule::~HostedModule()
{
    // What the hooks refer to is gone by now.
    host.Cloud().WaitUntilIdle();
    // The hooks go only once the cloud is idle, so none is replaced while a request still uses it.
    // The settings and the proxy are let go before Unload, because the checks after it expect
    // nothing to be outstanding.
    host.Hooks() = {};
    settings = {};
    proxy.reset();

    EXPECT_TRUE(host.Unload());
    EXPECT_FALSE(IsModuleLoaded());
    EXPECT_EQ(host.Outstanding(), host::Usage{});
    EXPECT_EQ(host.TakeViolations(), std::vector<std::string>{}) << "the module broke the host's terms";
    EXPECT_TRUE(std::filesystem::is_empty(host.TemporaryFolder()));
}

void HostedModule::Start()
{
    ThrowIfFailed(host.Start(settings), "Start");
    proxy = host.Task().GetProxy();
    if (!proxy)
        throw std::runtime_error("the task gave no proxy");
}

void HostedModule::WriteDatabase(const SampleDatabase& database) const
{
    WriteDatabaseFile(packing::SqueezeDatabase(database.Pack()));
}

void HostedModule::WriteDatabaseFile(std::string_view bytes) const
{
    // In one step, as an updater would, so that a reader on another thread never sees half a file.
    std::filesystem::rename(m_folder.Write("download", bytes), databasePath);
}

objptr_t<IHttpSession> HostedModule::OpenPage(const char* url, const HttpRequestInfo* request,
                                              AnalysisMode mode, std::uint32_t level) const
{
    objptr_t<IHttpSession> session;
    ThrowIfFailed(Proxy<IHttpSessionFactory>()->CreateSession(url, level, request, mode, session.put()),
                  "CreateSession");
    return session;
}

objptr_t<IMailSession> HostedModule::OpenMail(const MailRequestInfo* request, AnalysisMode mode,
                                              std::uint32_t level) const
{
    objptr_t<IMailSession> session;
    ThrowIfFailed(
        Proxy<IMailSessionFactory>()->CreateMailAnalysisSession(level, request, mode, session.put()),
        "CreateMailAnalysisSession");
    return session;
}

objptr_t<IPlainUrlAnalyzer> HostedModule::OpenAnalyzer(const PlainUrlRequestInfo* request,
                                                       AnalysisMode mode) const
{
    objptr_t<IPlainUrlAnalyzer> analyzer;
    ThrowIfFailed(Proxy<IPlainUrlAnalyzerFactory>()->CreateAnalyzer(request, mode, analyzer.put()),
                  "CreateAnalyzer");
    return analyzer;
}

Verdict HostedModule::JudgePage(const SamplePage& page) const
{
    // Sends the page in one piece and throws at the first failure, unlike Caller::Page, which cuts
    // it up and goes on.
    const auto session = OpenPage(page.url);
    const auto html = uxa::ByteRange::Of(page.html);
    Verdict verdict;
    ThrowIfFailed(session->AppendHtml(&html), "AppendHtml");
    ThrowIfFailed(session->EndOfData(), "EndOfData");
    ThrowIfFailed(session->GetVerdict(&verdict), "GetVerdict");
    return verdict;
}

std::vector<TracedLine> HostedModule::TakeTrace()
{
    const std::scoped_lock lock(m_traceMutex);
    // Leaves an empty list behind, so a line is handed out once.
    return std::exchange(m_trace, {});
}

} // namespace test
