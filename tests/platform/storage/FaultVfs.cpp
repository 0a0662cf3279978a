/*
 * Puts a layer between SQLite and its default VFS that can imitate a full disk or refuse new
 * files, and counts writes and sleep time. Constructing a FaultVfs copies the default VFS,
 * replaces its open and sleep functions and registers the copy as the new default. Each file
 * opened through it gets a wrapper whose methods pass calls on to the real file, after checking
 * the switches where a fault applies. Switches and counters sit in one shared state, so only one
 * FaultVfs may exist at a time, and connections must be opened after it is built and closed before
 * it is destroyed.
 */
#include "FaultVfs.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

struct FaultLayer {
    // Shared by the whole process, because SQLite's file callbacks receive only the file and have
    // no way to reach the FaultVfs object.
    struct State {
        sqlite3_vfs* real = nullptr;
        bool diskFull = false;
        bool createRefused = false;
        int writeAttempts = 0;
        long long slept = 0;
    };
    // Our header; the real VFS's file follows it in the same allocation.
    struct File {
        // Must stay the first member: SQLite passes a pointer to it, and Real casts that pointer
        // back to File.
        sqlite3_file base;
        sqlite3_file* real;
    };

    static State& Current() {
        static State state;
        return state;
    }
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        (void)vfs;
        State& state = Current();
        auto* wrapper = reinterpret_cast<File*>(file);
        // SQLite calls xClose after a failed open if the methods are set, so they stay null until
        // there is a real file to close.
        wrapper->base.pMethods = nullptr;
        // The real file starts right after the header, in the space that the enlarged szOsFile
        // makes SQLite reserve.
        wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
        // The create flag is also passed for files that already exist, so the real VFS is asked
        // first and only a missing file is refused. Temporary files come with a null name and are
        // let through.
        if (state.createRefused && name != nullptr && (flags & SQLITE_OPEN_CREATE)) {
            int exists = 0;
            state.real->xAccess(state.real, name, SQLITE_ACCESS_EXISTS, &exists);
            if (!exists) return SQLITE_CANTOPEN;
        }
        const int result = state.real->xOpen(state.real, name, wrapper->real, flags, outFlags);
        // Tests the real file's methods rather than the result, so that a failed open which still
        // needs closing is closed through the wrapper.
        if (wrapper->real->pMethods != nullptr) wrapper->base.pMethods = &Methods();
        return result;
    }
    static int Sleep(sqlite3_vfs* vfs, int microseconds) {
        (void)vfs;
        // Adds up the time asked for and then really sleeps, so waiting for locks keeps its normal
        // timing.
        Current().slept += microseconds;
        return Current().real->xSleep(Current().real, microseconds);
    }

    static const sqlite3_io_methods& Methods() {
        static const sqlite3_io_methods methods = [] {
            sqlite3_io_methods m{};
            // Version 3 tells SQLite that the shared memory and fetch functions below exist. They
            // forward without a check, so the real VFS has to provide them too.
            m.iVersion = 3;
            m.xClose = [](sqlite3_file* f) {
                const int result = Real(f)->pMethods->xClose(Real(f));
                f->pMethods = nullptr;
                return result;
            };
            m.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
                return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
            };
            m.xWrite = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
                // Counted before the disk is checked, so refused writes are included.
                ++Current().writeAttempts;
                if (Current().diskFull) return SQLITE_FULL;
                return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
            };
            m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
                return Real(f)->pMethods->xTruncate(Real(f), size);
            };
            m.xSync = [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); };
            m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
                return Real(f)->pMethods->xFileSize(Real(f), size);
            };
            m.xLock = [](sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); };
            m.xUnlock = [](sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); };
            m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
            };
            m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return Real(f)->pMethods->xFileControl(Real(f), op, arg);
            };
            m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
            m.xDeviceCharacteristics = [](sqlite3_file* f) {
                return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
            };
            m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
                // The WAL index grows through this mapping and not through xWrite, so a full disk
                // has to be reported here as well. These refusals do not count as write attempts.
                if (Current().diskFull) return SQLITE_FULL;
                return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
            };
            m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
            };
            m.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
            m.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
                return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
            };
            m.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
                return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
            };
            m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* data) {
                return Real(f)->pMethods->xUnfetch(Real(f), offset, data);
            };
            return m;
        }();
        return methods;
    }
};

}  // namespace

FaultVfs::FaultVfs() : vfs_(std::make_unique<sqlite3_vfs>()) {
    FaultLayer::State& state = FaultLayer::Current();
    // Clears switches and counters left by an earlier FaultVfs.
    state = FaultLayer::State{};
    // Looked up before registering, because afterwards the default would be this layer and it
    // would forward to itself. The copy below keeps the functions and limits that are not
    // replaced.
    state.real = sqlite3_vfs_find(nullptr);
    *vfs_ = *state.real;
    vfs_->zName = "ringshot-fault";
    // SQLite allocates this many bytes per open file: the wrapper's header plus what the real VFS
    // needs for its own.
    vfs_->szOsFile = static_cast<int>(sizeof(FaultLayer::File)) + state.real->szOsFile;
    vfs_->pNext = nullptr;
    vfs_->xOpen = &FaultLayer::Open;
    vfs_->xSleep = &FaultLayer::Sleep;
    // Registered as the default, so code that opens a database without naming a VFS goes through
    // this layer.
    if (sqlite3_vfs_register(vfs_.get(), /*makeDflt=*/1) != SQLITE_OK) ADD_FAILURE() << "VFS not registered";
}

FaultVfs::~FaultVfs() {
    // Runs before vfs_ is freed, since SQLite keeps the pointer in its list until then.
    sqlite3_vfs_unregister(vfs_.get());
}

// Read at each call, so it also affects files that are already open, and clearing it lets writes
// through again.
void FaultVfs::SetDiskFull(bool full) {
    FaultLayer::Current().diskFull = full;
}
// Affects later opens only; files that are open or already exist keep working.
void FaultVfs::SetCreateRefused(bool refused) {
    FaultLayer::Current().createRefused = refused;
}
int FaultVfs::WriteAttempts() const {
    return FaultLayer::Current().writeAttempts;
}
long long FaultVfs::SleptMicroseconds() const {
    return FaultLayer::Current().slept;
}

}  // namespace engine::testing
