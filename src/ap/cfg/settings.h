#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace ap {

// Every weight, threshold and limit of the engine. The table in settings.cpp gives each its key in "cfg.txt"
// and its default.
struct Settings
{
    struct UrlLoader
    {
        std::int32_t forceExactMatchingThreshold;
    };

    struct UrlDetector
    {
        float stopScanningRatingThreshold;
        float matchLengthFactorScale;
        std::int32_t baseMatchLengthFactorThreshold;
        float noExactBasePenalty;
        float noExactRightBoundPenalty;
        float noRightBoundPenalty;
        float noExactLeftBoundPenalty;
        float noLeftBoundPenalty;
        float noSuffixRightBoundPenalty;
        float noExactSuffixPenalty;
        float noSuffixPenalty;
    };

    // Converted like the others, and read by nothing.
    struct Test
    {
        float f;
        double d;
        std::int32_t i;
    };

    struct MailLexemeScoring
    {
        std::int32_t hiWordsCount;
        double hiWordsThreshold;
        std::int32_t totalToLexDiv;
        std::int32_t finalWeightDiv;
        double finalThreshold;
        double silentThreshold;
    };

    struct NeuralScoring
    {
        double phishThreshold;
        double silentThreshold;
    };

    struct WebWeightedScoring
    {
        double phishUrlWeight;
        double ipUrlWeight;
        double orgLinkInitWeight;
        double orgImageWeight;
        double orgImageLinkIncrease;
        double orgFormsWeight;
        double phishLinkIncrease;
        double garbageLinkIncrease;
        double passwordInputWeight;
        double inputsWeight;
        double remoteFormsWeight;
        double selfLinkWeight;
        double noPasswordInputPenalty;
        double finalThreshold;
        double silentThreshold;
    };

    struct MailWeightedScoring
    {
        double stageOneWeight;
        double phishUrlsWeight;
        double hasIpWeight;
        double finalThreshold;
        double silentThreshold;
        double garbageThreshold;
        double hasGarbageWeight;
        double logoWeight;
    };

    UrlLoader urlLoader;
    UrlDetector urlDetector;
    Test test;
    MailLexemeScoring mailMiddle;
    std::int64_t dbStamp;
    NeuralScoring webNeural;
    NeuralScoring mailNeural;
    WebWeightedScoring webSimple;
    WebWeightedScoring webMiddle;
    double webSilentIfNoOrgs;
    MailWeightedScoring mailSimple;
};

// Each setting takes the number that `find` has for its key, or else its default. An integer setting
// truncates toward zero and saturates.
Settings MakeSettings(const std::function<std::optional<double>(std::string_view key)>& find);

Settings DefaultSettings();

} // namespace ap
