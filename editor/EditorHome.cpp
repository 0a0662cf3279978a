/*
 * Switches pages by turning all of their objects off and then the active one on, and recolours the
 * tabs to match. Enabling and OnPageChange both choose `activeView` and leave the rest to
 * UpdatePage.
 */
#include "editor/EditorHome.h"

#include "framework/GameManager.h"
#include "platform/base/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/Time.h"

namespace Game::Scripts::UI::Editors {

RS_DEFINE(EditorHome, "Game.Scripts.UI.Editors") {
    type.Field("views", &EditorHome::views)
        .Field("activeView", &EditorHome::activeView)
        .Field("tabs", &EditorHome::tabs)
        .Field("tabColor", &EditorHome::tabColor)
        .Field("selectedTabColor", &EditorHome::selectedTabColor)
        .Method("OnPageChange", &EditorHome::OnPageChange);
}

void EditorHome::OnEnable() {
    if (!views.empty()) activeView = views.front().view;
    engine::Time::SetTimeScale(0.0f);
    UpdatePage();
}

void EditorHome::OnDisable() {
    // Goes to the manager's default, not to whatever scale was in force when the page opened.
    engine::Time::SetTimeScale(ZarvoGame::Managers::GameManager::Instance()->defaultTimeScale_);
}

void EditorHome::OnPageChange(int index) {
    if (index < 0 || index >= static_cast<int>(views.size())) {
        engine::Log::Warning("Editor home has no page {} (it has {})", index, views.size());
        return;
    }
    activeView = views[static_cast<std::size_t>(index)].view;
    UpdatePage();
}

void EditorHome::UpdatePage() {
    for (const Page& page : views)
        if (auto* view = page.view.Get()) view->SetActive(false);
    // Has to follow the loop, which also turns off the page about to be shown.
    if (auto* view = activeView.Get()) view->SetActive(true);
    // Tabs beyond the end of `views` get the plain colour. The test of `activeView` itself stops a
    // tab with an unset view from matching an unset active view.
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (engine::Image* tab = tabs[i].Get())
            tab->color = i < views.size() && views[i].view.Get() == activeView.Get() && activeView
                             ? selectedTabColor
                             : tabColor;
}

}  // namespace Game::Scripts::UI::Editors
