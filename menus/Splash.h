#pragma once
// The splash scene's job: load the game scene in the background and switch to it when the game's
// first frame can be drawn at once. While it shows (at least `minimumSeconds`), it reads the
// content the game scene's first frame would otherwise read (one asset a frame) and waits for
// the loading tasks of its scene; the game scene is let in when all of that is done. A headless
// run has no one to show it to: it reads everything in its first frame and does not wait.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

#include <string>
#include <vector>

namespace Game::Scripts::UI {

class Splash : public engine::Behaviour {
    RS_OBJECT(Splash, engine::Behaviour)
public:
    int sceneToLoad = 1;
    /// The splash shows at least this long (real time), its bar filling meanwhile.
    float minimumSeconds = 1.0f;
    /// Content folders whose assets are read before the game scene comes in (e.g. the levels).
    std::vector<std::string> preloadFolders;
    /// Single assets read after those ("Resources/LevelSettings").
    std::vector<std::string> preloadAssets;

    void Start() override;
    /// One asset read per frame; the game scene is let in once everything is ready.
    void Update() override;

    /// What the bar shows, 0..1: the share of the work done, never ahead of the time shown.
    float Progress() const;
    /// Every preload read, every task done, the shortest showing over.
    bool Ready() const;

    /// A window shows the splash; a headless run does its work at once and goes.
    static bool Watched();

private:
    float WorkDone() const;

    std::vector<std::string> pending_;
    std::size_t preloaded_ = 0;
    /// The splash scene's loading tasks (behaviours that are LoadingTasks).
    std::vector<engine::Ref<engine::Behaviour>> tasks_;
    double shownSeconds_ = 0.0;
    bool released_ = false;
    bool drawn_ = false;
};

}  // namespace Game::Scripts::UI
