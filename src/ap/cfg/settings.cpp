/*
 * Builds a complete Settings from a function that looks up numbers by key. One table pairs each
 * key with the field it fills and a default, and MakeSettings walks that table with a generic
 * callback that asks the lookup, falls back to the default and converts the result to the field's
 * own type. DefaultSettings makes the same walk with a lookup that finds nothing, so the defaults
 * are written down in the table alone. Nothing is kept between calls, and the result is returned
 * by value.
 */
#include "ap/cfg/settings.h"

#include "ap/saturate.h"

#include <type_traits>

namespace ap {
namespace {

// The keys are spelled as stored databases spell them, misprints included.
template <class Set>
void ForEachSetting(Settings& s, const Set& set)
{
    set("URLSettings::DBLoader::ForceExactMatchingThreshold", s.urlLoader.forceExactMatchingThreshold, 4);

    set("URLSettings::Detector::StopScanningRatingThreshold", s.urlDetector.stopScanningRatingThreshold, -2);
    set("URLSettings::Detector::MatchLengthFactorScale", s.urlDetector.matchLengthFactorScale, 0.03);
    set("URLSettings::Detector::BaseMatchLengthFactorThreshold", s.urlDetector.baseMatchLengthFactorThreshold,
        4);
    set("URLSettings::Detector::NoExactBasePenalty", s.urlDetector.noExactBasePenalty, 0.1);
    set("URLSettings::Detector::NoExactRightBoundPenalty", s.urlDetector.noExactRightBoundPenalty, 0.05);
    set("URLSettings::Detector::NoRightBoundPenalty", s.urlDetector.noRightBoundPenalty, 0.25);
    set("URLSettings::Detector::NoExactLeftBoundPenalty", s.urlDetector.noExactLeftBoundPenalty, 0.05);
    set("URLSettings::Detector::NoLeftBoundPenalty", s.urlDetector.noLeftBoundPenalty, 0.25);
    set("URLSettings::Detector::NoSuffixRightBoundPenalty", s.urlDetector.noSuffixRightBoundPenalty, 0.1);
    set("URLSettings::Detector::NoExactSuffixPenalty", s.urlDetector.noExactSuffixPenalty, 0.15);
    set("URLSettings::Detector::NoSuffixPenalty", s.urlDetector.noSuffixPenalty, 0.23);

    set("Settings::Test::f", s.test.f, 0);
    set("Settings::Test::d", s.test.d, 0);
    set("Settings::Test::i", s.test.i, 0);

    set("Settings::Relaible::HiWordsCount", s.mailMiddle.hiWordsCount, 2000);
    set("Settings::Relaible::HiWordsThreshold", s.mailMiddle.hiWordsThreshold, 30);
    set("Settings::Relaible::TotalToLexDiv", s.mailMiddle.totalToLexDiv, 60);
    set("Settings::Relaible::FinalWeightDiv", s.mailMiddle.finalWeightDiv, 250);
    set("Settings::Relaible::FinalThreshold", s.mailMiddle.finalThreshold, 1.2);
    set("Settings::Relaible::SilentThreshold", s.mailMiddle.silentThreshold, 1000000);

    set("Settings::db_stamp", s.dbStamp, 0);

    set("Settings::E2::Web::Relaible::phish_thresh", s.webNeural.phishThreshold, 0.75);
    set("Settings::E2::Web::Relaible::silent_thresh", s.webNeural.silentThreshold, 1.1);

    set("Settings::E2::Mail::Relaible::phish_thresh", s.mailNeural.phishThreshold, 0.75);
    set("Settings::E2::Mail::Relaible::silent_thresh", s.mailNeural.silentThreshold, 1.1);

    set("Settings::E2::Web::Simple::PHISH_URL_WEIGHT", s.webSimple.phishUrlWeight, 2);
    set("Settings::E2::Web::Simple::IP_URL_WEIGHT", s.webSimple.ipUrlWeight, 1.5);
    set("Settings::E2::Web::Simple::ORG_LINK_INIT_WEIGHT", s.webSimple.orgLinkInitWeight, 1);
    set("Settings::E2::Web::Simple::ORG_IMAGE_WEIGHT", s.webSimple.orgImageWeight, 10);
    set("Settings::E2::Web::Simple::ORG_IMAGE_LINK_ICREASE", s.webSimple.orgImageLinkIncrease, 5);
    set("Settings::E2::Web::Simple::ORG_FORMS_WEIGHT", s.webSimple.orgFormsWeight, 20);
    set("Settings::E2::Web::Simple::PHISH_LINK_INCREASE", s.webSimple.phishLinkIncrease, 10);
    set("Settings::E2::Web::Simple::GARBAGE_LINK_ICREASE", s.webSimple.garbageLinkIncrease, 2);
    set("Settings::E2::Web::Simple::PASSWORD_INPUT_WEIGHT", s.webSimple.passwordInputWeight, 19);
    set("Settings::E2::Web::Simple::INPUTS_WEIGHTS", s.webSimple.inputsWeight, 10);
    set("Settings::E2::Web::Simple::REMOTE_FORMS_WEIGHT", s.webSimple.remoteFormsWeight, 35);
    set("Settings::E2::Web::Simple::SELF_LINK_WEIGHT", s.webSimple.selfLinkWeight, 1);
    set("Settings::E2::Web::Simple::NOPASSWORD_INPUT_PENALTY", s.webSimple.noPasswordInputPenalty, 1.2);
    set("Settings::E2::Web::Simple::FINAL_THRESHOLD", s.webSimple.finalThreshold, 100);
    set("Settings::E2::Web::Simple::SILENT_THRESHOLD", s.webSimple.silentThreshold, 10000);

    set("Settings::E2::Web::Middle::PHISH_URL_WEIGHT", s.webMiddle.phishUrlWeight, 1.3);
    set("Settings::E2::Web::Middle::IP_URL_WEIGHT", s.webMiddle.ipUrlWeight, 1.5);
    set("Settings::E2::Web::Middle::ORG_LINK_INIT_WEIGHT", s.webMiddle.orgLinkInitWeight, 1);
    set("Settings::E2::Web::Middle::ORG_IMAGE_WEIGHT", s.webMiddle.orgImageWeight, 10);
    set("Settings::E2::Web::Middle::ORG_IMAGE_LINK_ICREASE", s.webMiddle.orgImageLinkIncrease, 5);
    set("Settings::E2::Web::Middle::ORG_FORMS_WEIGHT", s.webMiddle.orgFormsWeight, 20);
    set("Settings::E2::Web::Middle::PHISH_LINK_INCREASE", s.webMiddle.phishLinkIncrease, 10);
    set("Settings::E2::Web::Middle::GARBAGE_LINK_ICREASE", s.webMiddle.garbageLinkIncrease, 2);
    set("Settings::E2::Web::Middle::PASSWORD_INPUT_WEIGHT", s.webMiddle.passwordInputWeight, 19);
    set("Settings::E2::Web::Middle::INPUTS_WEIGHTS", s.webMiddle.inputsWeight, 5);
    set("Settings::E2::Web::Middle::REMOTE_FORMS_WEIGHT", s.webMiddle.remoteFormsWeight, 10);
    set("Settings::E2::Web::Middle::SELF_LINK_WEIGHT", s.webMiddle.selfLinkWeight, 0.5);
    set("Settings::E2::Web::Middle::NOPASSWORD_INPUT_PENALTY", s.webMiddle.noPasswordInputPenalty, 1.5);
    set("Settings::E2::Web::Middle::FINAL_THRESHOLD", s.webMiddle.finalThreshold, 100);
    set("Settings::E2::Web::Middle::SILENT_THRESHOLD", s.webMiddle.silentThreshold, 10000);

    set("Settings::E2::Web::silent_if_no_orgs", s.webSilentIfNoOrgs, 100);

    set("Settings::E2::Mail::Simple::StageOneWeight", s.mailSimple.stageOneWeight, 150);
    set("Settings::E2::Mail::Simple::PhishUrlsWeight", s.mailSimple.phishUrlsWeight, 1);
    set("Settings::E2::Mail::Simple::HasIPWeight", s.mailSimple.hasIpWeight, 0.8);
    set("Settings::E2::Mail::Simple::FinalThreshold", s.mailSimple.finalThreshold, 1);
    set("Settings::E2::Mail::Simple::SilentThreshold", s.mailSimple.silentThreshold, 10000);
    set("Settings::E2::Mail::Simple::GarbageThreshold", s.mailSimple.garbageThreshold, 2);
    set("Settings::E2::Mail::Simple::HasGarbageWeihgt", s.mailSimple.hasGarbageWeight, 0.8);
    set("Settings::E2::Mail::Simple::LogoWeight", s.mailSimple.logoWeight, 1);
}

} // namespace

// Calls find once for each row, in table order and on the caller's thread. An exception from find
// passes straight through, so the caller gets either a fully filled Settings or none. An empty
// std::function throws std::bad_function_call at the first row. Keys that are not in the table are
// never asked for, so a misspelled key goes unnoticed here and its setting takes the default.
Settings MakeSettings(const std::function<std::optional<double>(std::string_view key)>& find)
{
    // The empty braces zero every member, so a field that is added to Settings without a row in
    // the table reads as 0 and not as an indeterminate value.
    Settings settings = {};
    // The callback is a template because the fields differ in type: float, double and two widths
    // of integer. Binding the field by reference deduces its exact type and lets the assignment
    // write straight into settings. Table literals such as 4 or -2 become double here and share
    // one path with the numbers found. The 64-bit dbStamp takes that path too, and a double holds
    // whole numbers exactly only up to 2^53.
    ForEachSetting(settings, [&]<class Value>(std::string_view key, Value& setting, double fallback) {
        // Only an empty optional selects the default; a 0 that was found is kept. For
        // mailMiddle.finalThreshold, no entry gives 1.2, while an entry of 0 gives 0.
        const double value = find(key).value_or(fallback);
        // The branch is chosen at compile time for each field type. Converting a double that does
        // not fit an integer is undefined behaviour in C++, so integer fields go through the
        // saturating cast: for hiWordsCount, 2000.9 becomes 2000 and 1e12 becomes 2147483647.
        // Floating fields need only rounding to their own precision.
        if constexpr (std::is_integral_v<Value>)
            setting = SaturatingCast<Value>(value);
        else
            setting = static_cast<Value>(value);
    });
    return settings;
}

// The settings store calls this while it is being constructed, so nothing on this path may read
// the settings in force: that would enter the store's initialisation again. The defaults are
// converted like configured values, so a file that spells out 0.03 for matchLengthFactorScale
// yields the same float as one that omits the key.
Settings DefaultSettings()
{
    // Each nullopt converts to the empty optional<double> that the signature of find asks for,
    // which makes value_or take the fallback in every row.
    return MakeSettings([](std::string_view) { return std::nullopt; });
}

} // namespace ap
