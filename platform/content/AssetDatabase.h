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

/// Content files read and parsed once for every thread that shares this: games played side by
/// side on the same content (the simulator's seeds) each build their own assets from the same
/// parsed files instead of reading and parsing them again. The files must not change while it
/// is in use; it must outlive every thread's use of it.
class SharedContentFiles {
public:
    SharedContentFiles();
    ~SharedContentFiles();
    SharedContentFiles(const SharedContentFiles&) = delete;
    SharedContentFiles& operator=(const SharedContentFiles&) = delete;

    /// How many files have been read and parsed so far (each once).
    int FilesParsed() const;
    /// Reads and parses every JSON file of the content folder `root` now, on `threads` threads:
    /// games that start together then find the files ready instead of waiting in turn for the
    /// one that got to each file first.
    void ReadAhead(const std::string& root, int threads);

private:
    friend class AssetDatabase;
    struct Files;
    std::unique_ptr<Files> files_;
};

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
    /// Loads on this thread take their parsed files from `shared` (nullptr: read each file
    /// anew, as by default). Clear() leaves this as it is.
    static void ShareContentFiles(SharedContentFiles* shared);
};

}  // namespace engine
