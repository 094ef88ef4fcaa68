#include "host/cloud_service.h"
#include "support/fake_services.h"
#include "support/thrown.h"

#include <functional>

namespace host {
namespace {

using namespace webnetstat;

TEST(UrlList, JudgesThePlaceThatABrowserWouldOpen)
{
    const UrlList list("# comment\r\n"
                       "trusted Bank.example   # and its subdomains\r\n"
                       "phishing old.bank.example\n"
                       "\n"
                       "phishing https://bank.example/forum/post?id=7#top\n"
                       "phishing files.example/Login\n"
                       "phishing evil.example\n"
                       "trusted evil.example\n"
                       "phishing [::1]");
    const std::pair<Listing, std::vector<const char*>> cases[] = {
        {Listing::Trusted,
         {"bank.example", "HTTPS://WWW.BANK.EXAMPLE.:8443/x", "http://evil.example@bank.example/",
          "http://bank.example/forum/post?id=8"}},
        {Listing::Phishing,
         {"http://a.old.bank.example/", "http://bank.example/forum/post?id=7#end", "evil.example:80",
          "http://bank.example:x@y@evil.example/", "http://evil.example\\@bank.example/",
          "http://evil.example#@bank.example", "http://evil.example?@bank.example", " http:ev%69l.exa\tmple ",
          "http://files.example/a/%2e%2E/./%4cogin?next", "http://[::1]:80/"}},
        {Listing::Unlisted,
         {"", "http://", "http://mybank.example/", "http://bank.example.net/", "http://x.net/bank.example",
          "javascript://bank.example/", "data:,x@bank.example", "http://files.example/Login2",
          "http://www.files.example/Login"}},
    };
    for (const auto& [listing, urls] : cases) {
        for (const char* url : urls)
            EXPECT_EQ(list.Find(url), listing) << url;
    }
}

TEST(UrlList, NamesABadLineAndTheCause)
{
    const std::pair<std::string, std::string> cases[] = {
        {"bad a.example", R"("bad" is neither "phishing" nor "trusted")"},
        {"phishing # a.example", "the entry is missing"},
        {"trusted a.example b.example", R"("b.example" follows the entry)"},
        {"trusted *.example", R"("*.example" is neither a web URL nor a host)"},
        {"phishing http://", R"("http://" is neither a web URL nor a host)"},
    };
    for (const auto& bad : cases)
        EXPECT_EQ(test::Thrown([&] { UrlList("\n" + bad.first); }), "line 2: " + bad.second);
}

TEST(CloudCache, ForgetsTheOldestAnswers)
{
    CloudCache cache;
    const auto url = [](char letter) { return std::string(CloudCache::kHalfSize / 2, letter); };
    for (const char letter : {'a', 'b', 'c', 'd', 'e'})
        cache.Store({uxa::string_t(url(letter)), {}, {}});
    EXPECT_FALSE(cache.Find(url('b')));
    EXPECT_TRUE(cache.Find(url('c')));
    EXPECT_TRUE(cache.Find(url('e')));
}

struct Receiver : test::Scoped<IWebNetStatResponseNotify>
{
    uxa::result_t Notify(uxa::SerObjRef response) override
    {
        for (const auto& item : static_cast<WebNetStatURLsResponse*>(response.record)->items)
            answers += std::string(item.url) + (IsPhishing(item) ? "! " : " ");
        andThen();
        return uxa::kOk;
    }

    std::string answers;
    std::function<void()> andThen = [] {};
};

struct LocalCloud : testing::Test
{
    uxa::result_t LookUp(const char* url, Receiver& notify)
    {
        WebNetStatURLsRequest request;
        request.urls.push_back(url);
        return cloud.SendAsyncRequest(uxa::MakeSerObjRef(request), &notify);
    }

    bool CachedAsPhishing(const char* url)
    {
        WebNetStatURLRequest request{{}, {}, url};
        WebNetStatURLInfo info;
        EXPECT_EQ(cloud.CheckCache(uxa::MakeSerObjRef(request), uxa::MakeSerObjRef(info)), uxa::kOk);
        return IsPhishing(info);
    }

    Receiver receiver;
    Receiver other;
    CloudService cloud{UrlList("phishing evil.example")};
};

TEST_F(LocalCloud, AnswersFillTheCache)
{
    cloud.SetManner(CloudService::Manner::Holding);
    LookUp("evil.example", receiver);
    LookUp("good.example", receiver);
    EXPECT_FALSE(CachedAsPhishing("evil.example"));

    cloud.AnswerHeld(1);
    cloud.WaitUntilIdle();
    EXPECT_EQ(receiver.answers, "evil.example! ");
    EXPECT_EQ(receiver.References(), 1u);
    EXPECT_TRUE(CachedAsPhishing("evil.example"));
}

TEST_F(LocalCloud, StoppingAnswersWhatWasAcceptedAndNotCancelled)
{
    cloud.SetManner(CloudService::Manner::Holding);
    LookUp("a", other);
    LookUp("b", receiver);
    cloud.CancelRequest(&other);
    cloud.Stop();
    EXPECT_EQ(LookUp("c", receiver), uxa::kNotReady);
    EXPECT_EQ(receiver.answers, "b ");
    EXPECT_EQ(other.answers, "");
}

TEST_F(LocalCloud, ItsOwnThreadMayCallIt)
{
    cloud.SetManner(CloudService::Manner::Early);
    receiver.andThen = [this] {
        cloud.CancelRequest(&receiver);
        LookUp("b", other);
    };
    LookUp("a", receiver);
    EXPECT_EQ(receiver.answers + other.answers, "a b ");
}

TEST_F(LocalCloud, RefusesARecordOfTheWrongType)
{
    WebNetStatURLInfo info;
    EXPECT_EQ(cloud.SendAsyncRequest(uxa::MakeSerObjRef(info), &receiver), uxa::kInvalidArgument);
    EXPECT_EQ(cloud.SendAsyncRequest(uxa::MakeSerObjRef(info), nullptr), uxa::kNotSupported);
    EXPECT_EQ(cloud.CheckCache({}, uxa::MakeSerObjRef(info)), uxa::kInvalidArgument);
}

} // namespace
} // namespace host
