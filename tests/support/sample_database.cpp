/*
 * Builds a complete database as named files and packs them into one container. The constructor
 * fills the map, the chained calls alter it, and Pack only reads it, so one object can be altered
 * and packed again. Dictionaries stay plain text until Pack encodes them, so their replacements
 * are given as text too.
 */
#include "support/sample_database.h"

#include "packing/container_writer.h"
#include "packing/dictionary_encoder.h"

namespace test {
namespace {

// Each hidden neuron repeats an input of 0 or 1. The output's bias is ln(1/4) and both its weights are ln 6.
constexpr const char* kTwoSignsNetwork = "1\n"
                                         "2  3 -40 80 0  3 -40 0 80\n"
                                         "1  3 -1.386294361 1.791759469 1.791759469\n";

// Drops every feature but those with a cap.
std::string Rules(int featureCount, const std::map<int, int>& capByFeature)
{
    // A feature is known by its line, counted from 0, so a dropped one still needs its line, with
    // a cap of 0.
    std::string rules;
    for (int feature = 0; feature < featureCount; ++feature)
        rules += "1 " + std::to_string(capByFeature.contains(feature) ? capByFeature.at(feature) : 0) + '\n';
    return rules;
}

} // namespace

SampleDatabase::SampleDatabase()
{
    // Positions of the two features that keep a cap, which are the signs the network watches. Its
    // bias alone means odds of 1/4, hence 0.2; both weights of ln 6 multiply that by 36 to odds of
    // 9, hence 0.9.
    constexpr int kWebRemoteForms = 37, kWebPasswordInputs = 39;
    constexpr int kMailHeavyUrlWeight = 4, kMailMediumPhraseWeight = 47;
    files = {
        {"cfg.txt", "Settings::db_stamp = " + std::to_string(kStamp) + R"(;
            Settings::E2::Web::Simple::SILENT_THRESHOLD = 100;
            Settings::E2::Web::Middle::SILENT_THRESHOLD = 100;
            Settings::E2::Web::Relaible::silent_thresh = 0.75;
            Settings::E2::Mail::Simple::SilentThreshold = 1;
            Settings::Relaible::SilentThreshold = 1.2;
            Settings::E2::Mail::Relaible::silent_thresh = 0.75;)"},
        {"tlds_v5", "test\ninvalid\n"},
        {"pats_v5", "examplebank:1A:test\nparcelpost:2B:test\n"},
        {"orgs_db.txt", "26 1 Example Bank\nBanking\n43 2 Parcel Post\nDeliveries\n"},
        {"share_links.txt", "parcelpost.test /share\n"},
        {"neurobase.neur", kTwoSignsNetwork},
        {"l2o", "1 26\n"},
        {"sums_db", "26 1 1 1 1\n"},
        {"lex_db_w", "verify 40 0\naccount 70 0\nexamplebank 10 26\nyour(2)account 50 0\n"},
        {"mail_rules.txt", Rules(54, {{kMailHeavyUrlWeight, 1}, {kMailMediumPhraseWeight, 50}})},
        {"mail.neur", kTwoSignsNetwork},
        {"wlex_db_w", "verify 20 0\npassword 35 0\nexamplebank 10 26\n"},
        {"web_rules.txt", Rules(42, {{kWebRemoteForms, 1}, {kWebPasswordInputs, 1}})},
        {"web.neur", kTwoSignsNetwork},
    };
}

SampleDatabase& SampleDatabase::Configure(std::string_view statements)
{
    // Nothing is put between the old text and the new, so statements need their closing semicolon
    // if another call is to follow. After the file was dropped, this starts a new one.
    files["cfg.txt"] += statements;
    return *this;
}

SampleDatabase& SampleDatabase::Replace(const std::string& name, std::string content)
{
    // Throws std::out_of_range for a name that is not there, so a misspelt one cannot pass
    // unnoticed as an extra file.
    files.at(name) = std::move(content);
    return *this;
}

SampleDatabase& SampleDatabase::Drop(const std::string& name)
{
    // An unknown name is ignored, unlike in Replace.
    files.erase(name);
    return *this;
}

std::string SampleDatabase::Pack() const
{
    std::vector<packing::ContainerFile> packed;
    // The ending fits both lex_db_w and wlex_db_w, the mail and the web dictionary.
    for (const auto& [name, content] : files)
        packed.push_back({name, name.ends_with("lex_db_w") ? packing::EncodeDictionary(content) : content});
    return packing::PackContainer(packed);
}

} // namespace test
