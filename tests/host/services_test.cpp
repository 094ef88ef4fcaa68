#include "host/md5.h"
#include "host/trace_format.h"
#include "host/utf8.h"
#include "support/host_test.h"
#include "support/temporary_folder.h"
#include "support/thrown.h"
#include "uxa/rtl/trace.h"

#include <unistd.h>

#include <ctime>
#include <fstream>
#include <sstream>

namespace {

using namespace velmar;
using namespace std::literals;
namespace fs = std::filesystem;
using Services = test::HostTest;

std::string Contents(const fs::path& path)
{
    std::ostringstream contents;
    contents << std::ifstream(path, std::ios::binary).rdbuf();
    return contents.str();
}

std::string Format(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::string line = host::FormatTrace(format, &arguments);
    va_end(arguments);
    return line;
}

TEST(TraceFormat, StopsReadingArgumentsAtAConversionThatItDoesNotKnow)
{
    EXPECT_EQ(Format("%u%% %3d %x %terror", -1, 7, 255, kFileNotFound),
              "4294967295%   7 ff File not foundor");
    EXPECT_EQ(Format("%s %S", nullptr, nullptr), "(null) (null)");
    EXPECT_EQ(Format("%d %n %s", 1), "1 %n %s");
    EXPECT_EQ(Format("%999999d %s"), "%999999d %s");
    EXPECT_EQ(Format("%d%", 1), "1%");
}

TEST(Utf8, AnyBytesComeBackAsTheyWentIn)
{
    EXPECT_EQ(host::ToUtf16("a\xC3\xA9\xF0\x9F\x92\x80"), u"a\u00E9\U0001F480");
    // A cut character, an overlong one, an encoded surrogate, one beyond Unicode, and a zero.
    for (const std::string& bytes : {"\xE2\x82/\xE2\x82"s, "\xC0\xAF"s, "\xED\xB2\x80"s, "\xF4\x90\x80\x80"s,
                                     "\xFF\xF0\x9F\x92\x80\x80"s, "a\0b"s})
        EXPECT_EQ(host::ToUtf8(host::ToUtf16(bytes)), bytes);
    // No surrogate can turn into an ASCII character.
    EXPECT_EQ(host::ToUtf8(u"\xDC2F\xD800"), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(Services, TheTracerKeepsALinesLevelAsItGrowsAndRefusesAFormatWithoutTheMarker)
{
    std::vector<std::pair<int, std::string>> lines;
    host.Hooks().trace = [&](int level, std::string_view line) { lines.emplace_back(level, line); };
    host.Hooks().traceLevel = 500;
    const auto tracer = uxa::GetTracer(host.Locator());
    const std::string tail(5000, 'x');
    uxa::Trace(tracer.get(), 500, "head ", tail);
    uxa::Trace(tracer.get(), 501, "refused");

    HostFunction trace = nullptr;
    ASSERT_EQ(host.Root().ResolveImport(&trace, 1, 0x5EC5256C, 2), kOk);
    const auto call = reinterpret_cast<TraceImport::Function*>(trace);
    EXPECT_EQ(call(nullptr, 300, "\x01\xD8\xAD\xFE\x9F\xDA\xC9\xBFmarked", nullptr), kOk);
    EXPECT_EQ(call(nullptr, 300, "bare", nullptr), kInvalidArgument);
    EXPECT_EQ(host.TakeViolations(), std::vector<std::string>{"Trace: a format without the marker"});
    EXPECT_EQ(lines, (decltype(lines){
                         {500, "head " + tail},
                         {300, "marked"},
                         {300, "the module broke the host's terms: Trace: a format without the marker"}}));
}

TEST_F(Services, TheClockCountsTenNanosecondsFromTheYearOne)
{
    const auto seconds = static_cast<std::time_t>((HostTime() - 0x563AFF9BAD170000) / 100'000'000);
    EXPECT_NEAR(std::difftime(seconds, std::time(nullptr)), 0, 60);
}

TEST(PrivateFolder, IsClosedToOthersLiesUnderTmpdirAndGoesWithItsHost)
{
    const test::TemporaryFolder parent;
    const std::string previous = fs::temp_directory_path();
    setenv("TMPDIR", parent.Path().c_str(), 1);
    {
        const host::LocalHost host;
        EXPECT_EQ(host.TemporaryFolder().parent_path(), parent.Path());
        EXPECT_EQ(fs::status(host.TemporaryFolder()).permissions(), fs::perms::owner_all);
        EXPECT_NE(host::PrivateFolder().Path(), host.TemporaryFolder());
        std::ofstream(host.TemporaryFolder() / "left") << "behind";
        EXPECT_THROW(host::LocalHost(), std::logic_error);
    }
    EXPECT_TRUE(fs::is_empty(parent.Path()));

    setenv("TMPDIR", "/no/such/folder", 1);
    EXPECT_EQ(test::Thrown([] { host::LocalHost(); }),
              "cannot create a folder in /no/such/folder: No such file or directory");
    setenv("TMPDIR", (parent.Path() / "caf\xE9").c_str(), 1);
    fs::create_directory(parent.Path() / "caf\xE9");
    EXPECT_THROW(host::LocalHost(), std::system_error);
    setenv("TMPDIR", previous.c_str(), 1);
}

TEST(PrivateFolder, LeavesEveryOtherPathAsItIs)
{
    EXPECT_EQ(host::PrivateFolder().Expand(u"a\\%Temp%/%HOME%"), u"a\\%Temp%/%HOME%");
}

class Files : public test::HostTest
{
protected:
    static HostStringObject Name(const std::string& path)
    {
        HostStringObject name;
        ThrowIfFailed(CreateStringObject(HostWideString(path, CodePage::Host), name), "name");
        return name;
    }

    result_t Write(const std::string& name, std::string_view bytes)
    {
        return ResultOf([&] {
            HostObject<cFile> file;
            ThrowIfFailed(BeginHostObject(task, file), "create");
            ThrowIfFailed(file->propSetObject(0x20900041, Name(name).get()), "name");
            ThrowIfFailed(file->propSetU32(0x2040004A, 7), "mode");
            ThrowIfFailed(file->propSetU32(0x2040004E, 3), "access");
            ThrowIfFailed(file->sysFinishCreation(), "open");
            return file->Write(0, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        });
    }

    const fs::path path = host.TemporaryFolder() / "bwd.dat";
    cTask& task = StandInTask();
};

TEST_F(Files, AreReplacedWholeAndKeptFromOtherUsers)
{
    ASSERT_EQ(Write(path, "the longer one"), kOk);
    ASSERT_EQ(Write(path, "short"), kOk);
    EXPECT_EQ(Contents(path), "short");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Write(path.string() + "\0.tmp"s, "other"), kInvalidPathName);

    EXPECT_EQ(HostDeleteFile(*Name(path)), kOk);
    EXPECT_EQ(HostDeleteFile(*Name(path)), kFileNotFound);
}

TEST_F(Files, FollowNoSymbolicLink)
{
    const test::TemporaryFolder elsewhere;
    const fs::path victim = elsewhere.Write("victim", "precious");
    fs::create_symlink(victim, path);
    EXPECT_TRUE(Failed(Write(path, "overwritten")));
    EXPECT_EQ(HostDeleteFile(*Name(path)), kOk);
    EXPECT_EQ(Contents(victim), "precious");
}

TEST_F(Services, TheMd5ObjectStartsOverAtReset)
{
    HostObject<cHashMd5> md5;
    ASSERT_EQ(CreateHostObject(StandInTask(), md5), kOk);
    md5->Update("stale", 5);
    md5->Reset();
    md5->Update("a", 1);
    md5->Update("bc", 2);
    uxa::Md5Digest digest{};
    ASSERT_EQ(md5->GetDigest(digest.data(), 16), kOk);
    EXPECT_EQ(digest, (uxa::Md5Digest{0x90, 0x01, 0x50, 0x98, 0x3C, 0xD2, 0x4F, 0xB0, 0xD6, 0x96, 0x3F, 0x7D,
                                      0x28, 0xE1, 0x7F, 0x72}));
}

TEST_F(Services, ALockIsLeftAsOftenAsItWasEntered)
{
    HostObject<cLock> lock;
    ASSERT_EQ(CreateHostObject(StandInTask(), lock), kOk);
    const std::vector results = {lock->Enter(), lock->Enter(), lock->Leave(), lock->Leave(), lock->Leave()};
    EXPECT_EQ(results, (std::vector{kOk, kOk, kOk, kOk, kNotLocked}));
}

TEST_F(Services, AStreamFillsGapsWithZerosAndSurvivesARefusedSize)
{
    const auto stream = host.CreateStream("abcdef");
    std::uint64_t position = 0;
    std::uint32_t count = 0;
    char bytes[16];
    ASSERT_EQ(stream->SetSize(2), kOk);
    ASSERT_EQ(stream->Seek(4, 0, &position), kOk);
    ASSERT_EQ(stream->Read(bytes, sizeof(bytes), &count), kOk);
    EXPECT_EQ(count, 0u);
    ASSERT_EQ(stream->Write("xyz", 3, &count), kOk);

    ASSERT_EQ(stream->Seek(INT64_MAX, 0, &position), kOk);
    EXPECT_EQ(stream->Write("!", 1, &count), kOutOfMemory);
    ASSERT_EQ(stream->Seek(1, 0, &position), kOk);
    ASSERT_EQ(stream->Read(bytes, sizeof(bytes), &count), kOk);
    EXPECT_EQ(std::string_view(bytes, count), "b\0\0xyz"sv);
}

TEST_F(Services, AProcessIsKnownByItsExecutable)
{
    const auto monitor = uxa::GetInterfaceChecked<uxa::IProcessMonitor>(host.Locator());
    const auto provider = uxa::GetInterfaceChecked<uxa::IMd5Provider>(host.Locator());
    uxa::objptr_t<uxa::IProcess> process;
    EXPECT_EQ(monitor->GetProcess(0, process.put()), kNotFound);

    uxa::objptr_t<uxa::IApplication> application;
    uxa::objptr_t<uxa::IModule> executable;
    ASSERT_EQ(monitor->GetProcess(getpid(), process.put()), kOk);
    ASSERT_EQ(process->GetApplication(application.put()), kOk);
    ASSERT_EQ(application->GetExecutableModule(executable.put()), kOk);

    const std::string bytes = Contents("/proc/self/exe");
    host::Md5 md5;
    md5.Update(bytes.data(), bytes.size());
    uxa::wstring_t name;
    std::uint64_t size = 0;
    executable->GetFileName(&name);
    executable->GetFileSize(&size);
    EXPECT_EQ(name.view(), u"local_host_test");
    EXPECT_EQ(size, bytes.size());
    for (const char* source : {"the file", "the cache"}) {
        uxa::Md5Digest digest{};
        EXPECT_EQ(provider->GetModuleMd5(executable.get(), &digest), kOk);
        EXPECT_EQ(digest, md5.Digest()) << "from " << source;
    }
}

TEST(UrlFilter, AnAllowanceHoldsForItsExactUrlAndInvalidUtf8FailsNoCheck)
{
    host::LocalHost host(host::UrlList("phishing bad.test\ntrusted good.test"));
    cTask& filter = *host.Task().UrlFilterService();
    const auto check = [&](std::string_view url) {
        cUrlFilteringRequest request;
        request.url.Assign(url, CodePage::Host);
        const result_t result = filter.sysSendMsg(kUrlFilterClass, kCheckUrl, request);
        return std::pair(result, request.reason);
    };
    EXPECT_EQ(check("http://good.test/\xFF"), std::pair(kOk, FilterReason::Trusted));
    EXPECT_EQ(check("http://other.test/\xFF"), std::pair(kOk, FilterReason::None));

    cUrlFltAskAction action;
    action.url.Assign("http://bad.test/\xFF", CodePage::Host);
    action.action = FilterAction::UpdateWhiteStats;
    ASSERT_EQ(filter.AskAction(kAskActionClass, &action), kOk);
    EXPECT_EQ(check("http://bad.test/\xFF").first, kAccessDenied);
    action.action = FilterAction::AddToTemporaryWhiteList;
    ASSERT_EQ(filter.AskAction(kAskActionClass, &action), kOk);
    EXPECT_EQ(check("http://bad.test/\xFF"), std::pair(kOk, FilterReason::WhiteListed));
    EXPECT_EQ(check("http://bad.test/\xFE").first, kAccessDenied);
}

TEST_F(Services, OnlyTheNewestCustomUrlsAreRemembered)
{
    host::CustomUrls pages;
    for (std::size_t count = 0; count <= host::CustomUrls::kMaxPages; ++count) {
        CHTTPCustomUrlGenerateRequest request;
        request.replyClass = static_cast<message_class_t>(count);
        pages.Generate(request);
        pages.SetContext(request);
    }
    EXPECT_FALSE(pages.Find(u"http://blocked.invalid/1"));
    EXPECT_EQ(pages.Find(u"http://blocked.invalid/2").value().replyClass, 1u);
}

TEST_F(Services, AModuleThatCannotBeLoadedIsNamed)
{
    const std::string failure = test::Thrown([&] { host.Load("/no/such/module.so"); });
    EXPECT_TRUE(failure.starts_with("/no/such/module.so: ")) << failure;
    EXPECT_EQ(host.Start("database"), kHostNotFound);
}

} // namespace
