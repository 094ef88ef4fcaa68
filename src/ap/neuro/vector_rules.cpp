/*
 * Reads a list of caps for each feature and expands feature vectors into network inputs with them.
 * Lists are stored and applied in file order, which therefore fixes the order of the inputs.
 */
#include "ap/neuro/vector_rules.h"

#include "ap/neuro/number_reader.h"

#include <stdexcept>
#include <string>

namespace ap {
namespace {

std::vector<double> ReadCaps(NumberReader& reader)
{
    const std::uint32_t count = reader.ReadCount();
    if (count == 0)
        throw std::runtime_error("VectorRules: invalid size of rule");

    std::vector<double> caps = reader.ReadValues(count);
    // Only a lone 0 drops the feature. In a longer list a cap of 0 still gives an input: 1 for a
    // positive feature, otherwise 0.
    if (count == 1 && caps.front() == 0.0)
        caps.clear();
    return caps;
}

} // namespace

VectorRules::VectorRules(std::istream& stream, std::uint32_t featureCount)
{
    NumberReader reader(stream, "VectorRules");
    while (m_caps.size() < featureCount)
        m_caps.push_back(ReadCaps(reader));
}

void VectorRules::apply(std::span<const double> features, std::vector<double>& inputs) const
{
    if (features.size() != m_caps.size()) {
        throw std::runtime_error("rules size not equal to sources size: " + std::to_string(features.size()) +
                                 " != " + std::to_string(m_caps.size()));
    }

    for (std::size_t i = 0; i < features.size(); ++i) {
        // Caps {10, 50} turn a feature of 20 into 1.0 and 0.4.
        for (const double cap : m_caps[i])
            inputs.push_back(CappedRatio(features[i], cap));
    }
}

} // namespace ap
