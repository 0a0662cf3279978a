#pragma once
// A level recipe that cannot be built: names the file and the JSON path of the bad value.

#include <stdexcept>
#include <string>

namespace contentgen {

class RecipeError : public std::runtime_error {
public:
    /// `path` is a JSON pointer into the file ("/rings/0/bricks"); empty for the whole file.
    RecipeError(std::string file, std::string path, const std::string& message)
        : std::runtime_error(file + ": " + (path.empty() ? std::string("/") : path) + ": " + message),
          file_(std::move(file)),
          path_(std::move(path)) {}

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }

private:
    std::string file_;
    std::string path_;
};

}  // namespace contentgen
