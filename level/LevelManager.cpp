/*
 * Picks, copies and swaps the running level and moves the stored progress along. Start,
 * RestartCurrentLevel, LoadNextLevel and StartOver all end in LoadLevel, which takes a prepared
 * copy or chooses a template, destroys the old level, wakes the new one and writes the store. A
 * win stores the next index and number at once through KeepWin, then PrepareNextLevel makes a
 * sleeping copy that TakePrepared hands out if the index matches. These steps share
 * isLevelRandomly_, currentTemplate_ and winKept_, so the order in which they are read and reset
 * matters.
 */
#include "level/LevelManager.h"

#include "menus/InputManager.h"
#include "platform/base/Log.h"
#include "platform/content/Instantiate.h"
#include "platform/storage/Preferences.h"
#include "utilities/ListExtensions.h"

#include <limits>
#include <utility>

namespace Game::Scripts::LevelManagement {

using engine::Preferences;
using ZarvoGame::Utilities::Extensions::ListExtensions;

namespace {

/// The next level index or number; a crafted value at the top of the range stays there.
int Next(int value) {
    // The test comes before the addition because signed overflow is undefined behaviour in C++.
    return value < std::numeric_limits<int>::max() ? value + 1 : value;
}

}  // namespace

RS_DEFINE(LevelManager, "Game.Scripts.LevelManagement") {
    RegisterSingletonFields(type);
    type.Field("catalogue", &LevelManager::catalogue).Field("keyPrefix", &LevelManager::keyPrefix);
    type.Method("LoadLevel", &LevelManager::LoadLevel)
        .Method("RestartCurrentLevel", &LevelManager::RestartCurrentLevel)
        .Method("LoadNextLevel", &LevelManager::LoadNextLevel)
        .Method("StartCurrentLevelBeforeSuccess", &LevelManager::StartCurrentLevelBeforeSuccess)
        .Method("StartCurrentLevelBeforeFail", &LevelManager::StartCurrentLevelBeforeFail)
        .Method("SuccessCurrentLevel", &LevelManager::SuccessCurrentLevel)
        .Method("FailCurrentLevel", &LevelManager::FailCurrentLevel);
}

// A catalogue set on the component wins over the shared settings, and the result can still be
// null, so callers check it.
LevelSettings* LevelManager::Catalogue() const {
    return catalogue ? catalogue.Get() : LevelSettings::Current();
}

void LevelManager::Start() {
    levelSettings_ = Catalogue();
    if (!levelSettings_) {
        engine::Log::Error("LevelSettings could not be loaded; no level can start");
        return;
    }
    // The remote order must be in force before LoadLevel below, since ChooseTemplate reads the
    // sorted list and the random pool.
    levelSettings_->SortLevelsIfRemoteConfigExist();
    // With nothing stored the number shown starts at 1 while the index starts at 0, so the two
    // usually run one apart.
    displayingLevelIdx_ = Preferences::GetInt(Key(DisplayingLevelKey), 1);
    resumeRandomTemplate_ = true;
    LoadLevel(Preferences::GetInt(Key(CurrentLevelIndexKey), 0));
}

// Matches by template name, as that is what the store holds. No name, or a name no longer in the
// pool, gives null and ChooseTemplate draws a new template.
engine::ObjectTemplate* LevelManager::ResumedTemplate(const TemplateList& pool) const {
    const std::string name = Preferences::GetString(Key(RandomLevelTemplateKey));
    if (name.empty()) return nullptr;
    for (const auto& tpl : pool)
        if (tpl && tpl->Name() == name) return tpl.Get();
    return nullptr;
}

// For a level from the ordered list the key is removed, so a name left by an earlier random level
// cannot be resumed later. It does not save by itself; LoadLevel saves right after.
void LevelManager::RememberTemplate() {
    if (isLevelRandomly_ && currentTemplate_)
        Preferences::SetString(Key(RandomLevelTemplateKey), currentTemplate_->Name());
    else if (Preferences::HasKey(Key(RandomLevelTemplateKey)))
        Preferences::DeleteKey(Key(RandomLevelTemplateKey));
}

void LevelManager::ForgetTemplate() {
    if (!Preferences::HasKey(RandomLevelTemplateKey)) return;
    Preferences::DeleteKey(RandomLevelTemplateKey);
    Preferences::Save();
}

// With 10 sorted templates, index 9 takes the last one and index 10 is the first to draw from the
// pool. A negative index gives null, which LoadLevel answers with a random template of the whole
// catalogue. Besides returning the template it sets isLevelRandomly_, so a caller that only looks
// ahead has to restore that flag.
engine::ObjectTemplate* LevelManager::ChooseTemplate(int levelIdx) {
    LevelSettings& settings = *levelSettings_;
    const TemplateList& sorted = settings.sortedLevelTemplates;
    if (levelIdx < static_cast<int>(sorted.size())) {
        isLevelRandomly_ = false;
        return levelIdx >= 0 ? sorted[static_cast<std::size_t>(levelIdx)].Get() : nullptr;
    }
    isLevelRandomly_ = true;
    const TemplateList& pool =
        settings.randomLevelTemplates.empty() ? settings.allLevelTemplates : settings.randomLevelTemplates;
    if (pool.empty()) return nullptr;
    // Reading the flag also clears it, so a stored template is resumed by one draw at most.
    const bool resume = std::exchange(resumeRandomTemplate_, false);
    if (resume)
        if (engine::ObjectTemplate* resumed = ResumedTemplate(pool)) return resumed;
    // Avoid repeating the level just played while the pool offers another one.
    TemplateList others;
    for (const auto& tpl : pool)
        if (tpl && tpl.Get() != currentTemplate_.Get()) others.push_back(tpl);
    // A pool whose only template is the one just played leaves `others` empty, and the level then
    // repeats.
    const TemplateList& drawFrom = others.empty() ? pool : others;
    return ListExtensions::RandomElement(drawFrom).Get();
}

// Hands out the sleeping copy at most once, since prepared_ is cleared whatever the outcome. On a
// null return `chosen` is untouched and LoadLevel chooses for itself.
engine::SceneObject* LevelManager::TakePrepared(int levelIdx, engine::ObjectTemplate*& chosen) {
    engine::SceneObject* copy = prepared_.Get();
    prepared_ = nullptr;
    if (!copy) return nullptr;
    if (levelIdx != preparedIdx_ || !preparedTemplate_) {
        engine::Object::DestroyImmediate(copy);
        return nullptr;
    }
    chosen = preparedTemplate_.Get();
    // ChooseTemplate is skipped for a prepared level, so the flag it set at preparation time is
    // put in force here.
    isLevelRandomly_ = preparedRandomly_;
    return copy;
}

engine::Routine LevelManager::PrepareNextLevel() {
    // Not in the frame of the win, which has the success panel to open.
    co_await engine::NextFrame{};
    if (prepared_ || !levelSettings_) co_return;
    // KeepWin has already advanced the stored index, so this is the level after the won one.
    const int next = Preferences::GetInt(Key(CurrentLevelIndexKey), 0);
    const bool randomly = isLevelRandomly_;
    // currentTemplate_ is still the won level's here, so a random draw avoids repeating it.
    engine::ObjectTemplate* chosen = ChooseTemplate(next);
    preparedRandomly_ = isLevelRandomly_;
    isLevelRandomly_ = randomly;  // the won level's until the next one loads
    // Read through the const view: the other one marks every template as changed, and the copy
    // below would check the whole level's templates for cycles again.
    const engine::SceneObject* prototype = chosen ? std::as_const(*chosen).root() : nullptr;
    if (!prototype) co_return;
    const engine::Transform& at = prototype->GetTransform();
    prepared_ = engine::InstantiateInactive(*chosen, at.localPosition(), at.localRotation());
    preparedTemplate_ = chosen;
    // TakePrepared compares this with the index asked for; a replay of the won level therefore
    // discards the copy.
    preparedIdx_ = next;
}

// The template is chosen before currentTemplate_ changes, because the draw compares against the
// level just played. The old level is destroyed before the new one wakes, so the two are never
// active together. If no template is found, the old level is already gone, but currentLevelIdx_
// and the stored index keep their values.
void LevelManager::LoadLevel(int levelIdx) {
    if (!levelSettings_) levelSettings_ = Catalogue();
    if (!levelSettings_) return;
    engine::ObjectTemplate* chosen = nullptr;
    engine::SceneObject* prepared = TakePrepared(levelIdx, chosen);
    if (!prepared) chosen = ChooseTemplate(levelIdx);
    resumeRandomTemplate_ = false;
    if (Level* current = currentLevel_.Get()) engine::Object::DestroyImmediate(&current->GetSceneObject());
    // InputManager raises its first-touch event once until this is reset, so each new level waits
    // for a touch of its own.
    ZarvoGame::Managers::InputManager::Instance()->didFirstTouch = false;
    if (!chosen) chosen = ListExtensions::RandomElement(levelSettings_->allLevelTemplates).Get();
    if (!chosen) {
        engine::Log::Error("Level {} has no template to load", levelIdx);
        return;
    }
    currentTemplate_ = chosen;
    engine::SceneObject* copy = prepared;
    if (copy)
        copy->SetActive(true);  // it wakes as a fresh copy would
    else
        copy = engine::Instantiate(*chosen);
    // The Level component is looked for on the copy's root object only.
    currentLevel_ = copy ? copy->GetComponent<Level>() : nullptr;
    if (copy && !currentLevel_)
        engine::Log::Error("Level template \"{}\" has no Level on its root", chosen->Name());
    currentLevelIdx_ = levelIdx;
    // Winning index 4 shown as 5 stores 5 and 6. Replaying index 4 puts the number back to 5 here,
    // and the index is written back to 4 below.
    if (winKept_) {
        // Another level than the next one follows the win (a replay, the editor's pick): the
        // number shown goes back to what it was, as if the win had not been stored yet.
        Preferences::SetInt(Key(DisplayingLevelKey), displayingBeforeWin_);
        winKept_ = false;
    }
    Preferences::SetInt(Key(CurrentLevelIndexKey), levelIdx);
    // What the new level shows is what the store says (the tuning editor may have set it).
    displayingLevelIdx_ = Preferences::GetInt(Key(DisplayingLevelKey), 1);
    RememberTemplate();
    Preferences::Save();
}

void LevelManager::RestartCurrentLevel() {
    // Stops a pending delayed finish or preparation run on this manager, which would otherwise act
    // on the restarted level.
    StopAllRoutines();
    LoadLevel(currentLevelIdx_);
}

// After a win KeepWin does nothing here, as the progress is already stored; without one it
// advances the store now. winKept_ must be cleared before LoadLevel, or the number shown would be
// put back to the one before the win.
void LevelManager::LoadNextLevel() {
    KeepWin();
    winKept_ = false;
    displayingLevelIdx_ = Preferences::GetInt(Key(DisplayingLevelKey), 1);
    LoadLevel(Preferences::GetInt(Key(CurrentLevelIndexKey), 0));
}

// winKept_ makes this count once per win, however many callers reach it. Index 4 with number 5
// becomes 5 and 6, and 5 is kept in displayingBeforeWin_ for a possible replay.
void LevelManager::KeepWin() {
    if (winKept_) return;
    winKept_ = true;
    displayingBeforeWin_ = Preferences::GetInt(Key(DisplayingLevelKey), 1);
    Preferences::SetInt(Key(DisplayingLevelKey), Next(displayingBeforeWin_));
    Preferences::SetInt(Key(CurrentLevelIndexKey), Next(Preferences::GetInt(Key(CurrentLevelIndexKey), 0)));
    Preferences::Save();
}

void LevelManager::ForgetStoredWin() {
    if (!winKept_) return;
    // Cleared so that the next LoadLevel does not write the old number back over the deleted key.
    winKept_ = false;
    Preferences::DeleteKey(Key(CurrentLevelIndexKey));
    Preferences::DeleteKey(Key(DisplayingLevelKey));
}

void LevelManager::StartOver() {
    StopAllRoutines();
    displayingLevelIdx_ = Preferences::GetInt(Key(DisplayingLevelKey), 1);
    LoadLevel(Preferences::GetInt(Key(CurrentLevelIndexKey), 0));
}

void LevelManager::StartCurrentLevelBeforeSuccess() {
    Level* level = currentLevel_.Get();
    if (!level || level->state == Level::State::BeforeSuccess || !level->hasLevelBeforeSuccess) return;
    level->state = Level::State::BeforeSuccess;
    LevelEvents::Raise(level->levelEvents.onLevelBeforeSuccess);
}

void LevelManager::StartCurrentLevelBeforeFail() {
    Level* level = currentLevel_.Get();
    if (!level || level->state == Level::State::BeforeFail || !level->hasLevelBeforeFail) return;
    level->state = Level::State::BeforeFail;
    LevelEvents::Raise(level->levelEvents.onLevelBeforeFail);
}

void LevelManager::SuccessCurrentLevel() {
    Level* level = currentLevel_.Get();
    if (!level || level->state == Level::State::Succeed) return;
    // Set before the event is raised, so a listener that reports success again is stopped by the
    // check above.
    level->state = Level::State::Succeed;
    ForgetTemplate();
    // Progress is stored before listeners run, so one that loads the next level or calls
    // ForgetStoredWin finds the win already written.
    KeepWin();
    LevelEvents::Raise(level->levelEvents.onLevelSuccess);
    StartRoutine(PrepareNextLevel());
}

void LevelManager::FailCurrentLevel() {
    Level* level = currentLevel_.Get();
    if (!level || level->state == Level::State::Failed) return;
    level->state = Level::State::Failed;
    ForgetTemplate();
    LevelEvents::Raise(level->levelEvents.onLevelFail);
}

engine::Routine LevelManager::FinishLevelAfter(float delay, Level::State newState) {
    co_await engine::WaitForSeconds{delay};
    // Looked up after the wait, because the level that was loaded when the routine began may have
    // been replaced or destroyed.
    Level* level = currentLevel_.Get();
    if (!level) co_return;
    level->state = newState;
    if (newState == Level::State::Succeed || newState == Level::State::Failed) ForgetTemplate();
    if (newState == Level::State::Succeed) KeepWin();
    if (newState == Level::State::Succeed) LevelEvents::Raise(level->levelEvents.onLevelSuccess);
    if (newState == Level::State::Failed) LevelEvents::Raise(level->levelEvents.onLevelFail);
    if (newState == Level::State::Succeed) StartRoutine(PrepareNextLevel());
}

}  // namespace Game::Scripts::LevelManagement
