#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <vector>

namespace ap {

class NumberReader;

class Neuron
{
public:
    static Neuron load(NumberReader& reader);

    std::size_t InputCount() const noexcept { return m_weights.size() - 1; }

    // The weighted sum of at most InputCount() values, before the activation.
    double calc(std::span<const double> values) const noexcept;

private:
    Neuron() = default;

    std::vector<double> m_weights; // the bias, then one for each input
};

// Never empty.
class Layer
{
public:
    static Layer load(NumberReader& reader);

    const std::vector<Neuron>& Neurons() const noexcept { return m_neurons; }

    std::vector<double> calc(std::span<const double> values) const;

private:
    Layer() = default;

    std::vector<Neuron> m_neurons;
};

// A feed-forward network of sigmoid neurons.
//
// Read-only once loaded: any number of threads may evaluate it.
class SimplePerceptron
{
public:
    // The text of a ".neur" file is the number of hidden layers, those layers, and the output layer. A layer
    // is a count and that many neurons; a neuron is a count and that many weights, the bias first.
    // Throws std::runtime_error for a file that is damaged or whose layers do not fit each other.
    static SimplePerceptron load(std::istream& stream);

    // Throws std::runtime_error for the wrong number of inputs.
    std::vector<double> calc(std::span<const double> inputs) const;

    // Bit j of the result is set when output j is above one half. `distance` receives how far the outputs
    // lie from those bits.
    std::uint32_t classify(std::span<const double> inputs, double* distance = nullptr) const;

private:
    SimplePerceptron() = default;

    std::size_t InputCount() const noexcept { return m_layers.front().Neurons().front().InputCount(); }
    void VerifyShape() const;

    std::vector<Layer> m_layers; // the hidden ones, then the output layer
};

// Bit j of the result is set when output j is within `margin` of 1. `confidence` is 1 when all the others are
// within `margin` of 0, and falls as they rise.
std::uint32_t ClassifyWithMargin(std::span<const double> outputs, double margin,
                                 double* confidence = nullptr);

} // namespace ap
