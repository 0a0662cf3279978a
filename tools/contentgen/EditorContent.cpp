/*
 * Lays out the game's built-in editor: a card with a PIN login page and, hidden behind it, a home
 * page whose tabs lead to tuning, camera, profiler and log pages. AddEditorPages is the entry; it
 * calls one helper per page and hands the resulting ids to the panel and home components. The
 * helpers create the objects through the UI builder, attach a controlling component and then wire
 * the two by id. Because a reference needs an existing id, a controller is made before the buttons
 * that call it, and its own references to later parts are filled in afterwards with SetField.
 */
#include "EditorContent.h"

#include <string>

namespace contentgen {
namespace {

using C = ContentDocument;
using palette::kInk;
using palette::kWhite;

// Event fields such as onClick hold a list of calls, so a single call has to be wrapped before it
// is stored.
json One(json call) {
    return json::array({std::move(call)});
}

/// The login page: a masked entry, a 3 x 4 keypad (digits, remove, OK) and the wrong-PIN mark.
Id AddLoginPage(ContentDocument& doc, UiBuilder& ui, Id card) {
    // The login component comes first because the keys below target it. Its id is what gets
    // returned, not the page's, since the panel's loginPage field refers to the component.
    const Id page = ui.Rect(card, "LoginPage", Place::Fill());
    const Id login = doc.Component(page, "EditorLogin");
    ui.Text(page, "Title", Place::At(0.5f, 1, 0, -110, 780, 120), "EDITOR", 90, kInk);
    const Id field = ui.Image(page, "Entry", Place::At(0.5f, 1, 0, -250, 620, 120), "#EEE9FF", "", 30, false);
    ui.Text(field, "Mask", Place::Fill(), "", 80, kInk);
    doc.SetField(login, "virtualPassword", C::Ref(ui.lastComponent()));
    // Shares the entry's centre and is slightly larger (640 x 130 against 620 x 120), so it covers
    // the masked digits while it is active. It starts inactive.
    const Id wrong =
        ui.Image(page, "WrongEffect", Place::At(0.5f, 1, 0, -250, 640, 130), palette::kRed, "", 30, false);
    ui.Text(wrong, "Caption", Place::Fill(), "WRONG PIN", 64, kWhite);
    doc.Set(wrong, "active", false);
    doc.SetField(login, "wrongEffect", C::Ref(wrong));

    const char* const keys[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "DEL", "0", "OK"};
    for (int i = 0; i < 12; ++i) {
        const std::string key = keys[i];
        // The remainder picks the column and the whole-number quotient the row. "0" has i = 10:
        // column 1 gives x = 0, row 3 gives y = -120, and the button lands at -240 after the shift
        // of 120 below. Steps of 230 and 170 leave 20 units between keys of 210 x 150.
        const float x = 230.0f * static_cast<float>(i % 3 - 1);
        const float y = 390.0f - 170.0f * static_cast<float>(i / 3);
        const bool digit = key != "DEL" && key != "OK";
        // Digits share one method and pass their own caption as a text argument, so a digit's
        // caption is also its input. OK and DEL have methods of their own and pass nothing.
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

/// One tuned value: its title, a slider, the typed value and a reset to the shipped value, in a
/// row centred `y` below the page's top. Returns the RangeInputField.
struct Tuned {
    // Prefix for the names of the row's objects; the title below is what the player sees.
    const char* name;
    const char* title;
    // The shipped value must lie within min and max, because the slider starts on it.
    float shipped, min, max;
    // Limits the slider to whole steps; the typed entry accepts decimals either way.
    bool whole;
};

// The RangeInputField is the hub of the row. The slider, the typed box and the reset button each
// call it, and it reports to the settings component through onRangeInputFieldChanged. It is
// therefore created first, and its references to those parts are set as each one is built.
Id AddTunedRow(ContentDocument& doc, UiBuilder& ui, Id page, Id settings, const Tuned& tuned, float y) {
    const std::string name = tuned.name;
    const Id row = ui.Rect(page, name + "Row", Place::At(0.5f, 1, 0, y, 820, 84));
    const Id range =
        doc.Component(row, "RangeInputField",
                      {{"title", tuned.title},
                       {"initialValue", tuned.shipped},
                       {"sliderMinValue", tuned.min},
                       {"sliderMaxValue", tuned.max},
                       {"onRangeInputFieldChanged", One(C::Call(settings, "OnRangeInputFieldChanged"))}});
    // Parts are placed by their centres from the row's left edge and together fill its 820 units:
    // title 0 to 250, slider 270 to 530, typed box 545 to 715, reset 720 to 820. Widening one
    // means moving the others.
    ui.Text(row, name + "Title", Place::At(0, 0.5f, 125, 0, 250, 84), tuned.title, 30, kInk, "MiddleLeft");
    doc.SetField(range, "titleText", C::Ref(ui.lastComponent()));

    // A tall clear hit area around a thin bar, so the slider is easy to catch with a thumb.
    const Id area = ui.Image(row, name + "Slider", Place::At(0, 0.5f, 400, 0, 260, 84), "#FFFFFF00");
    const Id bar =
        ui.Image(area, "Bar", Place::At(0.5f, 0.5f, 0, 0, 260, 22), palette::kTrack, "", 11, false);
    const Id fill = ui.Image(bar, "Fill", Place::Fill(), palette::kPurple, "", 11, false);
    const Id handle =
        ui.Image(bar, "Handle", Place::At(0, 0.5f, 0, 0, 46, 46), palette::kPurple, "", 23, false);
    ui.Image(handle, "Dot", Place::At(0.5f, 0.5f, 0, 0, 22, 22), kWhite, "", 11, false);
    // Limits and starting value repeat those given to the RangeInputField above, so the two agree
    // from the start; change them together.
    const Id slider = doc.Component(area, "Slider",
                                    {{"fillRect", C::Ref(fill)},
                                     {"handleRect", C::Ref(handle)},
                                     {"minValue", tuned.min},
                                     {"maxValue", tuned.max},
                                     {"value", tuned.shipped},
                                     {"wholeNumbers", tuned.whole},
                                     {"transition", "None"},
                                     {"onValueChanged", One(C::Call(range, "OnSliderChanged"))}});
    doc.SetField(range, "slider", C::Ref(slider));

    const Id box = ui.Image(row, name + "Input", Place::At(0, 0.5f, 630, 0, 170, 70), "#EEE9FF", "", 20);
    ui.Text(box, "Text", Place::Fill(), "", 34, kInk);
    const Id text = ui.lastComponent();
    const Id input = doc.Component(box, "InputField",
                                   {{"textComponent", C::Ref(text)},
                                    {"contentType", "DecimalNumber"},
                                    {"characterLimit", 10},
                                    {"onValueChanged", One(C::Call(range, "OnInputFieldChanged"))}});
    doc.SetField(range, "inputField", C::Ref(input));

    ui.Button(row, name + "Reset", Place::At(0, 0.5f, 770, 0, 100, 70), palette::kOrange, "RESET",
              One(C::Call(range, "OnResetButtonClick")), 24);
    doc.SetField(range, "resetButton", C::Ref(ui.lastComponent()));
    return range;
}

/// The level list that opens under the picker: a frame of rows that scrolls over the options.
Id AddLevelList(ContentDocument& doc, UiBuilder& ui, Id page, Id dropdown, Id picker) {
    constexpr int kRows = 8;
    constexpr float kRowHeight = 100;
    // The offset puts the list's top edge against the picker's bottom edge. Eight rows of 100 make
    // it 800 high, so its centre sits at -400 - 400 = -800 and its top at -400, where the picker
    // (centre -350, height 100) ends. The shared x of -120 and width of 560 line up the sides.
    const Id list = ui.Image(page, "LevelList",
                             Place::At(0.5f, 1, -120, -400 - kRows * kRowHeight / 2, 560, kRows * kRowHeight),
                             "#F7F5FF", "", 20);
    doc.Set(list, "active", false);
    json rows = json::array();
    json labels = json::array();
    for (int i = 0; i < kRows; ++i) {
        // Row centres run from -50 to -750, and the 8 units taken off the height form the gap
        // between rows. The narrower width and the shift to the left keep the right edge free for
        // the scroll track.
        const Id row = ui.Image(
            list, "Row" + std::to_string(i),
            Place::At(0.5f, 1, -10, -kRowHeight * (static_cast<float>(i) + 0.5f), 520, kRowHeight - 8),
            kWhite, "", 16);
        // Rows and labels are filled in step, so the same index in both arrays means the same row.
        rows.push_back(C::Ref(ui.lastImage()));
        ui.Text(row, "Label", Place::At(0, 0.5f, 260, 0, 480, kRowHeight), "", 44, kInk, "MiddleLeft");
        labels.push_back(C::Ref(ui.lastComponent()));
    }
    const Id track = ui.Image(list, "ScrollTrack", Place::At(1, 0.5f, -14, 0, 12, kRows * kRowHeight - 24),
                              palette::kTrack, "", 6, false);
    const Id thumb = ui.Image(track, "Thumb", Place::Fill(), palette::kPurple, "", 6, false);
    const Id levels = doc.Component(list, "LevelList",
                                    {{"dropdown", C::Ref(dropdown)},
                                     {"rows", rows},
                                     {"labels", labels},
                                     {"thumb", C::Ref(thumb)},
                                     {"rowColor", kWhite},
                                     {"chosenRowColor", "#DCD3FF"}});
    // The picker was created with an empty click list because this component did not exist yet;
    // this call gives the button its action.
    doc.SetField(picker, "onClick", One(C::Call(levels, "Toggle")));
    return levels;
}

/// The tuning page: the level picker with its load button, then the tuned values and a reset of
/// them all; returns the page.
Id AddTuningPage(ContentDocument& doc, UiBuilder& ui, Id home, Id panel) {
    // Returns the page object rather than its component, as the home page's list of views refers
    // to objects.
    const Id page = ui.Rect(home, "TuningPage", Place::Fill());
    const Id settings = doc.Component(page, "EditorGameSettings");
    const Id picker = ui.Button(page, "LevelsDropdown", Place::At(0.5f, 1, -120, -350, 560, 100), "#EEE9FF",
                                "", json::array());
    // Button returned the object; the component id kept here is the one that takes onClick once
    // the level list exists.
    const Id pickerButton = ui.lastComponent();
    // The drop-down holds the options and the choice on the caption, which takes no touches:
    // the button opens the scrolling list instead of the drop-down's own.
    const Id label = ui.Text(picker, "Label", Place::Fill(), "", 48, kInk);
    const Id caption = ui.lastComponent();
    const Id dropdown = doc.Component(label, "Dropdown", {{"captionText", C::Ref(caption)}});
    doc.SetField(settings, "levelsDropdown", C::Ref(dropdown));
    ui.Button(page, "LoadLevelButton", Place::At(0.5f, 1, 305, -350, 250, 100), palette::kGreen, "LOAD",
              One(C::Call(panel, "LoadLevelButtonTapped")), 48);

    // The order matters, as the loop below sorts the rows by index: cooldown, ring speed, then
    // pairs of a price and its growth.
    const Tuned tuned[8] = {{"Cooldown", "COOLDOWN", 1.5f, 0.3f, 3.0f, false},
                            {"RingSpeed", "RING SPEED", 0.5f, 0.1f, 2.0f, false},
                            {"FasterPrice", "FASTER PRICE", 100, 10, 300, true},
                            {"FasterGrowth", "FASTER GROWTH", 2.0f, 1.0f, 5.0f, false},
                            {"ShooterPrice", "SHOOTER PRICE", 1000, 100, 3000, true},
                            {"ShooterGrowth", "SHOOTER GROWTH", 3.0f, 1.0f, 5.0f, false},
                            {"BallPrice", "BALL PRICE", 1000, 100, 3000, true},
                            {"BallGrowth", "BALL GROWTH", 3.0f, 1.0f, 5.0f, false}};
    json prices = json::array();
    json factors = json::array();
    for (int i = 0; i < 8; ++i) {
        // Rows step down by 95 from -460, so the eighth is centred at -1125. A ninth would land at
        // -1220 and overlap the RESET ALL button at -1235, which would have to move down.
        const Id range =
            AddTunedRow(doc, ui, page, settings, tuned[i], -460.0f - 95.0f * static_cast<float>(i));
        if (i == 0) doc.SetField(settings, "cooldownField", C::Ref(range));
        if (i == 1) doc.SetField(settings, "ringSpeedField", C::Ref(range));
        // From index 2 on, even rows are prices and odd rows are growth factors. Rows 2, 4, 6 and
        // 3, 5, 7 thus give two arrays in the same order: faster, shooter, ball. Position 1 in
        // both belongs to the shooter.
        if (i >= 2) (i % 2 == 0 ? prices : factors).push_back(C::Ref(range));
    }
    doc.SetField(settings, "firstPriceFields", prices);
    doc.SetField(settings, "priceFactorFields", factors);
    ui.Button(page, "ResetTuningButton", Place::At(0.5f, 1, 0, -1235, 420, 80), palette::kOrange, "RESET ALL",
              One(C::Call(settings, "ResetProperties")), 40);
    // Added after the tuned rows because it opens over them, and after the drop-down and picker
    // because it needs their ids.
    AddLevelList(doc, ui, page, dropdown, pickerButton);
    doc.SetField(panel, "gameSettings", C::Ref(settings));
    return page;
}

// Only the DebugWindow component and a fixed caption are placed here; the page builds no view of
// the log entries itself.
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
    // Each pair holds a caption, which also prefixes the object names, and the EditorProfiler
    // field that receives the value's text component. {"FPS", "fpsText"} makes FPSCaption and
    // FPSValue and sets fpsText, so the second string must match the field's name exactly.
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
    // The loop index identifies the axis throughout: both buttons pass it as their argument, and
    // the offsets entry is appended at the same position. For Y, minus and plus send 1 and the
    // value text is in offsets[1]. Reordering the axes is fine only if all three stay together.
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
    // Set after the loop, since the list gathers the text ids created in it.
    doc.SetField(settings, "offsets", offsets);
    ui.Button(page, "SaveCameraButton", Place::At(0.5f, 1, 0, -1000, 420, 130), palette::kPurple, "SAVE",
              One(C::Call(settings, "SaveActiveCameraOffset")), 56);
    ui.Button(page, "RestoreCameraButton", Place::At(0.5f, 1, 0, -1160, 560, 120), palette::kOrange,
              "RESTORE DEFAULT", One(C::Call(settings, "RestoreDefaultOffset")), 48);
    return page;
}

}  // namespace

// The panel and the virtual camera must already exist, since only their ids are used here. The
// panel receives three references along the way: loginPage, gameSettings (set inside
// AddTuningPage) and homePage.
void AddEditorPages(ContentDocument& doc, UiBuilder& ui, Id root, Id panel, Id virtualCamera) {
    const Id card = ui.Image(root, "Card", Place::At(0.5f, 0.5f, 0, 0, 900, 1500), palette::kCard, "", 64);
    doc.SetField(panel, "loginPage", C::Ref(AddLoginPage(doc, ui, card)));

    // Shown after the login; the scene starts on the login page.
    const Id homeObject = ui.Rect(card, "HomePage", Place::Fill());
    doc.Set(homeObject, "active", false);
    const Id home = doc.Component(homeObject, "EditorHome");
    ui.Text(homeObject, "Title", Place::At(0.5f, 1, 0, -110, 780, 120), "TUNING", 90, kInk);
    const char* const tabs[4] = {"TUNING", "CAMERA", "PROFILER", "LOG"};
    json tabImages = json::array();
    for (int i = 0; i < 4; ++i) {
        // Subtracting 1.5 centres the four tabs: they land at -307.5, -102.5, 102.5 and 307.5,
        // with 10 units between them. Adding a fifth needs 2 instead of 1.5 and narrower tabs to
        // fit the 900-wide card.
        ui.Button(homeObject, std::string(tabs[i]) + "Tab",
                  Place::At(0.5f, 1, 205.0f * (static_cast<float>(i) - 1.5f), -230, 195, 110), palette::kBlue,
                  tabs[i], One(C::Call(home, "OnPageChange", i)), 38);
        tabImages.push_back(C::Ref(ui.lastImage()));
    }
    // The selected tab stands out in the panel's own purple; the others stay blue.
    doc.SetField(home, "tabs", tabImages);
    // The same blue the tab buttons were built with, so change both together.
    doc.SetField(home, "tabColor", palette::kBlue);
    doc.SetField(home, "selectedTabColor", palette::kPurple);
    const Id tuning = AddTuningPage(doc, ui, homeObject, panel);
    const Id camera = AddCameraPage(doc, ui, homeObject, virtualCamera);
    const Id profiler = AddProfilerPage(doc, ui, homeObject);
    const Id log = AddLogPage(doc, ui, homeObject);
    // The entries follow the order of the tabs, because a tab passes only its index to
    // OnPageChange: CAMERA sends 1 and the camera page is entry 1. A new tab needs its view at the
    // same position.
    doc.SetField(home, "views",
                 json::array({json{{"viewName", "Tuning"}, {"view", C::Ref(tuning)}},
                              json{{"viewName", "Camera"}, {"view", C::Ref(camera)}},
                              json{{"viewName", "Profiler"}, {"view", C::Ref(profiler)}},
                              json{{"viewName", "Log"}, {"view", C::Ref(log)}}}));
    doc.SetField(panel, "homePage", C::Ref(home));

    // Placed on the card and not on the home page, so it can be reached from the login page too.
    ui.Button(card, "EditorCloseButton", Place::At(0.5f, 0, 0, 120, 520, 150), palette::kPurple, "CLOSE",
              One(C::Call(panel, "CloseButtonTapped")));
}

}  // namespace contentgen
