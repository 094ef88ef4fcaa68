#pragma once

#include <exception>
#include <string>

namespace test {

// The text of the exception that `action` throws. One of another type passes on and fails the test.
template <class Exception = std::exception, class Action>
std::string Thrown(const Action& action)
{
    try {
        action();
    } catch (const Exception& error) {
        return error.what();
    }
    return "(nothing was thrown)";
}

} // namespace test
