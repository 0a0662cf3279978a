#include "platform/web/IdbfsStorage.h"

#include "platform/base/Log.h"
#include "platform/storage/StorageSystem.h"

#include <emscripten.h>

#include <utility>

namespace {

std::function<void()>& ReadyCallback() {
    static std::function<void()> ready;
    return ready;
}

std::string& Folder() {
    static std::string folder;
    return folder;
}

std::uint64_t flushCount = 0;
bool flushFailing = false;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void ringshot_idbfs_loaded(int ok) {
    if (!ok)
        engine::Log::Warning("Storage: the saved data could not be read from IndexedDB; starting afresh");
    auto ready = std::exchange(ReadyCallback(), {});
    if (ready) ready();
}

EMSCRIPTEN_KEEPALIVE void ringshot_idbfs_flushed(int ok) {
    if (ok) {
        ++flushCount;
        if (flushFailing) engine::Log::Info("Storage: saving to IndexedDB works again");
        flushFailing = false;
    } else if (!flushFailing) {
        // Logged once; the next flush tries again, and the data stays in memory meanwhile.
        engine::Log::Warning(
            "Storage: the data could not be copied to IndexedDB (is the browser's storage full?)");
        flushFailing = true;
    }
}

}  // extern "C"

// clang-format off
EM_JS(void, ringshot_idbfs_mount, (const char* folder), {
    var path = UTF8ToString(folder);
    try { FS.mkdir(path); } catch (e) { /* already there */ }
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, function(error) {
        if (error) console.warn("IndexedDB load failed", error);
        _ringshot_idbfs_loaded(error ? 0 : 1);
    });
});

EM_JS(void, ringshot_idbfs_flush, (), {
    var state = Module.ringshotFlush || (Module.ringshotFlush = {running: false, again: false});
    if (state.running) { state.again = true; return; }
    state.running = true;
    FS.syncfs(false, function(error) {
        state.running = false;
        if (error) console.warn("IndexedDB flush failed", error);
        _ringshot_idbfs_flushed(error ? 0 : 1);
        if (state.again) { state.again = false; _ringshot_idbfs_flush_again(); }
    });
});
// The page is going away: the folder goes to IndexedDB in one transaction started right here,
// in the event's own call. A whole syncfs would first read IndexedDB's list of files, and the
// page may be gone before that answer comes. (Removed files are left to the next syncfs.)
EM_JS(int, ringshot_idbfs_write_now, (const char* folder), {
    var root = UTF8ToString(folder);
    var db = IDBFS.dbs[root];
    if (!db) return 0;
    try {
        var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        var walk = function(path) {
            var stat = FS.stat(path);
            if (FS.isDir(stat.mode)) {
                store.put({timestamp: stat.mtime, mode: stat.mode}, path);
                FS.readdir(path).forEach(function(name) {
                    if (name !== '.' && name !== '..') walk(path + '/' + name);
                });
            } else if (FS.isFile(stat.mode)) {
                var node = FS.lookupPath(path).node;
                node.contents = MEMFS.getFileDataAsTypedArray(node);
                store.put({timestamp: stat.mtime, mode: stat.mode, contents: node.contents}, path);
            }
        };
        walk(root);
        return 1;
    } catch (e) {
        console.warn("IndexedDB write failed", e);
        return 0;
    }
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void ringshot_idbfs_flush_again() {
    ringshot_idbfs_flush();
}

namespace engine {

void IdbfsStorage::Mount(const std::string& folder, std::function<void()> ready) {
    ReadyCallback() = std::move(ready);
    Folder() = folder;
    ringshot_idbfs_mount(folder.c_str());
}

void IdbfsStorage::Flush() {
    ringshot_idbfs_flush();
}

std::uint64_t IdbfsStorage::FlushCount() {
    return flushCount;
}

void IdbfsStorage::PageHidden() {
    storage_.Commit();
    flushedCommits_ = storage_.CommitCount();
    const bool written = ringshot_idbfs_write_now(Folder().c_str());
    Log::Info("Storage: the page is hidden; {}", written ? "the data goes to IndexedDB" : "flushing");
    if (!written) Flush();
}

void IdbfsStorage::EndOfFrame() {
    const double now = emscripten_get_now() / 1000.0;
    if (storage_.CommitCount() != flushedCommits_ || now - lastSweep_ >= kSweepSeconds) {
        flushedCommits_ = storage_.CommitCount();
        lastSweep_ = now;
        Flush();
    }
}

}  // namespace engine
