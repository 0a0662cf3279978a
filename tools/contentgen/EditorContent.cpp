#include "EditorContent.h"

#include <string>

namespace contentgen {
namespace {

using C = ContentDocument;
using palette::kInk;
using palette::kWhite;

json One(json call) {
    return json::array({std::move(call)});
}

/// The login page: a masked entry, a 3 x 4 keypad (digits, remove, OK) and the wrong-PIN mark.
Id AddLoginPage(ContentDocument& doc, UiBuilder& ui, Id card) {
    const Id page = ui.Rect(card, "LoginPage", Place::Fill());
    const Id login = doc.Component(page, "EditorLogin");
    ui.Text(page, "Title", Place::At(0.5f, 1, 0, -110, 780, 120), "EDITOR", 90, kInk);
    const Id field = ui.Image(page, "Entry", Place::At(0.5f, 1, 0, -250, 620, 120), "#EEE9FF", "", 30, false);
    ui.Text(field, "Mask", Place::Fill(), "", 80, kInk);
    doc.SetField(login, "virtualPassword", C::Ref(ui.lastComponent()));
    const Id wrong =
        ui.Image(page, "WrongEffect", Place::At(0.5f, 1, 0, -250, 640, 130), palette::kRed, "", 30, false);
    ui.Text(wrong, "Caption", Place::Fill(), "WRONG PIN", 64, kWhite);
    doc.Set(wrong, "active", false);
    doc.SetField(login, "wrongEffect", C::Ref(wrong));

    const char* const keys[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "DEL", "0", "OK"};
    for (int i = 0; i < 12; ++i) {
        const std::string key = keys[i];
        const float x = 230.0f * static_cast<float>(i % 3 - 1);
        const float y = 390.0f - 170.0f * static_cast<float>(i / 3);
        const bool digit = key != "DEL" && key != "OK";
        const json onClick = digit ? One(C::Call(login, "OnPressedKey", key))
                                   : One(C::Call(login, key == "OK" ? "OnOkayButton" : "OnRemoveButton"));
        ui.Button(page, "Key" + key, Place::At(0.5f, 0.5f, x, y - 120, 210, 150),
                  digit         ? palette::kPurple
                  : key == "OK" ? palette::kGreen
                                : palette::kOrange,
                  key, onClick, 64);
    }
    return login;
}

/// The tuning page: the level picker and the button that loads the picked level; returns the page.
Id AddTuningPage(ContentDocument& doc, UiBuilder& ui, Id home, Id panel) {
    const Id page = ui.Rect(home, "TuningPage", Place::Fill());
    const Id settings = doc.Component(page, "EditorGameSettings");
    ui.Text(page, "Caption", Place::At(0.5f, 1, 0, -330, 760, 90), "LEVEL", 56, kInk);
    const Id picker =
        ui.Image(page, "LevelsDropdown", Place::At(0.5f, 1, 0, -450, 640, 120), "#EEE9FF", "", 30);
    const Id background = ui.lastImage();
    ui.Text(picker, "Label", Place::Fill(), "", 56, kInk);
    const Id caption = ui.lastComponent();
    const Id dropdown = doc.Component(
        picker, "Dropdown",
        {{"captionText", C::Ref(caption)}, {"targetGraphic", C::Ref(background)}, {"itemFontSize", 48}});
    doc.SetField(settings, "levelsDropdown", C::Ref(dropdown));
    ui.Button(page, "LoadLevelButton", Place::At(0.5f, 1, 0, -620, 560, 150), palette::kGreen, "LOAD LEVEL",
              One(C::Call(panel, "LoadLevelButtonTapped")), 60);
    doc.SetField(panel, "gameSettings", C::Ref(settings));
    return page;
}

Id AddLogPage(ContentDocument& doc, UiBuilder& ui, Id home) {
    const Id page = ui.Rect(home, "LogPage", Place::Fill());
    doc.Component(page, "DebugWindow");
    ui.Text(page, "Caption", Place::At(0.5f, 1, 0, -450, 760, 200), "The log console is open.", 52, kInk);
    return page;
}

/// The profiler page: one "caption: value" row per device fact, the scene and the frame rate.
Id AddProfilerPage(ContentDocument& doc, UiBuilder& ui, Id home) {
    const Id page = ui.Rect(home, "ProfilerPage", Place::Fill());
    const Id profiler = doc.Component(page, "EditorProfiler");
    const char* const rows[6][2] = {{"MODEL", "deviceModelText"},  {"TYPE", "deviceTypeText"},
                                    {"NAME", "deviceNameText"},    {"GPU MB", "graphicsMemorySizeText"},
                                    {"SCENE", "currentSceneText"}, {"FPS", "fpsText"}};
    for (int i = 0; i < 6; ++i) {
        const float y = -340.0f - 110.0f * static_cast<float>(i);
        ui.Text(page, std::string(rows[i][0]) + "Caption", Place::At(0.5f, 1, -250, y, 260, 90), rows[i][0],
                44, kInk, "MiddleLeft");
        ui.Text(page, std::string(rows[i][0]) + "Value", Place::At(0.5f, 1, 130, y, 500, 90), "", 44, kInk,
                "MiddleLeft", false);
        doc.SetField(profiler, rows[i][1], C::Ref(ui.lastComponent()));
    }
    return page;
}

/// The camera page: the edited camera's name, a minus / value / plus row per axis, and SAVE.
Id AddCameraPage(ContentDocument& doc, UiBuilder& ui, Id home, Id virtualCamera) {
    const Id page = ui.Rect(home, "CameraPage", Place::Fill());
    const Id settings = doc.Component(
        page, "CameraSettings",
        {{"rateOfChange", 0.5}, {"smootherSpeed", 6.0}, {"startCamera", C::Ref(virtualCamera)}});
    ui.Text(page, "ActiveCamera", Place::At(0.5f, 1, 0, -350, 760, 90), "", 52, kInk);
    doc.SetField(settings, "activeCameraText", C::Ref(ui.lastComponent()));
    json offsets = json::array();
    const char* const axes[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        const float y = -500.0f - 150.0f * static_cast<float>(i);
        ui.Text(page, std::string(axes[i]) + "Axis", Place::At(0.5f, 1, -300, y, 120, 110), axes[i], 60,
                kInk);
        ui.Button(page, std::string(axes[i]) + "Minus", Place::At(0.5f, 1, -160, y, 120, 110),
                  palette::kOrange, "-", One(C::Call(settings, "OnOffsetDecrease", i)), 70);
        ui.Text(page, std::string(axes[i]) + "Value", Place::At(0.5f, 1, 30, y, 220, 110), "0", 56, kInk);
        offsets.push_back(json{{"offsetName", axes[i]}, {"text", C::Ref(ui.lastComponent())}});
        ui.Button(page, std::string(axes[i]) + "Plus", Place::At(0.5f, 1, 220, y, 120, 110), palette::kGreen,
                  "+", One(C::Call(settings, "OnOffsetIncrease", i)), 70);
    }
    doc.SetField(settings, "offsets", offsets);
    ui.Button(page, "SaveCameraButton", Place::At(0.5f, 1, 0, -1000, 420, 130), palette::kPurple, "SAVE",
              One(C::Call(settings, "SaveActiveCameraOffset")), 56);
    return page;
}

}  // namespace

void AddEditorPages(ContentDocument& doc, UiBuilder& ui, Id root, Id panel, Id virtualCamera) {
    const Id card = ui.Image(root, "Card", Place::At(0.5f, 0.5f, 0, 0, 900, 1500), palette::kCard, "", 64);
    doc.SetField(panel, "loginPage", C::Ref(AddLoginPage(doc, ui, card)));

    // Shown after the login; the scene starts on the login page.
    const Id homeObject = ui.Rect(card, "HomePage", Place::Fill());
    doc.Set(homeObject, "active", false);
    const Id home = doc.Component(homeObject, "EditorHome");
    ui.Text(homeObject, "Title", Place::At(0.5f, 1, 0, -110, 780, 120), "TUNING", 90, kInk);
    const char* const tabs[4] = {"TUNING", "CAMERA", "PROFILER", "LOG"};
    for (int i = 0; i < 4; ++i)
        ui.Button(homeObject, std::string(tabs[i]) + "Tab",
                  Place::At(0.5f, 1, 205.0f * (static_cast<float>(i) - 1.5f), -230, 195, 110), palette::kBlue,
                  tabs[i], One(C::Call(home, "OnPageChange", i)), 38);
    const Id tuning = AddTuningPage(doc, ui, homeObject, panel);
    const Id camera = AddCameraPage(doc, ui, homeObject, virtualCamera);
    const Id profiler = AddProfilerPage(doc, ui, homeObject);
    const Id log = AddLogPage(doc, ui, homeObject);
    doc.SetField(home, "views",
                 json::array({json{{"viewName", "Tuning"}, {"view", C::Ref(tuning)}},
                              json{{"viewName", "Camera"}, {"view", C::Ref(camera)}},
                              json{{"viewName", "Profiler"}, {"view", C::Ref(profiler)}},
                              json{{"viewName", "Log"}, {"view", C::Ref(log)}}}));
    doc.SetField(panel, "homePage", C::Ref(home));

    ui.Button(card, "EditorCloseButton", Place::At(0.5f, 0, 0, 120, 520, 150), palette::kPurple, "CLOSE",
              One(C::Call(panel, "CloseButtonTapped")));
}

}  // namespace contentgen
