/*
 * Compares, after each frame's updates, the text that the storage's present trouble calls for with
 * the text on screen, and acts only when they differ. The notice's objects are built the first
 * time there is something to say, then hidden and shown again. What is shown is read back from
 * those objects, so there is no separate flag to keep in step.
 */
#include "SaveNotice.h"

#include "platform/core/SceneObject.h"
#include "platform/storage/FileStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cerrno>

namespace ringshot {
namespace {

// Above every panel of the game, so a pause or a success panel cannot hide it.
constexpr int kSortingOrder = 10000;
constexpr float kHeight = 64.0f;

}  // namespace

// The empty string is the signal to hide, so a trouble that should be seen needs a text of its own
// here.
std::string SaveNotice::TextFor(engine::StorageSystem::Trouble trouble) {
    using Trouble = engine::StorageSystem::Trouble;
    switch (trouble) {
        case Trouble::None:
            return {};
        case Trouble::StorageFull:
            return "Can't save \u2014 storage full";
        case Trouble::StorageBusy:
            return "Can't save \u2014 save file in use";
        case Trouble::StorageFailing:
            return "Can't save \u2014 storage error";
        case Trouble::NotOpened:
            return "Can't save \u2014 progress is not kept this session";
    }
    // Reached only by a value without a case above; it shows nothing.
    return {};
}

void SaveNotice::AfterUpdate(float deltaTime, float unscaledDeltaTime) {
    (void)deltaTime;
    (void)unscaledDeltaTime;
    // The database's trouble comes first: the file error counts only while this reads None. A full
    // disk (ENOSPC) and a used-up quota (EDQUOT) both become StorageFull, and another code, such
    // as EACCES, becomes StorageFailing.
    engine::StorageSystem::Trouble trouble = storage_.CurrentTrouble();
    // The ring file is written outside the database; its failures count as much.
    if (trouble == engine::StorageSystem::Trouble::None && engine::FileStore::LastWriteError() != 0)
        trouble =
            engine::FileStore::LastWriteError() == ENOSPC || engine::FileStore::LastWriteError() == EDQUOT
                ? engine::StorageSystem::Trouble::StorageFull
                : engine::StorageSystem::Trouble::StorageFailing;
    const std::string text = TextFor(trouble);
    // The usual way out: with no trouble and no notice both sides are empty, and with a lasting
    // trouble both hold the same line.
    if (text == ShownText()) return;
    if (text.empty()) {
        if (engine::SceneObject* notice = notice_.Get()) notice->SetActive(false);
        return;
    }
    Show(text);
}

// A hidden label keeps its old text, so activeSelf() decides whether that text counts.
std::string SaveNotice::ShownText() const {
    const engine::SceneObject* notice = notice_.Get();
    const engine::Text* label = label_.Get();
    return notice && label && notice->activeSelf() ? label->text() : std::string();
}

void SaveNotice::Show(const std::string& text) {
    // Hiding only deactivates the object, so this block is skipped on later troubles while both
    // references live.
    if (!notice_ || !label_) {
        engine::SceneObject* notice = engine::SceneObject::Create(kObjectName);
        engine::SceneObject::DontDestroyOnLoad(notice);
        notice->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;

        engine::SceneObject* band = engine::SceneObject::Create("Band", &notice->GetTransform());
        engine::RectTransform& bandRect = engine::RectTransform::EnsureOn(*band);
        // Anchored to both top corners with no extra width, the band spans the screen; its pivot
        // on the upper edge makes it hang down by kHeight.
        bandRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        bandRect.pivot = {0.5f, 1.0f};
        bandRect.anchoredPosition = {0.0f, 0.0f};
        bandRect.sizeDelta = {0.0f, kHeight};
        auto* background = band->AddComponent<engine::Image>();
        background->color = engine::Color::Hex(0x8A1C1C, 0.85f);
        background->raycastTarget = false;  // the field under it still takes taps

        engine::SceneObject* line = engine::SceneObject::Create("Text", &band->GetTransform());
        engine::RectTransform::EnsureOn(*line).SetStretch();
        auto* label = line->AddComponent<engine::Text>();
        label->fontSize = 34.0f;
        label->alignment = engine::TextAnchor::MiddleCenter;
        label->richText = false;
        label->wordWrap = false;
        label->raycastTarget = false;
        notice_ = notice;
        label_ = label;
    }
    label_->SetText(text);
    notice_->SetActive(true);
}

}  // namespace ringshot
