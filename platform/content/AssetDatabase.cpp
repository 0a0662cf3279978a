/*
 * Turns a content path into a live asset once per thread and hands out raw pointers to objects the
 * thread's own database keeps owning. A load looks in the loaded, loading and failed maps in that
 * order, then takes the JSON from disk or from the attached SharedContentFiles and builds the
 * object from it. Failures while building travel as ContentError and become one message per path.
 * Only parsed files can be shared between threads, so the locking is there alone; each thread sets
 * its own root and sharing.
 */
#include "platform/content/AssetDatabase.h"

#include "platform/base/Log.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/core/TypeRegistry.h"
#include "platform/storage/BoundedJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

namespace engine {
namespace fs = std::filesystem;
using json = nlohmann::json;

/// A content file as read from the disk: whether it was there, and what parsing it gave.
struct ContentFileRead {
    bool found = false;
    JsonRead read = JsonRead::NotJson;
    std::string error;
    json document;
};

namespace {

// Leaves found false when the file cannot be opened, so a missing file stays distinct from one
// whose text fails to parse.
void ReadAndParse(const std::string& file, ContentFileRead& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    out.found = true;
    std::stringstream buffer;
    buffer << in.rdbuf();
    JsonBounds bounds;
    bounds.maxBytes = JsonBounds::kContentBytes;
    out.read = ParseBoundedJson(buffer.str(), out.document, out.error, bounds);
}

struct Database {
    std::string root = "assets";
    SharedContentFiles* shared = nullptr;
    std::map<std::string, std::unique_ptr<DataAsset>> loaded;
    std::map<std::string, bool> failed;         // reported once
    std::map<std::string, DataAsset*> loading;  // being read now: a reference back ends here
    std::string firstFault;
    std::set<std::string> reported;  // faults found after loading, logged once each
};

Database& Db() {
    static thread_local Database db;
    return db;
}

std::string FileIn(const std::string& root, const std::string& path) {
    return (fs::path(root) / (path + ".json")).string();
}

std::string FileOf(const std::string& path) {
    return FileIn(Db().root, path);
}

// Compares whole path components, so "a/../b" is refused while "a..b" passes; the empty path and a
// leading slash are refused too.
bool IsSafePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

std::unique_ptr<DataAsset> Build(const std::string& path, const json& document, LoadContext& ctx,
                                 DataAsset*& placeholder) {
    if (!document.is_object()) ctx.Fail("expected an object, found " + std::string(document.type_name()));
    auto typeIt = document.find("type");
    if (typeIt == document.end() || !typeIt->is_string())
        ctx.Fail("expected a \"type\" naming the asset type");
    const std::string typeName = typeIt->get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || !type->IsA(DataAsset::StaticType())) {
        LoadContext::Scope scope(ctx, "type");
        ctx.Fail("unknown asset type \"" + typeName + "\"");
    }
    std::unique_ptr<Object> created = type->Create();
    // The IsA test above is what makes this downcast valid; a null from Create passes through and
    // is caught next.
    std::unique_ptr<DataAsset> asset(static_cast<DataAsset*>(created.release()));
    if (!asset) ctx.Fail("asset type \"" + typeName + "\" cannot be created");
    asset->SetAssetPath(path);
    asset->SetName(fs::path(path).filename().string());
    placeholder = asset.get();
    // Registered before any field is read, so that a cycle ends: while A loads B and B names A,
    // the inner load finds A in loading and gets this half-built object.
    Db().loading[path] = placeholder;
    if (auto* tpl = dynamic_cast<ObjectTemplate*>(asset.get())) {
        auto roots = ContentLoader::BuildObjects(document, ctx);
        if (roots.size() != 1)
            ctx.Fail("a template holds exactly one root object, found " + std::to_string(roots.size()));
        tpl->SetRoot(std::move(roots.front()));
        tpl->SetName(fs::path(path).filename().string());
    } else if (auto fieldsIt = document.find("fields"); fieldsIt != document.end()) {
        LoadContext::Scope scope(ctx, "fields");
        ContentLoader::ReadFields(*asset, *fieldsIt, ctx);
        ctx.ResolveDeferred();
    }
    return asset;
}

}  // namespace

struct SharedContentFiles::Files {
    struct Entry {
        std::once_flag once;
        ContentFileRead parsed;
    };
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<Entry>> entries;
    std::atomic<int> parsed{0};

    /// The file read and parsed by whichever thread asked first; the others wait for it.
    const ContentFileRead& Get(const std::string& file) {
        Entry* entry = nullptr;
        {
            // The lock covers only finding or making the entry. Parsing happens after it is
            // released, so different files parse at the same time, while threads wanting the same
            // file wait in call_once.
            std::lock_guard lock(mutex);
            std::unique_ptr<Entry>& slot = entries[file];
            if (!slot) slot = std::make_unique<Entry>();
            entry = slot.get();
        }
        std::call_once(entry->once, [&] {
            ReadAndParse(file, entry->parsed);
            ++parsed;
        });
        // Entries are never removed, nor written again after the once, so the reference can be
        // read without the lock for as long as this object lives.
        return entry->parsed;
    }
};

SharedContentFiles::SharedContentFiles() : files_(std::make_unique<Files>()) {}
SharedContentFiles::~SharedContentFiles() = default;

int SharedContentFiles::FilesParsed() const {
    return files_->parsed.load();
}

void SharedContentFiles::ReadAhead(const std::string& root, int threads) {
    // Named as a load names them, so that each is the entry a load asks for.
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        // With root "assets", assets/Templates/Ball.json becomes Templates/Ball, and FileIn puts
        // the extension back. Entries are keyed by text, so root must be spelled as it is in
        // SetRoot.
        fs::path path = it->path().lexically_relative(root);
        path.replace_extension();
        files.push_back(FileIn(root, path.generic_string()));
    }
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // Each worker claims the next index atomically, so no index is taken twice and a slow file
        // holds up only one worker.
        for (std::size_t i = next++; i < files.size(); i = next++) files_->Get(files[i]);
    };
    std::vector<std::thread> helpers;
    // The calling thread works too: threads = 4 starts three helpers, and 1 or less starts none.
    for (int i = 1; i < threads; ++i) helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers) helper.join();
}

void AssetDatabase::ShareContentFiles(SharedContentFiles* shared) {
    Db().shared = shared;
}

void AssetDatabase::SetRoot(std::string folder) {
    Db().root = std::move(folder);
}
const std::string& AssetDatabase::Root() {
    return Db().root;
}

DataAsset* AssetDatabase::Load(const std::string& path) {
    std::string error;
    DataAsset* asset = LoadQuietly(path, error);
    // A path that failed before comes back as null with error still empty, which is what keeps a
    // second Load from logging it again.
    if (!asset && !error.empty()) {
        Log::Error("{}", error);
        if (Db().firstFault.empty()) Db().firstFault = error;
    }
    return asset;
}

DataAsset* AssetDatabase::LoadQuietly(const std::string& path, std::string& error) {
    Database& db = Db();
    if (auto it = db.loaded.find(path); it != db.loaded.end()) return it->second.get();
    if (auto it = db.loading.find(path); it != db.loading.end()) return it->second;
    if (db.failed.count(path)) return nullptr;  // reported when it first failed
    const std::string file = FileOf(path);
    auto fail = [&](const std::string& jsonPath, const std::string& message) -> DataAsset* {
        error = "Content error in " + file + " at " + jsonPath + ": " + message;
        db.failed[path] = true;
        return nullptr;
    };
    // A file that is there but cannot be read is a fault whoever asked; a missing one only
    // when the caller needed it (Load), not when it was looking (LoadQuietly).
    auto unreadable = [&](const std::string& jsonPath, const std::string& message) -> DataAsset* {
        fail(jsonPath, message);
        if (db.firstFault.empty()) db.firstFault = error;
        return nullptr;
    };
    if (!IsSafePath(path)) return unreadable("/", "asset paths stay inside the content folder");
    ContentFileRead own;
    const ContentFileRead* parsed = &own;
    if (db.shared)
        parsed = &db.shared->files_->Get(file);
    else
        ReadAndParse(file, own);
    if (!parsed->found) return fail("/", "file not found");
    if (parsed->read == JsonRead::NotJson) return unreadable("/", "not valid JSON: " + parsed->error);
    if (parsed->read != JsonRead::Parsed) return unreadable("/", parsed->error);
    LoadContext ctx(file);
    DataAsset* placeholder = nullptr;
    try {
        std::unique_ptr<DataAsset> asset = Build(path, parsed->document, ctx, placeholder);
        // The asset moves from loading to loaded before OnLoaded runs, so a load of the same path
        // from there returns this object instead of building another.
        db.loading.erase(path);
        DataAsset* raw = asset.get();
        db.loaded[path] = std::move(asset);
        raw->OnLoaded();
        return raw;
    } catch (const ContentError& e) {
        // Without this, the next load of the path would be handed a pointer to the destroyed
        // asset.
        db.loading.erase(path);
        return unreadable(e.jsonPath(), e.what());
    }
}

std::vector<DataAsset*> AssetDatabase::LoadAll(const std::string& folder) {
    std::vector<DataAsset*> assets;
    const fs::path dir = fs::path(Db().root) / folder;
    std::error_code ec;
    if (!IsSafePath(folder) || !fs::is_directory(dir, ec)) return assets;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    // Directory order is unspecified, so the names are sorted to make the load order repeatable.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        if (DataAsset* asset = Load(folder + "/" + name)) assets.push_back(asset);
    return assets;
}

bool AssetDatabase::Exists(const std::string& path) {
    // Assets put in by Add count too, though they may have no file.
    if (Db().loaded.count(path)) return true;
    std::error_code ec;
    return IsSafePath(path) && fs::exists(FileOf(path), ec);
}

DataAsset* AssetDatabase::Add(const std::string& path, std::unique_ptr<DataAsset> asset) {
    DataAsset* raw = asset.get();
    raw->SetAssetPath(path);
    if (raw->Name().empty()) raw->SetName(fs::path(path).filename().string());
    // Replaces and frees an asset already held under this path; the failure mark goes too, so the
    // path no longer counts as broken.
    Db().loaded[path] = std::move(asset);
    Db().failed.erase(path);
    return raw;
}

// Forgetting the failures lets a broken path be tried again, though with shared files attached the
// retry meets the result of the first parse. Root and the loading map stay untouched.
void AssetDatabase::Clear() {
    Db().loaded.clear();
    Db().failed.clear();
    Db().firstFault.clear();
    Db().reported.clear();
}

void AssetDatabase::ReportFault(const std::string& line) {
    if (!Db().reported.insert(line).second) return;
    Log::Error("{}", line);
    if (Db().firstFault.empty()) Db().firstFault = line;
}

const std::string& AssetDatabase::FirstFault() {
    return Db().firstFault;
}

}  // namespace engine
