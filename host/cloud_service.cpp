/*
 * Rates URLs by a list and reports the ratings from one worker thread. SendAsyncRequest rates a
 * look-up at once and queues it in m_due or m_held; Serve takes m_due from the front, caches the
 * rated answers, calls Notify and then releases the notify object. A request without a notify
 * object is a statistics record and is only stored. One mutex guards the queues, the flags and the
 * statistics. One condition variable serves the worker and all waiters, whose conditions differ,
 * so changes are announced with notify_all.
 */
#include "host/cloud_service.h"

#include "host/copy_record.h"

#include <new>
#include <utility>

namespace host {
namespace {

using namespace webnetstat;

constexpr std::uint32_t kSafeColor = 0;

template <class Record>
Record Read(const uxa::SerObjRef& source)
{
    Record record;
    CopyRecord(source, uxa::MakeSerObjRef(record));
    return record;
}

WebNetStatURLInfo Rate(const uxa::string_t& url, Listing listing)
{
    WebNetStatURLInfo info;
    info.url = url;
    if (listing == Listing::Trusted)
        info.rate.color = kSafeColor;
    if (listing == Listing::Phishing) {
        info.rate.color = kDangerousColor;
        info.category.categories.push_back(kPhishingCategory);
    }
    return info;
}

} // namespace

CloudService::CloudService(UrlList list, std::function<bool()> refuses)
    : m_list(std::move(list)), m_refuses(std::move(refuses))
{}

CloudService::~CloudService()
{
    Stop();
}

void CloudService::Stop()
{
    {
        const std::scoped_lock lock(m_mutex);
        // A second call, such as the destructor's after the owner's, returns here, because a
        // thread can be joined only once.
        if (std::exchange(m_stopping, true))
            return;
        // Held look-ups become due, so the worker answers them too before it ends.
        m_due.splice(m_due.end(), m_held);
    }
    m_changed.notify_all();
    m_thread.join();
}

void CloudService::WaitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    // An empty queue is not enough: the worker takes a look-up out before it answers it, and
    // m_busy covers the time until the notify object is released.
    m_changed.wait(lock, [this] { return m_due.empty() && !m_busy; });
}

CloudStatistics CloudService::TakeStatistics()
{
    const std::scoped_lock lock(m_mutex);
    return std::exchange(m_statistics, {});
}

void CloudService::WaitUntilHolding(std::size_t count)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_held.size() >= count; });
}

void CloudService::AnswerHeld(std::size_t count)
{
    const std::scoped_lock lock(m_mutex);
    for (; count != 0 && !m_held.empty(); --count)
        m_due.splice(m_due.end(), m_held, m_held.begin());
    m_changed.notify_all();
}

uxa::result_t CloudService::QueryInterface(uxa::iid_t iid, void** object)
{
    if (m_refuses && m_refuses())
        return uxa::kNotReady;
    return uxa::InterfaceMap<IWebNetStat2>::Query(this, iid == kServiceId ? kIid : iid, object);
}

uxa::result_t CloudService::SendAsyncRequest(uxa::SerObjRef request, IWebNetStatResponseNotify* notify)
{
    // Adopted before the first return, so that a refused or failed request lets go of its owner
    // too.
    const auto owner = uxa::objptr_t<uxa::IObject>::adopt(request.owner);
    if (Refuses())
        return uxa::kNotReady;
    try {
        return notify ? AcceptLookUp(request, notify) : AcceptStatistics(request);
    } catch (...) {
        return uxa::CurrentExceptionToResult();
    }
}

uxa::result_t CloudService::CheckCache(uxa::SerObjRef request, uxa::SerObjRef response)
{
    const auto owner = uxa::objptr_t<uxa::IObject>::adopt(request.owner);
    if (Refuses())
        return uxa::kNotReady;
    try {
        // A URL that is not in the cache is no failure: the call returns kOk and leaves the
        // response untouched.
        if (auto answer = m_cache.Find(Read<WebNetStatURLRequest>(request).url))
            CopyRecord(uxa::MakeSerObjRef(*answer), response);
        return uxa::kOk;
    } catch (...) {
        return uxa::CurrentExceptionToResult();
    }
}

uxa::result_t CloudService::CancelRequest(IWebNetStatResponseNotify* notify)
{
    if (!notify)
        return uxa::kInvalidArgument;
    // Declared before the lock and so destroyed after it, which releases the notify objects with
    // the mutex free.
    LookUps cancelled;
    std::unique_lock lock(m_mutex);
    for (LookUps* lookUps : {&m_due, &m_held}) {
        for (auto next = lookUps->begin(); next != lookUps->end();) {
            // `next` moves on before the splice, after which the element's successor would be
            // sought in `cancelled`.
            if (const auto lookUp = next++; lookUp->notify.get() == notify)
                cancelled.splice(cancelled.end(), *lookUps, lookUp);
        }
    }
    // Taking look-ups out of m_due can be what WaitUntilIdle is waiting for.
    m_changed.notify_all();
    // An answer that is on its way cannot be called back, only waited for.
    if (!OnOwnThread())
        m_changed.wait(lock, [&] { return m_beingNotified != notify; });
    return uxa::kOk;
}

uxa::result_t CloudService::AcceptLookUp(const uxa::SerObjRef& request, IWebNetStatResponseNotify* notify)
{
    // The list node is allocated and filled before the lock is taken. Under the lock it is only
    // spliced, which cannot fail, and if the service is stopping it is destroyed after the lock is
    // gone.
    LookUps accepted(1);
    accepted.front().notify = notify;
    const auto question = Read<WebNetStatURLsRequest>(request);
    for (const uxa::string_t& url : question.urls)
        accepted.front().response.items.push_back(Rate(url, m_list.Find(url)));

    // Read once, so that the choice of the queue and the decision to wait agree even if SetManner
    // is called in between.
    const Manner manner = m_manner;
    {
        const std::scoped_lock lock(m_mutex);
        if (m_stopping)
            return uxa::kNotReady;
        LookUps& queue = manner == Manner::Holding ? m_held : m_due;
        queue.splice(queue.end(), accepted);
    }
    m_changed.notify_all();
    // This waits for the whole due queue, not just for this look-up. The service's own thread must
    // not wait, since it would be waiting for itself.
    if (manner == Manner::Early && !OnOwnThread())
        WaitUntilIdle();
    return uxa::kOk;
}

uxa::result_t CloudService::AcceptStatistics(const uxa::SerObjRef& record)
{
    if (!record.row)
        return uxa::kInvalidArgument;
    switch (record.row->typeId) {
    case DeterministicAntiPhishingStat::kTypeId:
        return Keep(record, m_statistics.deterministic);
    case HttpHeuristicAntiPhishingStat::kTypeId:
        return Keep(record, m_statistics.pages);
    case MailHeuristicAntiPhishingStat::kTypeId:
        return Keep(record, m_statistics.mails);
    default:
        return uxa::kNotSupported;
    }
}

template <class Record>
uxa::result_t CloudService::Keep(const uxa::SerObjRef& record, std::vector<Record>& records)
{
    // Copied before the lock is taken, so a record that does not match throws without touching the
    // statistics.
    auto copy = Read<Record>(record);
    const std::scoped_lock lock(m_mutex);
    records.push_back(std::move(copy));
    return uxa::kOk;
}

void CloudService::Serve()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_due.empty() || m_stopping; });
        // After Stop the thread ends only once the queue is empty, so look-ups that were accepted
        // earlier are still answered.
        if (m_due.empty())
            return;
        AnswerNext(lock);
    }
}

void CloudService::AnswerNext(std::unique_lock<std::mutex>& lock)
{
    LookUp lookUp = std::move(m_due.front());
    m_due.pop_front();
    m_beingNotified = lookUp.notify.get();
    // Set under the same lock that empties the queue, so that no waiter sees an empty queue and an
    // idle worker while a look-up is in hand.
    m_busy = true;
    lock.unlock();

    for (const WebNetStatURLInfo& answer : lookUp.response.items) {
        try {
            // An answer without a colour is still reported but not cached.
            if (answer.rate.color != kUnset)
                m_cache.Store(answer);
        } catch (const std::bad_alloc&) {
            // The look-up is answered all the same.
        }
    }
    lookUp.notify->Notify(uxa::MakeSerObjRef(lookUp.response));

    lock.lock();
    // CancelRequest may return from here on, as Notify has ended. WaitUntilIdle still waits for
    // the release below.
    m_beingNotified = nullptr;
    m_changed.notify_all();
    lock.unlock();

    // This may be the last reference to a session, and so close the task, which waits for other threads.
    lookUp.notify.reset();

    // Serve expects the lock to be held again when it checks its condition.
    lock.lock();
    m_busy = false;
    m_changed.notify_all();
}

} // namespace host
