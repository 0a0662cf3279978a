#pragma once
// The small line at the top of the screen that tells the player their progress is not being
// saved: the disk is full, another process holds the save file, it could not be opened at all
// this run, or the last write of the ring file failed. It appears while the storage reports trouble and goes
// once saving works again; the game itself plays on as before.

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/storage/StorageSystem.h"

#include <string>

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace ringshot {

class SaveNotice : public engine::EngineSystem {
public:
    /// Name of the notice's object (in the scene that survives scene changes).
    static constexpr const char* kObjectName = "SaveNotice";

    explicit SaveNotice(const engine::StorageSystem& storage) : storage_(storage) {}

    /// What the notice says for `trouble`; empty when there is nothing to say.
    static std::string TextFor(engine::StorageSystem::Trouble trouble);

    /// After the frame's updates: shows, changes or hides the notice.
    void AfterUpdate(float deltaTime, float unscaledDeltaTime) override;
    /// The text shown now (empty while hidden).
    std::string ShownText() const;

private:
    void Show(const std::string& text);

    const engine::StorageSystem& storage_;
    engine::Ref<engine::SceneObject> notice_;
    engine::Ref<engine::Text> label_;
};

}  // namespace ringshot
