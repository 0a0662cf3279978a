#pragma once
// What an autoplayer finds by searching the loaded scenes, kept from frame to frame: a search
// walks every object, and one each frame cost the web build more than the rest of its frame.
// The object found is kept while it lives. Nothing found is taken as the answer until the
// loaded scenes are replaced, and for kRetryFrames frames at most, for an object a scene makes
// after its load.

#include "platform/core/Application.h"
#include "platform/core/Ref.h"
#include "platform/time/Time.h"

#include <cstdint>

namespace ringshot {

template <typename T>
class SceneSearchCache {
public:
    static constexpr int kRetryFrames = 30;

    /// The object kept, or what `search()` finds now when there is none to keep.
    template <typename Search>
    T* Get(Search&& search) {
        if (T* kept = found_.Get()) return kept;
        if (!engine::Application::HasCurrent()) return nullptr;
        const std::uint64_t loads = engine::Application::Current().Scenes().ActivatedLoads();
        const int frame = engine::Time::frameCount();
        if (searched_ && loads == loads_ && frame >= frame_ && frame - frame_ < kRetryFrames) return nullptr;
        searched_ = true;
        loads_ = loads;
        frame_ = frame;
        T* found = search();
        found_ = found;
        return found;
    }

private:
    engine::Ref<T> found_;
    bool searched_ = false;
    std::uint64_t loads_ = 0;
    int frame_ = 0;
};

}  // namespace ringshot
