#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace Velocor::Track {

// A constructor argument that cannot be used, with the name of the argument.
class ArgumentOutOfRangeError : public std::out_of_range {
public:
    ArgumentOutOfRangeError(std::string paramName, const std::string& message)
        : std::out_of_range(message), paramName_(std::move(paramName)) {}

    const std::string& paramName() const { return paramName_; }

private:
    std::string paramName_;
};

}  // namespace Velocor::Track
