#pragma once
// Something that keeps its own state in the save-file store under one key.

#include <string>

namespace ZarvoGame::Utilities {

class ISaveData {
public:
    virtual ~ISaveData() = default;
    /// The save-file key this object's state lives under.
    virtual std::string DataKey() const = 0;
    /// Writes the current state under DataKey().
    virtual void Save() = 0;
    /// Reads the state stored under DataKey(), keeping the current state when there is none.
    virtual void Load() = 0;
};

}  // namespace ZarvoGame::Utilities
