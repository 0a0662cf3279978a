/*
 * Tells the first thread from later ones by an id captured during static initialisation, and keeps
 * a per-thread separation flag.
 */
#include "platform/base/ThreadOwned.h"

namespace engine {
namespace {
const std::thread::id kFirstThread = std::this_thread::get_id();
thread_local bool separate = false;
}  // namespace

bool IsFirstThread() {
    return std::this_thread::get_id() == kFirstThread;
}

void SeparateThisThread() {
    separate = true;
}

bool IsSeparateThread() {
    return separate;
}

}  // namespace engine
