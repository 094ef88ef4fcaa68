// Rules for a few features on the first line, and a network. Whatever shape loads either answers or refuses
// the count of its inputs. The database target reaches the same code, but is too slow to try many shapes.

#include "ap/neuro/simple_perceptron.h"
#include "ap/neuro/vector_rules.h"
#include "fuzzer.h"

#include <sstream>

void fuzz::TestInput(std::string_view input)
try {
    constexpr double kFeatures[] = {0, 3, -1e9};
    std::istringstream rulesText{std::string(TakeLine(input))};
    std::vector<double> inputs;
    ap::VectorRules(rulesText, std::size(kFeatures)).apply(kFeatures, inputs);

    std::istringstream networkText{std::string(input)};
    const auto network = ap::SimplePerceptron::load(networkText);
    std::uint32_t mask = network.classify(inputs, nullptr);
    for (const double output : network.calc(inputs)) {
        Expect(!(output < 0 || output > 1), "no output lies outside 0 to 1");
        Expect((mask & 1) == (output > 0.5), "each output has its bit of the class");
        mask >>= 1;
    }
} catch (const std::runtime_error&) {
    // Refused.
}
