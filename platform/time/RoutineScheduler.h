#pragma once
// Owns the running routines of every behaviour and resumes them at their points of the frame.
// One entry per started routine; a routine awaiting a child keeps one entry (a stack of frames).

#include "platform/time/Routine.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Behaviour;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the routine at once up to its first wait; returns a null id if it finished already.
    RoutineId Start(Behaviour* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Behaviour* owner);
    /// Resumes routines whose next-frame, scaled, real-time or predicate waits are over.
    void ResumeFrameWaits();
    /// Resumes routines waiting for the end of the frame.
    void ResumeEndOfFrameWaits();
    std::size_t RunningCount() const;
    bool HasRoutines(const Behaviour* owner) const;

    /// The scheduler whose routine is being resumed right now (awaiters record their wait there).
    static RoutineScheduler* Current() { return current_; }
    void RecordWait(RoutineWait wait);
    void PushChild(std::coroutine_handle<> child);
    void PopChild(std::coroutine_handle<> child);

private:
    struct Entry {
        RoutineId id;
        Behaviour* owner = nullptr;
        Routine root;
        std::vector<std::coroutine_handle<>> stack;  // innermost last
        RoutineWait wait;
        int waitFrame = 0;  // frame in which the wait began
        bool running = false;
        bool stopRequested = false;
        bool waitedInEndOfFramePass = false;
    };
    bool Resume(Entry& entry);  // false when the routine finished
    void ResumeReady(bool endOfFramePass);
    void StopWhere(const std::function<bool(const Entry&)>& matches);
    bool IsReady(const Entry& entry, bool endOfFramePass) const;
    void Compact();

    std::vector<Entry*> entries_;
    Entry* resuming_ = nullptr;
    std::uint64_t lastId_ = 0;
    int passDepth_ = 0;
    bool inEndOfFramePass_ = false;
    static inline thread_local RoutineScheduler* current_ = nullptr;
};

}  // namespace engine
