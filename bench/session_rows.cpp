/*
 * Prepares two mails and adds a row each for a mail, a plain URL and a mail with an image. The
 * preparing functions run while the rows are added, each with a module of its own that is gone
 * when they return. The benchmark bodies run later and create theirs then, so that no two of these
 * modules exist at once.
 */
#include "bench/generator.h"
#include "bench/memory_watch.h"
#include "bench/rows.h"
#include "bench/running_module.h"
#include "uxa/rtl/checked_result.h"

namespace bench {
namespace {

using anti_phishing_facade::DetectSource;
using anti_phishing_facade::Verdict;

// It takes the bait of both parts to get it detected.
Mail TypicalMail()
{
    constexpr std::size_t kUrls = 5;
    constexpr std::size_t kPlainSize = 2'000;
    constexpr std::size_t kHtmlSize = 10'000;
    constexpr int kMostBait = 100;

    Generator generator;
    Mail mail{RunningModule::kSender, {}, {generator.Prose(kPlainSize), generator.Page(kHtmlSize)}, {}};
    while (mail.urls.size() < kUrls)
        mail.urls.push_back(generator.Url());

    RunningModule module;
    // The first round judges the mail without bait, and each later one after one more bait in both
    // texts. After 100 baits without a detection the check throws.
    for (int bait = 0; !module.JudgeMail(mail).detected; ++bait) {
        uxa::Require(bait < kMostBait, "no bait gets a mail detected");
        for (std::string& text : mail.texts)
            text += RunningModule::kBait;
    }
    return mail;
}

// No verdict depends on an image. Only the memory for its pixels shows that it is decoded and not refused.
Mail MailWithImage()
{
    constexpr int kSide = 1000;
    Mail mail{RunningModule::kSender, {}, {}, {Generator().Picture(kSide)}};

    RunningModule module;
    // Loaded before the watch exists, so that the database does not pass for memory of the image.
    module.LoadDatabase();
    const MemoryWatch memory;
    module.JudgeMail(mail);
    // At least 3 bytes for each of 1000 x 1000 pixels, so 3,000,000 bytes.
    uxa::Require(memory.Peak() >= 3 * kSide * kSide, "an image was not decoded");
    return mail;
}

template <class Session>
void AddSessionRow(Table& table, const char* what, const char* name, Verdict expected, Session session)
{
    // Captures by value, because the table runs the body after this function has returned. The
    // module and its database are ready before the loop, so only the sessions are timed.
    const auto body = [=](benchmark::State& state) {
        RunningModule module;
        module.LoadDatabase();
        while (state.KeepRunning())
            uxa::Require(session(module) == expected, "a session ended in the wrong verdict");
    };
    table.AddRow(what, {}, {{name, body}},
                 [](const Table::Figures& figures) { return Cells{Duration(figures[0].seconds)}; });
}

} // namespace

void AddSessionRows(Table& table)
{
    AddSessionRow(table, "A session for a mail: 2 KB of text, 10 KB of HTML, 5 URLs", "mail",
                  Verdict(DetectSource::Heuristic),
                  [mail = TypicalMail()](RunningModule& module) { return module.JudgeMail(mail); });
    AddSessionRow(table, "A session for a plain URL, waiting for the local cloud", "plain_url",
                  Verdict(DetectSource::Cloud),
                  [](RunningModule& module) { return module.JudgeUrl(RunningModule::kCloudListedUrl); });
    AddSessionRow(table, "A session for a mail with a 1-megapixel PNG of text and shapes", "image", Verdict(),
                  [mail = MailWithImage()](RunningModule& module) { return module.JudgeMail(mail); });
}

} // namespace bench
