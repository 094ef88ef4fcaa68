#pragma once

#include "ap/db/file_system.h"
#include "ap/logo/logo_detector.h"
#include "ap/neuro/simple_perceptron.h"

#include <map>

namespace ap::logo {

// Classifies a tile with a network. A class is the mask of the network's outputs.
class NeuroDetector final : public LogoDetectorI
{
public:
    // `l2o` holds pairs of a class and its organisation's id. A pair with a 0 is skipped, a later pair
    // replaces an earlier one of its class, and reading ends at the first word that is no number.
    NeuroDetector(std::istream& network, std::istream& l2o);

    std::shared_ptr<DetectResult> detect(const Tile& tile) const override;

private:
    SimplePerceptron m_network;
    std::map<std::int32_t, std::int32_t> m_orgOfClass;
};

// Loads "neurobase.neur" and "l2o".
std::shared_ptr<LogoDetectorI> MakeNeuroDetector(FileSystemI& files);

} // namespace ap::logo
