#pragma once
// The calling thread's CPU time: what a frame cost, without the waits of a shared machine.

#include <ctime>

namespace bench {

/// Milliseconds of CPU the calling thread has used.
inline double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return 1e3 * static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_nsec);
}

}  // namespace bench
