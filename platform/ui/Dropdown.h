#pragma once
// A control that shows the chosen option and, when clicked, opens a list of all options just
// below itself. Picking an item chooses it and closes the list; a click anywhere else only
// closes it. The list is built from the style fields below when it opens, on a canvas of its
// own that draws over everything else; it is not saved with the scene.

#include "platform/content/Callbacks.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace engine {

template <typename T>
class RecordFields;

class Dropdown : public Selectable, public IPointerClickHandler {
    RS_OBJECT(Dropdown, Selectable)
public:
    struct OptionData {
        std::string text;
        /// Sprite name; empty for none.
        std::string image;
        static void Describe(RecordFields<OptionData>& r);
    };

    /// The sorting order of an open list's canvas (its click-catcher sits one below).
    static constexpr int kListSortingOrder = 30000;

    /// Shows the chosen option's text and sprite.
    Ref<Text> captionText;
    Ref<Image> captionImage;
    std::vector<OptionData> options;
    /// Called with the new index whenever the choice changes (not by SetValueWithoutNotify).
    Callbacks<int> onValueChanged;

    // The look of the opened list, in canvas units.
    float itemHeight = 80.0f;
    float itemFontSize = 36.0f;
    Color listColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color itemColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color selectedItemColor{0.8f, 0.8f, 0.8f, 1.0f};
    Color itemTextColor{0.2f, 0.2f, 0.2f, 1.0f};
    std::string listSprite;
    std::string itemSprite;

    /// Index of the chosen option (0 with no options).
    int value() const { return value_; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    /// Shows the chosen option in the caption.
    void RefreshShownValue();
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& more);

    /// Opens the list (when interactable and there are options).
    void Show();
    /// Closes the list.
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    /// The opened list's root object, or null.
    SceneObject* listObject() const { return list_.Get(); }
    /// Chooses option `index` from the opened list and closes it; called by the list's items.
    void OnItemPicked(int index);

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void Set(int index, bool notify);
    int Limit(int index) const;
    SceneObject& BuildList();
    void BuildBlocker();

    int value_ = 0;
    Ref<SceneObject> list_;
    Ref<SceneObject> blocker_;
};

}  // namespace engine
