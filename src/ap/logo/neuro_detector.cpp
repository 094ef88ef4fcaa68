/*
 * Classifies a tile with a neural network and maps the winning class to an organisation.
 * Construction loads the network and then the class map; detection only reads both, so it needs no
 * lock.
 */
#include "ap/logo/neuro_detector.h"

#include "ap/db/database_stream.h"
#include "ap/log.h"
#include "ap/logo/error.h"
#include "ap/neuro/number_reader.h"

namespace ap::logo {
namespace {

constexpr double kMargin = 0.15;

// Checks both streams before parsing either. It runs in the initializer list, ahead of the
// constructor body that reads the map.
SimplePerceptron LoadNetwork(std::istream& network, const std::istream& l2o)
{
    if (!network)
        throw Error("failed to load neural network");
    if (!l2o)
        throw Error("failed to load l2o map");
    return SimplePerceptron::load(network);
}

} // namespace

NeuroDetector::NeuroDetector(std::istream& network, std::istream& l2o) : m_network(LoadNetwork(network, l2o))
{
    NumberReader reader(l2o, "l2o");
    std::int32_t logoClass = 0;
    std::int32_t orgId = 0;
    // The map is a run of number pairs, class then organisation. Reading ends at the first number
    // that fails, so a class without a partner is dropped.
    while (reader.TryRead(logoClass) && reader.TryRead(orgId)) {
        // Zero stands for no organisation in a result, so such pairs are not stored.
        if (logoClass != 0 && orgId != 0)
            m_orgOfClass[logoClass] = orgId;
    }
    LogStream().WriteLine("l2o: loaded ", m_orgOfClass.size(), " logos");
}

std::shared_ptr<DetectResult> NeuroDetector::detect(const Tile& tile) const
{
    std::vector<double> inputs;
    inputs.reserve(kTileRows * kTileColumns);
    // Flattens row by row: the tile's [1][0] becomes input 55, of 1760 in all.
    for (const auto& row : tile)
        inputs.insert(inputs.end(), row.begin(), row.end());

    auto result = std::make_shared<DetectResult>();
    double confidence = 0;
    result->logoClass =
        static_cast<std::int32_t>(ClassifyWithMargin(m_network.calc(inputs), kMargin, &confidence));
    result->confidence = static_cast<float>(confidence);
    // A class that the map lacks keeps the organisation id 0.
    if (const auto found = m_orgOfClass.find(result->logoClass); found != m_orgOfClass.end())
        result->orgId = found->second;
    return result;
}

std::shared_ptr<LogoDetectorI> MakeNeuroDetector(FileSystemI& files)
{
    DatabaseStream network = OpenDatabaseStream(files.open("neurobase.neur"));
    DatabaseStream l2o = OpenDatabaseStream(files.open("l2o"));
    return std::make_shared<NeuroDetector>(network, l2o);
}

} // namespace ap::logo
