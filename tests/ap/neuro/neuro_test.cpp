#include "ap/neuro/simple_perceptron.h"
#include "ap/neuro/vector_rules.h"
#include "support/thrown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace ap {
namespace {

using Values = std::vector<double>;

SimplePerceptron Network(const std::string& text)
{
    std::istringstream stream(text);
    return SimplePerceptron::load(stream);
}

VectorRules Rules(const std::string& text, std::uint32_t featureCount)
{
    std::istringstream stream(text);
    return {stream, featureCount};
}

// A network of two inputs whose outputs are constants.
std::string NetworkGiving(const Values& outputs)
{
    std::ostringstream text;
    text.precision(17);
    text << "1  1 3 0 0 0  " << outputs.size();
    for (const double output : outputs)
        text << " 3 " << std::log(output / (1 - output)) << " 0 0";
    return text.str();
}

TEST(SimplePerceptron, PassesInputsThroughEveryLayer)
{
    const SimplePerceptron network = Network("2\n"
                                             "2  3 0.5 1 -2  3 -1 +.25 1e-1\n"
                                             "1  3 0 2 -3\n"
                                             "1  3 1 -4 99 and the rest is not read");
    const auto sigmoid = [](double value) { return 1 / (std::exp(-value) + 1); };
    const double hidden = sigmoid(2 * sigmoid(0.5 + 3 - 4) - 3 * sigmoid(-1 + 0.75 + 0.2));

    const Values outputs = network.calc(Values{3, 2});

    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_DOUBLE_EQ(outputs[0], sigmoid(1 - 4 * hidden));
    EXPECT_EQ(test::Thrown<std::runtime_error>([&] { network.calc(Values(3)); }),
              "SimplePerceptron::calc input size different from upper layer neuron input size: 3 != 2");
}

TEST(SimplePerceptron, ClassifiesByOutputsAboveOneHalf)
{
    const struct
    {
        Values outputs;
        std::uint32_t mask;
        double distance;
    } cases[] = {
        {{0.5}, 0, 0.5},
        {{0.9, 0.8}, 3, std::sqrt(0.05)},
        {{0.3, 0.6}, 2, 0.5},
        {Values(32, 0.75), 0xFFFFFFFF, std::sqrt(2.0)},
    };
    for (const auto& expected : cases) {
        double distance = -1;
        EXPECT_EQ(Network(NetworkGiving(expected.outputs)).classify(Values(2), &distance), expected.mask);
        EXPECT_NEAR(distance, expected.distance, 1e-12);
    }
    EXPECT_EQ(Network(NetworkGiving({0.9})).classify(Values{NAN, 0}), 0u);
}

TEST(SimplePerceptron, RefusesDamagedFiles)
{
    const std::string earlyEnd = "SimplePerceptron::load: unexpected end of file";
    const std::string noNumber = "SimplePerceptron::load: invalid number";
    const std::string tooFew = "SimplePerceptron::load: neuron has too few weights for its inputs";
    const std::pair<std::string, std::string> cases[] = {
        {"0", "invalid neural network depth"},
        {"21", "invalid neural network depth"},
        {"1  1 2 0 0", "Neuron::load invalid amount of weights"},
        {"1  1 100001", "Neuron::load invalid amount of weights"},
        {"", earlyEnd},
        {"20  1 3 0 0 0\n", earlyEnd},
        {"1  1 3 0 0 0  1 3 0 0", earlyEnd},
        {"1  2147483647 100000 0", earlyEnd},
        {"1  1 3 0 nan 0  1 3 0 0 0", noNumber},
        {"1  1 3.5 0 0  1 3 0 0 0", noNumber},
        {"1  1 3 0 0 0  1 3 0 0 1,5", noNumber},
        {"1  0  1 3 0 0 0", "Layer::load layer without neurons"},
        {"1  1 3 0 0 0  2147483648", "Layer::load layer without neurons"},
        {"1  2 4 0 0 0 0 3 0 0 0  1 3 0 0 0", tooFew},
        {"1  3 3 0 0 0 3 0 0 0 3 0 0 0  1 3 0 0 0", tooFew},
        {NetworkGiving(Values(33, 0.5)), "SimplePerceptron::load: more than 32 outputs"},
    };
    for (const auto& damaged : cases)
        EXPECT_EQ(test::Thrown<std::runtime_error>([&] { Network(damaged.first); }), damaged.second)
            << damaged.first;
}

TEST(ClassifyWithMargin, LowersConfidenceForUndecidedOutputs)
{
    const struct
    {
        Values outputs;
        double margin;
        std::uint32_t mask;
        double confidence;
    } cases[] = {
        {{0.9, 0.1, 0.5, 0.5}, 0.15, 1, 1 - 0.7 / (2 * 0.7 * 4)},
        // An output that lies within the margin of 1 is set, and one that lies just the margin above 0 is not
        // undecided.
        {{0.25, 0.75, NAN}, 0.25, 6, 1},
        {{0.25, 0.5}, 0.25, 0, 1 - 0.25 / (1 * 0.5 * 2)},
        {{0.85, 0.15}, 0.15, 1, 1},
        {{0.15, 0.5}, 0.15, 0, 1 - 0.35 / (1 * 0.7 * 2)},
    };
    for (const auto& c : cases) {
        double confidence = -1;
        EXPECT_EQ(ClassifyWithMargin(c.outputs, c.margin, &confidence), c.mask) << &c - cases;
        EXPECT_DOUBLE_EQ(confidence, c.confidence) << &c - cases;
    }
}

TEST(VectorRules, CapsEachRatioAtOne)
{
    const struct
    {
        double value;
        double cap;
        double ratio;
    } cases[] = {
        {5, 10, 0.5},
        {10, 10, 1},
        {11, 10, 1},
        {-5, 10, -0.5},
        {-5, -10, 1},
        {-20, -10, 2},
        // A cap of 0 leaves no ratio to take.
        {0, 0, 0},
        {-1, 0, 0},
        {NAN, 0, 0},
        {1e-300, 0, 1},
        {0, -0.0, 0},
        // Nor does a cap so small that the ratio overflows.
        {-1, 1e-320, 0},
        {-1, -1e-320, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CappedRatio(c.value, c.cap), c.ratio) << c.value << " / " << c.cap;
    for (const double cap : {10.0, 1e-320})
        EXPECT_TRUE(std::isnan(CappedRatio(NAN, cap))) << cap;
}

TEST(VectorRules, GivesOneInputForEachCap)
{
    const VectorRules rules = Rules("3 10 5 4\n1 0\n2 0 8\n1 2", 4);
    Values inputs{7};

    rules.apply(Values{5, 9, 2, -1}, inputs);

    EXPECT_EQ(inputs, (Values{7, 0.5, 1, 1, 1, 0.25, -0.5}));
    EXPECT_EQ(test::Thrown<std::runtime_error>([&] { rules.apply(Values(3), inputs); }),
              "rules size not equal to sources size: 3 != 4");
}

TEST(VectorRules, RefusesDamagedFiles)
{
    const std::pair<std::string, std::string> cases[] = {
        {"1 5  0", "VectorRules: invalid size of rule"},
        {"1 5\n", "VectorRules: unexpected end of file"},
        {"1 5  4294967295 1 2", "VectorRules: unexpected end of file"},
        {"1 5  1 five", "VectorRules: invalid number"},
    };
    for (const auto& damaged : cases)
        EXPECT_EQ(test::Thrown<std::runtime_error>([&] { Rules(damaged.first, 2); }), damaged.second)
            << damaged.first;
}

TEST(VectorRules, IgnoresTheLocaleOfItsStream)
{
    struct DecimalComma : std::numpunct<char>
    {
        char do_decimal_point() const override { return ','; }
    };
    std::istringstream stream("1 2.5");
    stream.imbue(std::locale(std::locale::classic(), new DecimalComma));
    Values inputs;

    VectorRules(stream, 1).apply(Values{1}, inputs);

    EXPECT_EQ(inputs, Values{0.4});
}

} // namespace
} // namespace ap
