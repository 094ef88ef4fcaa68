#pragma once

#include "support/hosted_module.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Whole requests with known answers, for tests that disturb the module while it works. Link `errands`.
namespace test {

struct Outcome
{
    uxa::result_t failure = uxa::kOk; // the first one
    anti_phishing_facade::Verdict verdict;
};

// Goes on with a session after a failure, as a careless caller would. An exception that comes out of the
// module ends the program; one from making a stream or a record passes.
//
// Any thread may call.
class Caller
{
public:
    Caller(host::LocalHost& host, uxa::IObject* proxy, std::uint32_t level, std::size_t chunkSize) noexcept
        : m_host(host), m_proxy(proxy), m_level(level), m_chunkSize(chunkSize)
    {}

    Outcome Page(const char* url, std::string_view html, const char* charset = "") const;
    // With an image, and a sender whom nobody knows.
    Outcome Mail(const SampleMail& sample, const char* url) const;
    Outcome Url(const char* url,
                anti_phishing_facade::ClientType client = anti_phishing_facade::ClientType::Unknown) const;

private:
    host::LocalHost& m_host;
    uxa::IObject* m_proxy;
    std::uint32_t m_level;
    std::size_t m_chunkSize;
};

struct Errand
{
    const char* name;
    anti_phishing_facade::Verdict verdict;
    Outcome (*run)(const Caller&);
};

// Each kind of object, detected by each source and clean, under the sample database and HostedModule's lists.
// Once all have run in their order, the cloud's cache knows what they need and any order will do.
std::span<const Errand> Errands();

// The updater's notice that HostedModule's database has changed. Throws when it cannot be made.
uxa::result_t AnnounceDatabase(HostedModule& module);

// Two squeezed files that agree on all errands. Each detects its own page, and not the other's.
std::array<std::string, 2> Editions();
Outcome JudgePageOfEdition(const Caller& caller, bool second);

} // namespace test
