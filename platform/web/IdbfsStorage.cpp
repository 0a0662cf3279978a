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
// What the page wrote while going away also goes to localStorage, which is written at once: an
// IndexedDB transaction of a closing page may be cut off. A later start takes from that copy
// each file that is newer than IndexedDB's, and a later flush drops the copy.
EM_JS(void, ringshot_idbfs_mount, (const char* folder), {
    var root = UTF8ToString(folder);
    try { FS.mkdir(root); } catch (e) { /* already there */ }
    FS.mount(IDBFS, {}, root);
    FS.syncfs(true, function(error) {
        if (error) console.warn("IndexedDB load failed", error);
        try {
            var text = window.localStorage.getItem('ringshot:' + root);
            var copy = text ? JSON.parse(text) : null;
            if (copy && copy.files) {
                Object.keys(copy.files).forEach(function(name) {
                    if (name.indexOf('..') >= 0) return;
                    var path = root + '/' + name, file = copy.files[name], newer = true;
                    try { newer = FS.stat(path).mtime.getTime() < file.t; } catch (e) { /* not there */ }
                    if (!newer) return;
                    var binary = atob(file.d), bytes = new Uint8Array(binary.length);
                    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
                    var parts = name.split('/');
                    for (var p = 1, dir = root; p < parts.length; ++p) {
                        dir += '/' + parts[p - 1];
                        try { FS.mkdir(dir); } catch (e) { /* already there */ }
                    }
                    FS.writeFile(path, bytes);
                });
                Module.ringshotCopyTime = copy.time;
            }
        } catch (e) {
            console.warn("the page's last copy could not be read", e);
        }
        Module.ringshotRoot = root;
        _ringshot_idbfs_loaded(error ? 0 : 1);
    });
});

EM_JS(void, ringshot_idbfs_flush, (), {
    var state = Module.ringshotFlush || (Module.ringshotFlush = {running: false, again: false});
    if (state.running) { state.again = true; return; }
    state.running = true;
    var started = Date.now();
    FS.syncfs(false, function(error) {
        state.running = false;
        if (error) console.warn("IndexedDB flush failed", error);
        if (!error && Module.ringshotCopyTime && started > Module.ringshotCopyTime) {
            try { window.localStorage.removeItem('ringshot:' + Module.ringshotRoot); } catch (e) { }
            Module.ringshotCopyTime = 0;
        }
        _ringshot_idbfs_flushed(error ? 0 : 1);
        if (state.again) { state.again = false; _ringshot_idbfs_flush_again(); }
    });
});

// The page is going away: the folder goes to localStorage and, in one transaction started
// right here in the event's own call, to IndexedDB. (A whole syncfs would first read IndexedDB's
// list of files, and the page may be gone before that answer comes. Removed files are left to
// the next syncfs.) Returns whether the IndexedDB transaction could be started.
EM_JS(int, ringshot_idbfs_save_hidden, (const char* folder), {
    var root = UTF8ToString(folder);
    var files = [];
    var walk = function(path) {
        var stat = FS.stat(path);
        if (FS.isDir(stat.mode)) {
            files.push({path: path, stat: stat});
            FS.readdir(path).forEach(function(name) {
                if (name !== '.' && name !== '..') walk(path + '/' + name);
            });
        } else if (FS.isFile(stat.mode)) {
            var node = FS.lookupPath(path).node;
            node.contents = MEMFS.getFileDataAsTypedArray(node);
            files.push({path: path, stat: stat, contents: node.contents});
        }
    };
    try { walk(root); } catch (e) { console.warn("the data folder could not be read", e); return 0; }
    try {
        var copy = {time: Date.now(), files: {}};
        files.forEach(function(file) {
            if (!file.contents) return;
            var binary = "";
            for (var i = 0; i < file.contents.length; i += 0x8000)
                binary += String.fromCharCode.apply(null, file.contents.subarray(i, i + 0x8000));
            copy.files[file.path.substring(root.length + 1)] = {t: file.stat.mtime.getTime(), d: btoa(binary)};
        });
        window.localStorage.setItem('ringshot:' + root, JSON.stringify(copy));
        Module.ringshotCopyTime = copy.time;
    } catch (e) {
        console.warn("the page's last copy does not fit in localStorage", e);
    }
    var db = IDBFS.dbs[root];
    if (!db) return 0;
    try {
        var store = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite').objectStore(IDBFS.DB_STORE_NAME);
        files.forEach(function(file) {
            var entry = {timestamp: file.stat.mtime, mode: file.stat.mode};
            if (file.contents) entry.contents = file.contents;
            store.put(entry, file.path);
        });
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
    const bool written = ringshot_idbfs_save_hidden(Folder().c_str());
    Log::Info("Storage: the page is hidden; {}",
              written ? "the data goes to IndexedDB and localStorage" : "flushing");
    if (!written) Flush();
}

IdbfsStorage::IdbfsStorage(StorageSystem& storage) : storage_(storage) {
    storage_.SetFramesPerCommit(StorageSystem::kNoFrameCommits);
}

void IdbfsStorage::EndOfFrame() {
    const double now = emscripten_get_now() / 1000.0;
    // The changes since the last commit, when a flush may follow (a failed commit keeps them for
    // the next try, a flush period later).
    if (now - lastCommit_ >= kCommitFlushSeconds && now - lastSweep_ >= kCommitFlushSeconds) {
        lastCommit_ = now;
        storage_.Commit();
    }
    const bool committed = storage_.CommitCount() != flushedCommits_;
    if ((committed && now - lastSweep_ >= kCommitFlushSeconds) || now - lastSweep_ >= kSweepSeconds) {
        flushedCommits_ = storage_.CommitCount();
        lastSweep_ = now;
        Flush();
    }
}

}  // namespace engine
