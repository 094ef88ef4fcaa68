/*
 * Loads a feed-forward network from text and evaluates it. Loading descends from the network to
 * layers to neurons over one shared reader, so the order of the reads is the file format.
 * VerifyShape then proves that the layers fit, which lets Neuron::calc index its weights
 * unchecked. Evaluation hands the outputs of each layer to the next, and the classifiers turn
 * final outputs into a bit mask with a measure of certainty.
 */
#include "ap/neuro/simple_perceptron.h"

#include "ap/neuro/number_reader.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace ap {
namespace {

constexpr std::uint32_t kMinDepth = 1;
constexpr std::uint32_t kMaxDepth = 20;
// The bias and two inputs. A loaded neuron thus has a first weight, which calc and InputCount rely
// on.
constexpr std::uint32_t kMinWeights = 3;
constexpr std::uint32_t kMaxWeights = 100000;

// The format takes a count that is negative as a signed number for no neurons at all.
constexpr std::uint32_t kMaxNeurons = 0x7FFFFFFF;

// Each output is one bit of the class mask.
constexpr std::size_t kMaxOutputs = 32;

// A sum of 0 gives 0.5. For a very negative one the exponential overflows to infinity and the
// result is 0.
double Sigmoid(double value) noexcept
{
    return 1.0 / (std::exp(-value) + 1.0);
}

} // namespace

Neuron Neuron::load(NumberReader& reader)
{
    const std::uint32_t count = reader.ReadCount();
    if (count < kMinWeights || count > kMaxWeights)
        throw std::runtime_error("Neuron::load invalid amount of weights");

    Neuron neuron;
    neuron.m_weights = reader.ReadValues(count);
    return neuron;
}

// Weights beyond the given values are ignored. Weights {0.5, 2, -1} with values {3, 4} give 0.5 +
// 6 - 4 = 2.5.
double Neuron::calc(std::span<const double> values) const noexcept
{
    double sum = m_weights[0];
    for (std::size_t i = 0; i < values.size(); ++i)
        sum += m_weights[i + 1] * values[i];
    return sum;
}

Layer Layer::load(NumberReader& reader)
{
    const std::uint32_t count = reader.ReadCount();
    if (count == 0 || count > kMaxNeurons)
        throw std::runtime_error("Layer::load layer without neurons");

    Layer layer;
    // Grows as neurons arrive, so a damaged count fails at the end of the file instead of claiming
    // memory up front.
    while (layer.m_neurons.size() < count)
        layer.m_neurons.push_back(Neuron::load(reader));
    return layer;
}

std::vector<double> Layer::calc(std::span<const double> values) const
{
    std::vector<double> outputs;
    outputs.reserve(m_neurons.size());
    for (const Neuron& neuron : m_neurons)
        outputs.push_back(Sigmoid(neuron.calc(values)));
    return outputs;
}

SimplePerceptron SimplePerceptron::load(std::istream& stream)
{
    NumberReader reader(stream, "SimplePerceptron::load");
    const std::uint32_t depth = reader.ReadCount();
    if (depth < kMinDepth || depth > kMaxDepth)
        throw std::runtime_error("invalid neural network depth");

    SimplePerceptron network;
    // The depth leaves out the output layer: a depth of 2 reads three layers.
    while (network.m_layers.size() < depth + 1)
        network.m_layers.push_back(Layer::load(reader));
    network.VerifyShape();
    return network;
}

void SimplePerceptron::VerifyShape() const
{
    // The file does not state the number of inputs, so the very first neuron sets it; others in
    // its layer may have more weights but not fewer.
    std::size_t valueCount = InputCount();
    for (const Layer& layer : m_layers) {
        // Spare weights are legal: even the neuron behind a layer of one has three.
        for (const Neuron& neuron : layer.Neurons()) {
            if (neuron.InputCount() < valueCount)
                throw std::runtime_error("SimplePerceptron::load: neuron has too few weights for its inputs");
        }
        valueCount = layer.Neurons().size();
    }
    if (valueCount > kMaxOutputs)
        throw std::runtime_error("SimplePerceptron::load: more than " + std::to_string(kMaxOutputs) +
                                 " outputs");
}

std::vector<double> SimplePerceptron::calc(std::span<const double> inputs) const
{
    if (inputs.size() != InputCount()) {
        throw std::runtime_error(
            "SimplePerceptron::calc input size different from upper layer neuron input size: " +
            std::to_string(inputs.size()) + " != " + std::to_string(InputCount()));
    }

    std::vector<double> values(inputs.begin(), inputs.end());
    for (const Layer& layer : m_layers)
        values = layer.calc(values);
    return values;
}

// Outputs {0.9, 0.2} give mask 1 and the distance sqrt(0.01 + 0.04), about 0.22. An output of
// exactly 0.5 leaves its bit clear.
std::uint32_t SimplePerceptron::classify(std::span<const double> inputs, double* distance) const
{
    std::uint32_t mask = 0;
    std::uint32_t bit = 1;
    double error = 0.0;
    for (const double output : calc(inputs)) {
        const bool isSet = output > 0.5;
        if (isSet)
            mask |= bit;
        const double miss = isSet ? 1.0 - output : output;
        error += miss * miss;
        bit <<= 1;
    }
    if (distance)
        *distance = std::sqrt(error);
    return mask;
}

// Outputs {0.95, 0.3, 0.05} with margin 0.1 give mask 1. Only 0.3 is undecided, with an excess of
// 0.2, so the confidence is 1 - 0.2 / (1 * 0.8 * 3), about 0.92.
std::uint32_t ClassifyWithMargin(std::span<const double> outputs, double margin, double* confidence)
{
    std::uint32_t mask = 0;
    std::uint32_t bit = 1;
    double undecided = 0.0;
    double excess = 0.0;
    for (const double output : outputs) {
        // A NaN fails every comparison, so it needs its own test to count as set.
        if (output + margin >= 1.0 || std::isnan(output + margin)) {
            mask |= bit;
        } else if (output - margin > 0.0) {
            undecided += 1.0;
            excess += output - margin;
        }
        bit <<= 1;
    }
    if (confidence) {
        // An undecided output exceeds the margin by less than 1 - 2 * margin, so the confidence
        // stays above 1 - 1 / outputs.size(). With none undecided the scale is 0 and must not be
        // divided by.
        const double scale = undecided * (1.0 - 2.0 * margin) * static_cast<double>(outputs.size());
        *confidence = undecided > 0.0 ? 1.0 - excess / scale : 1.0;
    }
    return mask;
}

} // namespace ap
