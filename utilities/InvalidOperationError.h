#pragma once
// Raised when a call is not valid for the object's current state (such as asking an
// empty sequence for its smallest element). Other misuse raises the standard types:
// std::out_of_range for indexes and missing keys, std::invalid_argument for bad arguments.

#include <stdexcept>
#include <string>

namespace ZarvoGame::Utilities {

class InvalidOperationError : public std::logic_error {
public:
    explicit InvalidOperationError(const std::string& message) : std::logic_error(message) {}
};

}  // namespace ZarvoGame::Utilities
