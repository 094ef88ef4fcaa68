/*
 * Scores statistics with a stored network. The statistics become features, stored rules turn these
 * into the network's inputs, and the answer is compared with thresholds from the settings. One
 * template does this for pages and mails, and a limits struct gives it the files, the feature
 * functions and the thresholds.
 */
#include "ap/easy2/neuro_checker.h"

#include "ap/cfg/current_settings.h"
#include "ap/db/database_stream.h"
#include "ap/db/file_system.h"
#include "ap/easy2/features.h"
#include "ap/neuro/simple_perceptron.h"
#include "ap/neuro/vector_rules.h"

namespace ap::easy2 {
namespace {

// The first output fires, and no other.
constexpr std::uint32_t kPhishingMask = 1;

struct WebLimits
{
    static constexpr const char* kRulesFile = "web_rules.txt";
    static constexpr const char* kNetworkFile = "web.neur";
    static constexpr auto Features = WebFeatures;
    // Must give the length of what Features returns, since the rules are loaded for that length.
    static constexpr auto FeatureCount = WebFeatureCount;
    // A pointer to a member and not a value, so that each check reads the settings in force at the
    // time.
    static constexpr auto kThresholds = &Settings::webNeural;
};

struct MailLimits
{
    static constexpr const char* kRulesFile = "mail_rules.txt";
    static constexpr const char* kNetworkFile = "mail.neur";
    static constexpr auto Features = MailFeatures;
    static constexpr auto FeatureCount = MailFeatureCount;
    static constexpr auto kThresholds = &Settings::mailNeural;
};

VectorRules LoadRules(std::shared_ptr<ReadableFileI> file, std::uint32_t featureCount)
{
    auto stream = OpenDatabaseStream(std::move(file));
    return VectorRules(stream, featureCount);
}

SimplePerceptron LoadNetwork(std::shared_ptr<ReadableFileI> file)
{
    auto stream = OpenDatabaseStream(std::move(file));
    return SimplePerceptron::load(stream);
}

template <class Limits>
class BaseNeuroChecker final : public EasyResultCheckerI
{
public:
    explicit BaseNeuroChecker(FileSystemI& files)
        : m_rules(LoadRules(files.open(Limits::kRulesFile), Limits::FeatureCount())),
          m_network(LoadNetwork(files.open(Limits::kNetworkFile)))
    {}

    NeuroCheckResult check(const UrlScoreStats& stats) const override
    {
        // Local, because one network serves the checkers of many threads.
        std::vector<double> inputs;
        m_rules.apply(Limits::Features(stats), inputs);
        double distance = 0;
        const std::uint32_t mask = m_network.classify(inputs, &distance);

        // Both thresholds come from one call, so they belong together even if new settings are
        // published meanwhile.
        const Settings::NeuralScoring thresholds = CurrentSettings(Limits::kThresholds);
        NeuroCheckResult result;
        result.weight = static_cast<float>(1 - distance);
        // A mask of 3, where a second output fires too, is not phishing at any weight.
        result.phish = mask == kPhishingMask && result.weight > thresholds.phishThreshold;
        // With thresholds of 0.5 and 0.75, a weight of 0.625 is silent phishing, 0.75 is shown,
        // and 0.5 is no phishing and not marked silent.
        result.silent = result.phish && result.weight < thresholds.silentThreshold;
        return result;
    }

private:
    // Declared before the network and so loaded before it.
    VectorRules m_rules;
    SimplePerceptron m_network;
};

} // namespace

std::shared_ptr<const EasyResultCheckerI> MakeWebNeuroChecker(FileSystemI& files)
{
    return std::make_shared<BaseNeuroChecker<WebLimits>>(files);
}

std::shared_ptr<const EasyResultCheckerI> MakeMailNeuroChecker(FileSystemI& files)
{
    return std::make_shared<BaseNeuroChecker<MailLimits>>(files);
}

} // namespace ap::easy2
