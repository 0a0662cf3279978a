#pragma once
// Loads the level template for the current index, owns the one level copy, and persists the
// level index and the level number shown to the player.

#include "framework/Singleton.h"
#include "level/Level.h"
#include "level/LevelSettings.h"

namespace ZarvoGame {
class CurrentLevelManager;
}

namespace Game::Scripts::LevelManagement {

class LevelManager : public ZarvoGame::Utilities::Singleton<LevelManager> {
    RS_OBJECT(LevelManager, ZarvoGame::Utilities::Singleton<LevelManager>)
public:
    static constexpr const char* CurrentLevelIndexKey = "CurrentLevelIndex";
    static constexpr const char* DisplayingLevelKey = "DisplayingLevel";
    /// The template drawn for a level past the ordered list (a string), so that a quit mid-level
    /// comes back to the same map and its ring file applies; cleared when the level ends.
    static constexpr const char* RandomLevelTemplateKey = "RandomLevelTemplate";

    /// Set by the brick shooter's ring bookkeeping of the loaded level, for the shooter to find
    /// it. The level flow sits below the shooter and knows the type by name only, so this is
    /// run-time state and not a content field.
    engine::Ref<ZarvoGame::CurrentLevelManager> currentLevelManager;

    /// A scene with a catalogue of its own (the runner demo) names it here; empty: LevelSettings.
    engine::Ref<LevelSettings> catalogue;
    /// Put before the two preference keys, so that such a scene keeps its own progress and
    /// leaves the brick shooter's level index and number alone; empty for the game's own.
    std::string keyPrefix;

    bool IsLevelRandomly() const { return isLevelRandomly_; }
    Level* CurrentLevel() const { return currentLevel_.Get(); }
    int CurrentLevelIdx() const { return currentLevelIdx_; }
    int DisplayingLevelIdx() const { return displayingLevelIdx_; }
    LevelSettings* levelSettings() const { return levelSettings_.Get(); }
    /// The template the loaded level was copied from.
    engine::ObjectTemplate* CurrentTemplate() const { return currentTemplate_.Get(); }

    void Start() override;

    void LoadLevel(int levelIdx);
    void RestartCurrentLevel();
    void LoadNextLevel();
    /// Loads the level the store names, as the start-up does: after a reset has emptied the
    /// store, the first level numbered 1.
    void StartOver();
    void StartCurrentLevelBeforeSuccess();
    void StartCurrentLevelBeforeFail();
    void SuccessCurrentLevel();
    void FailCurrentLevel();
    /// Takes back what the last win stored, for a reset of all progress that ends the level
    /// with a win: nothing of the player's is left behind.
    void ForgetStoredWin();
    /// A routine for the caller to run on the manager: after `delay` seconds, sets the state
    /// and raises success or failure for those two states.
    engine::Routine FinishLevelAfter(float delay, Level::State newState);

private:
    engine::ObjectTemplate* ChooseTemplate(int levelIdx);
    /// The random pool's template stored for the level being resumed, if it is still there.
    engine::ObjectTemplate* ResumedTemplate(const TemplateList& pool) const;
    /// Writes or clears the stored random template for the level just loaded.
    void RememberTemplate();
    /// An ended level is not resumed: the next load of its index draws anew.
    static void ForgetTemplate();
    /// Stores the next level's index and number the moment a level is won, so a game closed
    /// on the success panel, or killed before the next level loads, starts at the next level.
    void KeepWin();
    /// While the success panel shows: the next level's copy is made asleep a frame after the win,
    /// so NEXT only wakes it instead of copying the whole template in one frame.
    engine::Routine PrepareNextLevel();
    /// The prepared copy when it is of `levelIdx` (its template in `chosen`); a prepared copy of
    /// another level is thrown away.
    engine::SceneObject* TakePrepared(int levelIdx, engine::ObjectTemplate*& chosen);
    std::string Key(const char* key) const { return keyPrefix + key; }
    LevelSettings* Catalogue() const;

    bool isLevelRandomly_ = false;
    engine::Ref<Level> currentLevel_;
    engine::Ref<engine::ObjectTemplate> currentTemplate_;
    int currentLevelIdx_ = 0;
    int displayingLevelIdx_ = 0;
    engine::Ref<LevelSettings> levelSettings_;
    /// Only the start-up load resumes a stored random template; every later load draws anew.
    bool resumeRandomTemplate_ = false;
    /// The won level's successor is stored; the number shown before it, to put back when
    /// another level than that successor loads.
    bool winKept_ = false;
    int displayingBeforeWin_ = 1;
    engine::Ref<engine::SceneObject> prepared_;
    engine::Ref<engine::ObjectTemplate> preparedTemplate_;
    int preparedIdx_ = -1;
    bool preparedRandomly_ = false;
};

}  // namespace Game::Scripts::LevelManagement
