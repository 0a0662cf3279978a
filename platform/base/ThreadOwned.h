#pragma once
// Games on threads of their own. The engine's state is per thread (each thread that runs a game
// has its own objects, clock, physics, random source ...). The log and the data folder are the
// program's, shared by all its threads, until a thread declares that it plays a game of its own
// (the balancing simulator's games): from then on that thread has its own log and data folder.

#include <thread>

namespace engine {

/// The thread that ran the program's static initialisation (the one main() runs on).
bool IsFirstThread();

/// Gives the calling thread a log and a data folder of its own, for the rest of its life.
void SeparateThisThread();
bool IsSeparateThread();

/// A system of one thread's own, made at first use. On the program's first thread it is never
/// destroyed, as a process-wide system was (a destructor at exit could run after what it uses
/// is gone); on any other thread it goes with the thread, once that thread's game is torn down.
template <typename T>
class ThreadOwned {
public:
    explicit ThreadOwned(T* object) : object_(object) {}
    ~ThreadOwned() {
        if (!IsFirstThread()) delete object_;
    }
    ThreadOwned(const ThreadOwned&) = delete;
    ThreadOwned& operator=(const ThreadOwned&) = delete;
    T& get() const { return *object_; }

private:
    T* object_;
};

}  // namespace engine
