#pragma once
// Raised inside the content loader and caught at its boundary: one log line naming the file
// and the JSON path of the fault.

#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
public:
    ContentError(std::string jsonPath, const std::string& message)
        : std::runtime_error(message), jsonPath_(std::move(jsonPath)) {}
    const std::string& jsonPath() const { return jsonPath_; }

private:
    std::string jsonPath_;
};

}  // namespace engine
