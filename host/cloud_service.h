#pragma once

#include "host/cloud_cache.h"
#include "host/url_list.h"
#include "platform/spread_count.h"
#include "uxa/rtl/objbase.h"
#include "webnetstat/service.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace host {

// Each kind in the order of arrival. The records stay valid after the module is unloaded.
struct CloudStatistics
{
    std::vector<webnetstat::DeterministicAntiPhishingStat> deterministic;
    std::vector<webnetstat::HttpHeuristicAntiPhishingStat> pages;
    std::vector<webnetstat::MailHeuristicAntiPhishingStat> mails;
};

// A cloud that knows one list and makes no network call. It answers look-ups in order on a thread of its own,
// and its cache knows only what it has answered.
//
// It belongs to its owner, not to its references, so that no release can make its thread join itself. The
// owner stops it before the module is unloaded and destroys it after the module's last call.
//
// Any thread may call. No lock is held while a notify object is called or released, so that code may call
// the interface too.
class CloudService final : public webnetstat::IWebNetStat2, uxa::NonCopyable
{
public:
    enum class Manner
    {
        Prompt,   // answers as soon as its thread can
        Early,    // answers before SendAsyncRequest returns
        Holding,  // keeps new look-ups unanswered until AnswerHeld or Stop
        Refusing, // fails look-ups, statistics and cache questions with kNotReady
    };

    // Whenever `refuses` says so, one call fails with kNotReady, which may also be QueryInterface.
    explicit CloudService(UrlList list = {}, std::function<bool()> refuses = {});
    ~CloudService();

    // The owner's calls. They are not for the service's own thread.

    // Answers every accepted look-up and ends the thread. Later look-ups are refused.
    void Stop();
    // Returns when every look-up that is not held has been answered and its notify object released.
    void WaitUntilIdle();
    CloudStatistics TakeStatistics();
    std::uint32_t References() const noexcept { return static_cast<std::uint32_t>(m_references.Read()); }

    void SetManner(Manner manner) noexcept { m_manner = manner; }
    void WaitUntilHolding(std::size_t count);
    // Lets the oldest held look-ups go, and does not wait for their answers.
    void AnswerHeld(std::size_t count = SIZE_MAX);

    // A count of its own on one line would be fought for by every session on every thread, so both only
    // enter the change, and say 1.
    std::uint32_t AddRef() override
    {
        m_references.Increment();
        return 1;
    }
    std::uint32_t Release() override
    {
        m_references.Decrement();
        return 1;
    }
    uxa::result_t QueryInterface(uxa::iid_t iid, void** object) override;

    uxa::result_t SendAsyncRequest(uxa::SerObjRef request,
                                   webnetstat::IWebNetStatResponseNotify* notify) override;
    uxa::result_t CheckCache(uxa::SerObjRef request, uxa::SerObjRef response) override;
    uxa::result_t CancelRequest(webnetstat::IWebNetStatResponseNotify* notify) override;

private:
    struct LookUp
    {
        uxa::objptr_t<webnetstat::IWebNetStatResponseNotify> notify;
        webnetstat::WebNetStatURLsResponse response;
    };
    // Lists, because a look-up moves between them without failing and without being released under the lock.
    using LookUps = std::list<LookUp>;

    uxa::result_t AcceptLookUp(const uxa::SerObjRef& request, webnetstat::IWebNetStatResponseNotify* notify);
    uxa::result_t AcceptStatistics(const uxa::SerObjRef& record);
    template <class Record>
    uxa::result_t Keep(const uxa::SerObjRef& record, std::vector<Record>& records);
    bool Refuses() const { return m_manner == Manner::Refusing || (m_refuses && m_refuses()); }
    void Serve();
    void AnswerNext(std::unique_lock<std::mutex>& lock);
    bool OnOwnThread() const noexcept { return std::this_thread::get_id() == m_threadId; }

    const UrlList m_list;
    const std::function<bool()> m_refuses;
    CloudCache m_cache;
    platform::SpreadCount m_references;
    std::atomic<Manner> m_manner = Manner::Prompt;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    LookUps m_due;
    LookUps m_held;
    const webnetstat::IWebNetStatResponseNotify* m_beingNotified = nullptr;
    bool m_busy = false;
    bool m_stopping = false;
    CloudStatistics m_statistics;

    std::thread m_thread{&CloudService::Serve, this};
    const std::thread::id m_threadId = m_thread.get_id();
};

} // namespace host
