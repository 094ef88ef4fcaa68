/*
 * Lets one chosen host call report success without handing anything back, and checks how the
 * module's current step ends. Each row of the table gets a freshly loaded module; the fault is
 * armed before the start or only after it, depending on the step that is to fail. A row passes if
 * the result code, the first traced line and the number of calls made are all as expected.
 */
#include "support/hosted_module.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace anti_phishing_facade;
using namespace velmar;
using host::HostCall;

struct GivenNothing : testing::Test, test::HostedModule
{
    // The text of the first failure line traced since the last call, with the two paths named.
    std::string FirstFailure()
    {
        const auto lines = TakeTrace();
        if (lines.empty())
            return "no line";
        std::string text = lines[0].text.substr(lines[0].text.find("BwX\t") + 4);
        // The folders belong to the running test, so the table can only hold names for these
        // paths.
        for (const auto& [name, path] :
             {std::pair{"{database}", databasePath.string()},
              std::pair{"{temporary}", (host.TemporaryFolder() / "bwd.dat").string()}}) {
            if (const std::size_t at = text.find(path); at != std::string::npos)
                text.replace(at, path.size(), name);
        }
        return text;
    }
};

// A host's success that gives no object, service, record or block is that call's failure, with the code and
// the line of its failure.
TEST_F(GivenNothing, AtEachPlaceFailsItsStepWithItsText)
{
    enum class Step
    {
        Start,
        Session,
        Text,
    };
    const struct
    {
        HostCall call;
        // Counts calls of the same kind only, from the moment the fault is armed: 1 spares the
        // first and strikes the second.
        int callsToSpare;
        Step step;
        result_t result;
        std::string line;
    } cases[] = {
        {HostCall::CreateObject, 0, Step::Start, kNotFound,
         "ObjectInitDone: Can't create HashMD5: Not found"},
        {HostCall::CreateObject, 1, Step::Start, kNotFound,
         "ObjectInitDone: Can't create HashMD5: Not found"},
        {HostCall::GetService, 0, Step::Start, kNotFound, "ObjectInitDone: Can't get: AntiPhishingService"},
        {HostCall::GetProperty, 0, Step::Start, kNotSupported,
         "ObjectInitDone: propGetPtr(pgSERVICE_LOCATOR) fail!"},
        {HostCall::GetInterface, 0, Step::Start, kHostInterfaceNotFound,
         "ObjectInitDone: GetInterface webnetstat::IWebNetStat2 fail: -2147483572"},
        {HostCall::GetInterface, 1, Step::Start, kHostInterfaceNotFound,
         "ObjectInitDone: GetInterface ITemporaryIoFactory fail: 8000004C"},
        {HostCall::CreateObject, 2, Step::Start, kNotFound,
         "Can't expand string: %Temp%\\bwd.dat, error: Not found"},
        {HostCall::CreateObject, 0, Step::Session, kUnspecifiedError,
         "Can't expand string: {database}, error: Not found"},
        {HostCall::CreateObject, 1, Step::Session, kUnspecifiedError,
         "PrepareHeuristicDatabaseTo: Can't construct file: {temporary}, error: Not found"},
        {HostCall::GetInterface, 0, Step::Session, kUnspecifiedError,
         "CreateMailAnalysisSession: exc: CreateInstance anti_phishing::AntiPhishing fail: 8000004C"},
        {HostCall::Allocate, 0, Step::Session, kUnspecifiedError,
         "CreateMailAnalysisSession: exc: Can't copy text: 80000041"},
        {HostCall::Stream, 0, Step::Text, kUnspecifiedError,
         "MailSessionProxy::AddTextCreateTempIo: creating IO fail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A rejected database or a half-finished start must not carry over into the next row.
        host.Unload();
        host.Load(test::ModulePath());
        TakeTrace();
        int calls = 0;
        const auto arm = [&] {
            host.Hooks().giveNothing = [&](HostCall call) {
                // The && keeps other kinds out of the count, and the == strikes once; later calls
                // of the kind are counted but succeed.
                return call == c.call && calls++ == c.callsToSpare;
            };
        };
        if (c.step == Step::Start) {
            arm();
            EXPECT_EQ(host.Start(settings), c.result);
        } else {
            Start();
            arm();
            uxa::objptr_t<IMailSession> mail;
            const result_t created = Proxy<IMailSessionFactory>()->CreateMailAnalysisSession(
                2, nullptr, AnalysisMode::Both, mail.put());
            if (c.step == Step::Session) {
                EXPECT_EQ(created, c.result);
            } else {
                // Creating the session asks for no stream, so the fault is still waiting for
                // AddText.
                ASSERT_EQ(created, kOk);
                const auto text = host.CreateStream(test::kPhishingMail.plain);
                EXPECT_EQ(mail->AddText("windows-1252", text.get()), c.result);
            }
        }
        EXPECT_EQ(FirstFailure(), c.line);
        // With one call spared this expects 2: after the failure the step must make no further
        // call of that kind.
        EXPECT_EQ(calls, c.callsToSpare + 1);
        // The hook refers to calls and c, which end with this round, and it must not disturb the
        // release of the proxy.
        host.Hooks().giveNothing = {};
        proxy.reset();
    }
}

} // namespace
