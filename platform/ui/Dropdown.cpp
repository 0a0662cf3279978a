/*
 * Keeps a chosen index within the options, mirrors it in the caption, and builds a temporary list
 * of rows on demand. A click toggles between Show, which creates a full-screen blocker and the
 * list, and Hide, which discards both. Rows and blocker carry a DropdownItem that calls back into
 * OnItemPicked or Hide, and a pick then goes through Set, which limits the index, refreshes the
 * caption and notifies. The list reference doubles as the open state.
 */
#include "platform/ui/Dropdown.h"

#include "platform/core/FieldCodec.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DropdownItem.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

/// A child object with a RectTransform, not yet laid out.
SceneObject& CreateChild(const std::string& name, SceneObject& parent) {
    SceneObject* child = SceneObject::Create(name, &parent.GetTransform());
    // Callers dereference the RectTransform without a null check, so each child must have one from
    // the start.
    RectTransform::EnsureOn(*child);
    return *child;
}

void DestroySoon(Ref<SceneObject>& ref) {
    if (SceneObject* object = ref.Get()) {
        // Hidden at once, gone at the end of the frame: an item may be mid-click.
        object->SetActive(false);
        Object::Destroy(object);
    }
    // Clearing the reference makes IsExpanded false at once, so the list can be reopened before
    // the old objects are really gone.
    ref.Reset();
}

}  // namespace

void Dropdown::OptionData::Describe(RecordFields<OptionData>& r) {
    r.Field("text", &OptionData::text).Field("image", &OptionData::image);
}

RS_DEFINE(Dropdown, "engine") {
    // The value is bound to the raw member, so filling it this way bypasses Set: no limit and no
    // callback. OnEnable brings it back into range.
    type.Field("captionText", &Dropdown::captionText)
        .Field("captionImage", &Dropdown::captionImage)
        .Field("options", &Dropdown::options)
        .Field("value", &Dropdown::value_)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Field("itemHeight", &Dropdown::itemHeight)
        .Field("itemFontSize", &Dropdown::itemFontSize)
        .Field("listColor", &Dropdown::listColor)
        .Field("itemColor", &Dropdown::itemColor)
        .Field("selectedItemColor", &Dropdown::selectedItemColor)
        .Field("itemTextColor", &Dropdown::itemTextColor)
        .Field("listSprite", &Dropdown::listSprite)
        .Field("itemSprite", &Dropdown::itemSprite)
        .Method("SetValue", &Dropdown::SetValue)
        .Method("Show", &Dropdown::Show)
        .Method("Hide", &Dropdown::Hide)
        .Method("RefreshShownValue", &Dropdown::RefreshShownValue)
        .Method("ClearOptions", &Dropdown::ClearOptions);
}

// With three options, -2 gives 0 and 7 gives 2; with none the result is 0, which is not a usable
// index.
int Dropdown::Limit(int index) const {
    if (options.empty() || index < 0) return 0;
    const int last = static_cast<int>(options.size()) - 1;
    return index > last ? last : index;
}

void Dropdown::SetValue(int index) {
    Set(index, true);
}

void Dropdown::SetValueWithoutNotify(int index) {
    Set(index, false);
}

void Dropdown::Set(int index, bool notify) {
    if (options.empty()) return;
    const int limited = Limit(index);
    // Compared after limiting, so with three options and the last one chosen, asking for 9 changes
    // nothing and calls nobody.
    if (limited == value_) return;
    value_ = limited;
    // The value and caption are updated before the callbacks run, so a response that reads them
    // sees the new choice.
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    // Limited again because options is public and may have shrunk since the value was set.
    const OptionData* shown = options.empty() ? nullptr : &options[static_cast<std::size_t>(Limit(value_))];
    if (Text* caption = captionText.Get()) caption->SetText(shown ? shown->text : std::string());
    if (Image* picture = captionImage.Get()) {
        picture->sprite = shown ? shown->image : std::string();
        // The picture is switched off when there is no sprite, since an Image without one would
        // show as a plain colour.
        picture->SetEnabled(shown && !shown->image.empty());
    }
}

void Dropdown::ClearOptions() {
    options.clear();
    // Resets the choice without calling onValueChanged.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) options.push_back(OptionData{text, {}});
    // The index stays as it was, but options added to an empty drop-down need this to put the
    // chosen one in the caption. A list that is already open keeps its old rows.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    value_ = Limit(value_);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // The blocker hangs under the root canvas, not under this object, so it would stay and go on
    // catching clicks if it were not removed here.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    // Opening twice would overwrite both references and leave the first list and blocker with
    // nothing to remove them.
    if (IsExpanded() || !IsInteractable() || options.empty()) return;
    BuildBlocker();
    list_ = &BuildList();
}

void Dropdown::Hide() {
    // Harmless when already closed, as empty references are skipped.
    DestroySoon(list_);
    DestroySoon(blocker_);
}

void Dropdown::OnItemPicked(int index) {
    // Closing comes first, so responses to the new value find the drop-down closed and may open it
    // again.
    Hide();
    SetValue(index);
}

SceneObject& Dropdown::BuildList() {
    // Hangs below the drop-down, as wide as it, one row per option.
    SceneObject& list = CreateChild("Dropdown List", GetSceneObject());
    auto& listRect = *list.GetComponent<RectTransform>();
    // Both anchors lie on the bottom edge and span its width, and the pivot is the list's top, so
    // it grows downwards: three options at height 80 make it 240 tall.
    listRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    listRect.pivot = {0.5f, 1.0f};
    listRect.anchoredPosition = {0.0f, 0.0f};
    listRect.sizeDelta = {0.0f, itemHeight * static_cast<float>(options.size())};
    // Its own canvas takes the list out of the parent canvas's walk and gives it a separate, high
    // sorting slot.
    list.AddComponent<Canvas>()->sortingOrder = kListSortingOrder;
    auto* background = list.AddComponent<Image>();
    background->color = listColor;
    background->sprite = listSprite;

    for (std::size_t i = 0; i < options.size(); ++i) {
        const OptionData& option = options[i];
        SceneObject& item = CreateChild("Item " + std::to_string(i) + ": " + option.text, list);
        auto& itemRect = *item.GetComponent<RectTransform>();
        itemRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        itemRect.pivot = {0.5f, 1.0f};
        // Rows are placed from the list's top edge down: at height 80, row 2 sits at -160.
        itemRect.anchoredPosition = {0.0f, -itemHeight * static_cast<float>(i)};
        itemRect.sizeDelta = {0.0f, itemHeight};
        auto* look = item.AddComponent<Image>();
        // The highlight is decided when the list is built and does not follow later value changes
        // while it is open.
        look->color = static_cast<int>(i) == value_ ? selectedItemColor : itemColor;
        look->sprite = itemSprite;
        auto* pick = item.AddComponent<DropdownItem>();
        pick->dropdown = this;
        pick->index = static_cast<int>(i);

        SceneObject& label = CreateChild("Item Label", item);
        label.GetComponent<RectTransform>()->SetStretch();
        auto* text = label.AddComponent<Text>();
        text->SetText(option.text);
        text->richText = false;
        text->fontSize = itemFontSize;
        text->color = itemTextColor;
        text->alignment = TextAnchor::MiddleLeft;
        // The label, like the picture below, is no pointer target, leaving the row's own Image to
        // take the hit.
        text->raycastTarget = false;
        if (!option.image.empty()) {
            SceneObject& picture = CreateChild("Item Image", item);
            auto& pictureRect = *picture.GetComponent<RectTransform>();
            pictureRect.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
            pictureRect.pivot = {1.0f, 0.5f};
            pictureRect.sizeDelta = {itemHeight, itemHeight};
            auto* image = picture.AddComponent<Image>();
            image->sprite = option.image;
            image->preserveAspect = true;
            image->raycastTarget = false;
        }
    }
    return list;
}

void Dropdown::BuildBlocker() {
    // Covers the whole screen just under the list: a click outside the list closes it and
    // reaches nothing else.
    Canvas* root = GetComponentInParent<Canvas>();
    // Uses the outermost canvas because a nested one may cover only part of the screen. Without
    // any canvas the blocker becomes a top-level object.
    SceneObject* parent = root ? &root->rootCanvas()->GetSceneObject() : nullptr;
    SceneObject* blocker =
        SceneObject::Create("Dropdown Blocker", parent ? &parent->GetTransform() : nullptr);
    RectTransform::EnsureOn(*blocker).SetStretch();
    // At 29999 it lies one below the list, so rows still get their clicks, while canvases with
    // lower orders are covered.
    blocker->AddComponent<Canvas>()->sortingOrder = kListSortingOrder - 1;
    blocker->AddComponent<Image>()->color = Color::Clear();
    auto* close = blocker->AddComponent<DropdownItem>();
    close->dropdown = this;
    close->index = DropdownItem::kCloseWithoutChoosing;
    blocker_ = blocker;
}

}  // namespace engine
