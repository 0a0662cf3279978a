#pragma once
// Loads data assets and object templates from the content folder by path, once each; they
// live until Clear(). A file that cannot be read or parsed logs one error naming the file and
// the JSON path, and loads as nothing.
//
//   Resources/GameSettings.json   {"type": "GameSettings", "fields": {"layerTurnSpeed": 0.5}}
//   Templates/Ball.json           {"type": "ObjectTemplate", "objects": [...]}

#include "platform/core/DataAsset.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AssetDatabase {
public:
    /// The content folder (assets/); set once at start-up.
    static void SetRoot(std::string folder);
    static const std::string& Root();

    /// "Folder/Name" without extension; nullptr (and one error line) when it cannot be loaded.
    static DataAsset* Load(const std::string& path);
    template <typename T>
    static T* Load(const std::string& path) {
        return dynamic_cast<T*>(Load(path));
    }
    /// Like Load, but leaves the report to the caller: on failure `error` says why.
    static DataAsset* LoadQuietly(const std::string& path, std::string& error);
    /// Every asset directly in the folder, ordered by file name.
    static std::vector<DataAsset*> LoadAll(const std::string& folder);
    /// Whether a file exists for the path (nothing is loaded).
    static bool Exists(const std::string& path);

    /// Adds an asset made by code (tests, generated content) under a path.
    static DataAsset* Add(const std::string& path, std::unique_ptr<DataAsset> asset);
    /// Frees every loaded asset (and forgets the first fault); references to them read empty.
    static void Clear();
    /// The line of the first asset that could not be loaded since the start (or Clear()),
    /// naming the file and the JSON path; empty while every load has succeeded. The game
    /// cannot be played on content it cannot read, so the application ends on it.
    static const std::string& FirstFault();
    /// Logs a fault of loaded content found later (a template that copies itself) as one error
    /// line, the first time that line comes, and keeps it as the first fault when there was none.
    static void ReportFault(const std::string& line);
};

}  // namespace engine
