// The Game scene: managers wired to the level channels, the camera, and the canvas with the
// HUD and the settings, level-succeeded, level-failed, tutorial and editor panels.
#include "EditorContent.h"
#include "GameContent.h"
#include "SceneLook.h"
#include "ShooterTemplates.h"
#include "UiBuilder.h"

#include <cmath>
#include <numbers>

namespace contentgen {
namespace {

// The rig looks down at the rings this steeply, degrees below the horizon.
constexpr float kRigPitch = 60.0f;
// Its distance from the origin: base + step × (rings cleared + 1), 8 units at a level's start.
constexpr float kRigBaseDistance = 5.0f;
constexpr float kRigDistancePerRing = 3.0f;
constexpr float kFieldOfView = 52.0f;
// Kept clear of bricks: down to below the purse, and up from the bottom to above the buttons.
constexpr float kHudTopUnits = 430.0f + 62.0f + 24.0f;
constexpr float kHudBottomUnits = 235.0f + 135.0f + 24.0f;

json RigPosition() {
    const float distance = kRigBaseDistance + kRigDistancePerRing;
    const float pitch = kRigPitch * std::numbers::pi_v<float> / 180.0f;
    return json::array({0.0f, distance * std::sin(pitch), -distance * std::cos(pitch)});
}

using palette::kCard;
using palette::kInk;
using palette::kShade;
using palette::kWhite;

json Calls(std::initializer_list<json> calls) {
    json list = json::array();
    for (const json& call : calls) list.push_back(call);
    return list;
}

/// A hidden full-screen panel object, dimming the game behind it when asked.
Id PanelRoot(ContentDocument& doc, UiBuilder& ui, Id canvas, const std::string& name, bool dim) {
    const Id id = dim ? ui.Image(canvas, name, Place::Fill(), kShade) : ui.Rect(canvas, name, Place::Fill());
    doc.Set(id, "active", false);
    return id;
}

/// A white rounded card in the middle of a panel, with a title.
Id Card(UiBuilder& ui, Id panel, const std::string& title, float height) {
    const Id card = ui.Image(panel, "Card", Place::At(0.5f, 0.5f, 0, 0, 860, height), kCard, "", 64);
    ui.Text(card, "Title", Place::At(0.5f, 1, 0, -120, 780, 140), title, 96, kInk);
    return card;
}

/// A round switch whose first child is the off mark drawn over it; returns the Image's id.
Id SwitchButton(ContentDocument& doc, UiBuilder& ui, Id parent, const std::string& name, float x,
                const std::string& icon, const std::string& caption, json onClick) {
    const Id button = ui.Image(parent, name, Place::At(0.5f, 0.5f, x, 60, 250, 250), palette::kBlue, "", 125);
    const Id image = ui.lastImage();
    doc.Component(button, "Button",
                  {{"onClick", std::move(onClick)}, {"targetGraphic", ContentDocument::Ref(image)}});
    // Off: the circle dims and a red bar strikes the icon through (the panel dims the icon too).
    const Id off =
        ui.Image(button, "OffMark", Place::At(0.5f, 0.5f, 0, 0, 250, 250), "#1C1233B3", "", 125, false);
    ui.Image(off, "Strike", Place::At(0.5f, 0.5f, 0, 0, 230, 230), palette::kRed, "strike", 0, false);
    doc.Set(off, "active", false);
    ui.Text(button, "Icon", Place::Fill(), icon, 84, kWhite);
    ui.Text(button, "Caption", Place::At(0.5f, 0, 0, -80, 380, 90), caption, 54, kInk);
    return image;
}

void AddManagers(ContentDocument& doc, Id& menuManager) {
    const Id managers = doc.Object("Managers");
    doc.Component(managers, "GameManager");
    doc.Component(managers, "LevelManager");
    menuManager = doc.Component(managers, "MenuManager");
    const Id inputManager = doc.Component(managers, "InputManager",
                                          {{"onFirstTouch", ContentDocument::Asset("Events/OnFirstTouch")}});
    const Id feedbackManager = doc.Component(managers, "FeedbackManager");
    doc.Component(managers, "PersistManager");
    doc.Component(managers, "AudioSource", {{"mixer", ContentDocument::Asset("Sounds/MainMixer")}});
    json sounds = json::array();
    for (const char* name : {"click", "ShootSound", "success", "fail"})
        sounds.push_back(
            json{{"name", name}, {"source", ContentDocument::Asset(std::string("Sounds/") + name)}});
    const Id soundManager = doc.Component(managers, "SoundManager", {{"sounds", sounds}});
    const Id analytics = doc.Component(managers, "AnalyticsManager");
    doc.Component(managers, "LanguageManager");
    const Id uiController = doc.Component(managers, "UIController");
    using C = ContentDocument;
    doc.ChannelListenerObject(
        managers, "OnLevelLoad",
        Calls({C::Call(menuManager, "OnLevelLoad"), C::Call(uiController, "OnLevelLoad"),
               C::Call(inputManager, "OnLevelLoad"), C::Call(analytics, "OnLevelLoad")}));
    doc.ChannelListenerObject(managers, "OnLevelStart", Calls({C::Call(menuManager, "OnLevelStart")}));
    doc.ChannelListenerObject(
        managers, "OnLevelSuccess",
        Calls({C::Call(menuManager, "OnLevelSuccess"), C::Call(feedbackManager, "OnLevelSuccess"),
               C::Call(analytics, "OnLevelSuccess"), C::Call(soundManager, "PlaySound", "success")}));
    doc.ChannelListenerObject(
        managers, "OnLevelFail",
        Calls({C::Call(menuManager, "OnLevelFail"), C::Call(feedbackManager, "OnLevelFail"),
               C::Call(analytics, "OnLevelFail"), C::Call(soundManager, "PlaySound", "fail")}));
}

/// The brick shooter's camera: the rig looks down at the origin and backs away along that line
/// for every cleared ring; the main camera takes the rig's pose through a virtual camera that
/// follows it exactly. Returns the rig's virtual camera.
Id AddCamera(ContentDocument& doc, Id& rigController) {
    // First in the scene, so the rig finds it as the main camera when it wakes. The brain moves
    // the mount; the camera sits on a child, so a shake of its local position shows on top of
    // what the brain sets and ends back at rest.
    const Id mount = doc.Object("Camera Mount");
    doc.Set(mount, "position", RigPosition());
    doc.Set(mount, "rotation", {kRigPitch, 0, 0});
    doc.Component(mount, "CameraBrain");
    const Id camera = doc.Object("Main Camera", mount);
    doc.Set(camera, "tag", "MainCamera");
    doc.Component(camera, "Camera",
                  {{"fieldOfView", kFieldOfView}, {"backgroundColor", look::kSky}, {"farClipPlane", 200.0}});

    const Id rig = doc.Object("CameraRig");
    doc.Set(rig, "position", RigPosition());
    doc.Set(rig, "rotation", {kRigPitch, 0, 0});
    rigController = doc.Component(rig, "CameraController",
                                  {{"crossCount", kRigBaseDistance},
                                   {"crossCountMultiplier", kRigDistancePerRing},
                                   {"fFollowSpeed", 5.0},
                                   // The HUD's clear bands: the purse's lower edge and the upgrade buttons'
                                   // top, each with a small gap, in the canvas's reference units.
                                   {"frameRings", true},
                                   {"hudTopUnits", kHudTopUnits},
                                   {"hudBottomUnits", kHudBottomUnits},
                                   {"sideUnits", 24.0}});
    // The rig's view as a virtual camera, so other cameras can take over and hand back. No
    // offset and no turn of its own: the main camera ends up exactly at the rig's pose.
    const Id view = doc.Object("Virtual Camera", rig);
    const Id virtualCamera = doc.Component(
        view, "VirtualCamera", {{"follow", ContentDocument::Ref(rig)}, {"followOffset", {0, 0, 0}}});
    doc.Component(view, "SavedCameraOffset");  // what the tuning editor saved for it
    return virtualCamera;
}

/// The purse at the top: a coin and the bare number.
void AddPurse(ContentDocument& doc, UiBuilder& ui, Id hud, Id panel) {
    const Id pill = ui.Image(hud, "Purse", Place::At(0.5f, 1, 0, -430, 400, 124), "#2D1F5ACC", "", 62, false);
    ui.Image(pill, "CoinIcon", Place::At(0, 0.5f, 72, 0, 104, 104), kWhite, "coin", 0, false);
    ui.Text(pill, "MoneyText", Place::At(0, 0.5f, 270, 0, 240, 110), "0", 76, palette::kGold, "MiddleLeft");
    doc.SetField(panel, "textMoney", ContentDocument::Ref(ui.lastComponent()));
}

struct UpgradeLook {
    const char* object;
    const char* title;
    const char* icon;
    const char* color;
    const char* handler;
    const char* buttonField;
    const char* captionField;
    const char* enabledField;
    const char* disabledField;
};

// Field names as the panel spells them.
constexpr UpgradeLook kUpgrades[] = {
    {"UpgradeOneButton", "FASTER", "star", palette::kOrange, "UgradeOne", "upgradeOneButton",
     "textUpgradeOne", "enabledImageUpgradeOne", "disabledImageUgradeOne"},
    {"UpgradeTwoButton", "SHOOTER", "tap", palette::kBlue, "UpgradeTwo", "upgradeTwoButton", "textUpgradeTwo",
     "enabledImageUpgradeTwo", "disabledImageUgradeTwo"},
    {"UpgradeThreeButton", "BALL", "circle", palette::kGreen, "UpgradeThree", "upgradeThreeButton",
     "textUpgradeThree", "enabledImageUpgradeThree", "disabledImageUgradeThree"},
};

/// The three upgrade buttons along the bottom: title, icon and price. A button that cannot be
/// bought greys out through its disabled tint (the sprite stays the chunky button).
void AddUpgradeButtons(ContentDocument& doc, UiBuilder& ui, Id hud, Id panel) {
    constexpr int kSparksPerButton = 12;
    using C = ContentDocument;
    json levels = json::array();
    json sparks = json::array();
    for (int i = 0; i < 3; ++i) {
        const UpgradeLook& u = kUpgrades[i];
        const Id object =
            ui.Image(hud, u.object, Place::At(0.5f, 0, 350.0f * static_cast<float>(i - 1), 235, 320, 270),
                     u.color, "button");
        const Id image = ui.lastImage();
        const Id button = doc.Component(object, "Button",
                                        {{"onClick", Calls({C::Call(panel, u.handler)})},
                                         {"targetGraphic", C::Ref(image)},
                                         {"disabledColor", "#9A9AA8FF"}});
        ui.Text(object, "Title", Place::At(0.5f, 1, 0, -52, 300, 70), u.title, 54, kWhite);
        ui.Image(object, "Icon", Place::At(0.5f, 0.5f, 0, 6, 92, 92), "#FFFFFFE6", u.icon, 0, false);
        const Id price =
            ui.Image(object, "PriceTag", Place::At(0.5f, 0, 0, 58, 250, 76), "#00000040", "", 38, false);
        ui.Text(price, "Price", Place::Fill(), "$0", 48, kWhite);
        doc.SetField(panel, u.buttonField, C::Ref(button));
        doc.SetField(panel, u.captionField, C::Ref(ui.lastComponent()));
        // The upgrade's level on a small tag at the top corner.
        const Id level =
            ui.Image(object, "LevelTag", Place::At(1, 1, -44, -2, 104, 50), "#2D1F5AD9", "", 25, false);
        ui.Text(level, "Level", Place::Fill(), "Lv 1", 36, palette::kGold);
        levels.push_back(C::Ref(ui.lastComponent()));
        // Sparks for a purchase, hidden at the button's middle until it buys; gold and white.
        for (int s = 0; s < kSparksPerButton; ++s) {
            const float size = s % 3 == 0 ? 44.0f : 30.0f;
            const Id spark = ui.Image(object, "Spark", Place::At(0.5f, 0.5f, 0, 0, size, size),
                                      s % 2 == 0 ? palette::kGold : "#FFFFFF", "", size * 0.5f, false);
            doc.Set(spark, "active", false);
            sparks.push_back(C::Ref(spark));
        }
        doc.SetField(panel, u.enabledField, "button");
        doc.SetField(panel, u.disabledField, "button");
    }
    doc.SetField(panel, "upgradeLevelTexts", levels);
    doc.SetField(panel, "purchaseSparks", sparks);
}

/// The buff chooser, hidden until a buff block breaks: three big picks over a dimmed field.
void AddBuffChooser(ContentDocument& doc, UiBuilder& ui, Id hud, Id panel) {
    using C = ContentDocument;
    const Id chooser = ui.Image(hud, "BuffChooser", Place::Fill(), kShade);
    doc.Set(chooser, "active", false);
    const Id card = ui.Image(chooser, "Card", Place::At(0.5f, 0.5f, 0, 0, 900, 1020), kCard, "", 64);
    ui.Text(card, "Title", Place::At(0.5f, 1, 0, -120, 820, 130), "PICK A BOOST!", 88, palette::kPurple);
    struct Pick {
        const char* object;
        const char* title;
        const char* color;
        const char* handler;
        const char* valueField;
    };
    const Pick picks[] = {
        {"IncomeBuffButton", "MORE COINS", palette::kGold, "BuffOne", "incomeMultiplierText"},
        {"ShooterBuffButton", "+1 SHOOTER", palette::kBlue, "BuffTwo", nullptr},
        {"SpeedBuffButton", "FAST BALLS", palette::kGreen, "BuffThree", "infinitySpeedText"}};
    for (int i = 0; i < 3; ++i) {
        const Pick& p = picks[i];
        const Id object = ui.Image(card, p.object,
                                   Place::At(0.5f, 1, 0, -330.0f - 250.0f * static_cast<float>(i), 760, 210),
                                   p.color, "button");
        const Id image = ui.lastImage();
        doc.Component(object, "Button",
                      {{"onClick", Calls({C::Call(panel, p.handler)})}, {"targetGraphic", C::Ref(image)}});
        if (p.valueField) {
            ui.Text(object, "Caption", Place::At(0.5f, 0.5f, -80, 0, 520, 120), p.title, 64, kWhite);
            const Id badge =
                ui.Image(object, "Badge", Place::At(1, 0.5f, -110, 0, 160, 120), "#FFFFFF40", "", 60, false);
            ui.Text(badge, "Value", Place::Fill(), "x2", 68, kWhite);
            doc.SetField(panel, p.valueField, C::Ref(ui.lastComponent()));
        } else {
            ui.Text(object, "Caption", Place::Fill(), p.title, 64, kWhite);
        }
    }
    doc.SetField(panel, "buffObject", C::Ref(chooser));
    for (const char* channel : {"BuffOneEvent", "BuffTwoEvent", "BuffThreeEvent"})
        doc.SetField(panel, channel, C::Asset(std::string("Events/") + channel));
    doc.ChannelListenerObject(hud, "BuffTwoEvent", Calls({C::Call(panel, "OnBuffTwoIsTriggered")}));
}

/// The first-run tutorial over the turret: a pulsing hand and tap markers lighting in turn. The
/// panel moves the pointer frame to the turret's place on screen.
void AddTurretTutorial(ContentDocument& doc, UiBuilder& ui, Id hud, Id panel) {
    using C = ContentDocument;
    const Id overlay = ui.Rect(hud, "Tutorial", Place::Fill());
    doc.Set(overlay, "active", false);
    const Id pointer = ui.Rect(overlay, "Pointer", Place::At(0, 0, 540, 960, 420, 420));
    json markers = json::array();
    const float at[][2] = {{-130, 40}, {0, 110}, {130, 40}};
    for (int i = 0; i < 3; ++i) {
        ui.Image(pointer, "TapMarker" + std::to_string(i + 1),
                 Place::At(0.5f, 0.5f, at[i][0], at[i][1], 110, 110), "#B8FFC4", "tap", 0, false);
        markers.push_back(C::Ref(ui.lastImage()));
    }
    const Id hand =
        ui.Image(pointer, "Hand", Place::At(0.5f, 0.5f, 40, -90, 220, 220), kWhite, "hand", 0, false);
    doc.SetField(panel, "tutorialObject", C::Ref(overlay));
    doc.SetField(panel, "tutorialObjectRect", C::Ref(pointer));
    doc.SetField(panel, "listOfClickImages", markers);
    doc.SetField(panel, "handTransform", C::Ref(hand));
    doc.SetField(panel, "whiteClick", "tap");
    doc.SetField(panel, "greenClick", "circle");
    doc.SetField(panel, "colorBetweenChangeTime", 0.3);
    doc.SetField(panel, "zoomInZoomOutHand", 0.8);
    doc.SetField(panel, "zoomInZoomOutText", 0.6);
}

Id AddHud(ContentDocument& doc, UiBuilder& ui, Id canvas) {
    using C = ContentDocument;
    const Id hud = ui.Rect(canvas, "GamePanel", Place::Fill());
    doc.Set(hud, "active", false);
    const Id panel = doc.Component(hud, "GamePanel");

    const Id pill = ui.Image(hud, "LevelCaption", Place::At(0, 1, 250, -130, 400, 136), kCard, "", 68);
    ui.Text(pill, "LevelText", Place::Fill(), "LEVEL 1", 66, palette::kPurple);
    doc.SetField(panel, "levelIndexText", C::Ref(ui.lastComponent()));

    const Id settings = ui.Button(hud, "SettingsButton", Place::At(1, 1, -130, -130, 156, 156),
                                  palette::kPurple, "", Calls({C::Call(panel, "SettingsButtonTapped")}));
    doc.SetField(panel, "settingsButton", C::Ref(ui.lastComponent()));
    ui.Image(settings, "Gear", Place::At(0.5f, 0.5f, 0, 0, 110, 110), kWhite, "gear", 0, false);

    // The level indicator: this level's number, the track, the next level's number.
    const Id bar = ui.Rect(hud, "LevelProgressBar", Place::At(0.5f, 1, 0, -300, 780, 96));
    const Id progress = doc.Component(bar, "LevelProgressBar");
    doc.SetField(panel, "levelProgressBar", C::Ref(progress));
    const Id current =
        ui.Image(bar, "CurrentLevel", Place::At(0, 0.5f, 48, 0, 96, 96), palette::kGreen, "", 48, false);
    ui.Text(current, "Number", Place::Fill(), "1", 54, kWhite);
    doc.SetField(progress, "currentLevelIndexText", C::Ref(ui.lastComponent()));
    const Id next = ui.Image(bar, "NextLevel", Place::At(1, 0.5f, -48, 0, 96, 96), kCard, "", 48, false);
    ui.Text(next, "Number", Place::Fill(), "2", 54, palette::kPurple);
    doc.SetField(progress, "nextLevelIndexText", C::Ref(ui.lastComponent()));
    const Id track =
        ui.Image(bar, "Track", Place::At(0.5f, 0.5f, 0, 0, 540, 40), palette::kTrack, "", 20, false);
    const Id fill = ui.Image(track, "Fill", Place::Fill(), palette::kGreen, "", 20, false);
    const Id slider = doc.Component(track, "Slider",
                                    {{"fillRect", C::Ref(fill)}, {"interactable", false}, {"value", 0.06}});
    doc.SetField(progress, "slider", C::Ref(slider));

    // Held by the tuning editor; invisible but hit-testable in the top middle.
    const Id editor = ui.Image(hud, "EditorButton", Place::At(0.5f, 1, 0, -70, 260, 140), "#FFFFFF00");
    doc.Component(editor, "EditorButton",
                  {{"seconds", 1.0}, {"onPressedOverSeconds", C::Asset("Events/OnEditorButtonHeld")}});
    // A control, so a press on it is a press on the UI (it selects it) and does not start the level.
    doc.Component(editor, "Button", {{"transition", "None"}});
    doc.ChannelListenerObject(hud, "OnEditorButtonHeld", Calls({C::Call(panel, "EditorButtonTapped")}));
    doc.SetField(panel, "editorButton", C::Ref(editor));

    AddPurse(doc, ui, hud, panel);
    AddCollectibleCounter(doc, ui, hud, panel);
    // Boost feedback: a toast naming the pick under the purse, and the income boost's timer
    // beside the purse while it lasts.
    const Id toast =
        ui.Image(hud, "BoostToast", Place::At(0.5f, 1, 0, -590, 720, 110), palette::kPurple, "", 55, false);
    doc.Set(toast, "active", false);
    ui.Text(toast, "Name", Place::Fill(), "BOOST", 60, kWhite);
    doc.SetField(panel, "boostToastText", C::Ref(ui.lastComponent()));
    const Id timer =
        ui.Image(hud, "BoostTimer", Place::At(0.5f, 1, 330, -430, 220, 96), palette::kGold, "", 48, false);
    doc.Set(timer, "active", false);
    ui.Text(timer, "Time", Place::Fill(), "x2 10s", 48, kInk);
    doc.SetField(panel, "boostTimerText", C::Ref(ui.lastComponent()));
    AddUpgradeButtons(doc, ui, hud, panel);
    AddTurretTutorial(doc, ui, hud, panel);
    // Last, so it draws over the rest of the HUD.
    AddBuffChooser(doc, ui, hud, panel);

    const Id badge =
        ui.Image(hud, "DeviceTest", Place::At(0, 0, 120, 60, 180, 64), palette::kRed, "", 32, false);
    ui.Text(badge, "Caption", Place::Fill(), "TEST", 40, kWhite);
    doc.Set(badge, "active", false);
    doc.SetField(panel, "deviceTest", C::Ref(badge));
    return panel;
}

Id AddSettingsPanel(ContentDocument& doc, UiBuilder& ui, Id canvas) {
    using C = ContentDocument;
    const Id root = PanelRoot(doc, ui, canvas, "SettingsPanel", true);
    const Id panel = doc.Component(root, "SettingsPanel");
    const Id card = Card(ui, root, "SETTINGS", 1060);
    const Id animator = doc.Component(
        card, "Animator",
        {{"clips",
          Calls(
              {json{
                   {"trigger", "Open"}, {"duration", 0.3}, {"scaleFrom", {0.6, 0.6, 1}}, {"overshoot", true}},
               json{{"trigger", "Close"},
                    {"duration", 0.18},
                    {"scaleTo", {0.6, 0.6, 1}},
                    {"onFinished", Calls({C::Call(panel, "IsFinishAnimation")})}}})}});
    doc.SetField(panel, "animator", C::Ref(animator));
    doc.SetField(panel, "soundButtonImage",
                 C::Ref(SwitchButton(doc, ui, card, "SoundButton", -170, "SFX", "SOUND",
                                     Calls({C::Call(panel, "SoundButtonTapped")}))));
    doc.SetField(panel, "hapticButtonImage",
                 C::Ref(SwitchButton(doc, ui, card, "HapticButton", 170, "VIB", "VIBRATION",
                                     Calls({C::Call(panel, "HapticButtonTapped")}))));
    ui.Button(card, "CloseButton", Place::At(0.5f, 0, 0, 230, 520, 150), palette::kGreen, "CLOSE",
              Calls({C::Call(panel, "CloseButtonTapped")}));
    // Small and out of the way: it wipes every saved value and starts over.
    ui.Button(card, "ResetButton", Place::At(0.5f, 0, 0, 85, 300, 84), palette::kRed, "RESET GAME",
              Calls({C::Call(panel, "ResetButtonTapped")}), 38);
    // The reset asks first, over the whole settings panel.
    const Id question = ui.Image(root, "ResetConfirm", Place::Fill(), kShade);
    doc.Set(question, "active", false);
    const Id box = ui.Image(question, "Card", Place::At(0.5f, 0.5f, 0, 0, 820, 560), kCard, "", 64);
    ui.Text(box, "Question", Place::At(0.5f, 1, 0, -150, 740, 180), "Reset all progress?", 76, kInk);
    ui.Button(box, "ResetCancelButton", Place::At(0.5f, 0, -195, 130, 330, 140), palette::kBlue, "Cancel",
              Calls({C::Call(panel, "ResetCancelButtonTapped")}), 60);
    ui.Button(box, "ResetConfirmButton", Place::At(0.5f, 0, 195, 130, 330, 140), palette::kRed, "Reset",
              Calls({C::Call(panel, "ResetConfirmButtonTapped")}), 60);
    doc.SetField(panel, "resetConfirm", C::Ref(question));
    return panel;
}

Id AddSucceededPanel(ContentDocument& doc, UiBuilder& ui, Id canvas) {
    using C = ContentDocument;
    const Id root = PanelRoot(doc, ui, canvas, "LevelSucceededPanel", true);
    const Id panel = doc.Component(root, "LevelSucceededPanel");
    const Id card = Card(ui, root, "GREAT!", 920);
    json stars = json::array();
    for (int i : {-1, 0, 1}) {
        const Id star = ui.Image(card, "Star",
                                 Place::At(0.5f, 0.5f, 200.0f * i, 150.0f - (i == 0 ? -30.0f : 0.0f),
                                           i == 0 ? 210 : 170, i == 0 ? 210 : 170),
                                 palette::kGold, "star", 0, false);
        stars.push_back(C::Ref(star));
    }
    doc.SetField(panel, "stars", stars);
    ui.Text(card, "LevelText", Place::At(0.5f, 0.5f, 0, -10, 760, 80), "LEVEL COMPLETE", 54, kInk);
    doc.SetField(panel, "levelText", C::Ref(ui.lastComponent()));
    const Id reward =
        ui.Image(card, "Reward", Place::At(0.5f, 0.5f, 0, -125, 420, 110), "#FFF4D6", "", 55, false);
    ui.Image(reward, "Coin", Place::At(0, 0.5f, 62, 0, 76, 76), palette::kGold, "", 38, false);
    ui.Text(reward, "Amount", Place::At(0.5f, 0.5f, 30, 0, 300, 100), "$0", 72, palette::kOrange);
    doc.SetField(panel, "rewardText", C::Ref(ui.lastComponent()));
    const Id next = ui.Button(card, "NextButton", Place::At(0.5f, 0, 0, 130, 560, 160), palette::kGreen,
                              "NEXT", Calls({C::Call(panel, "NextButtonTapped")}), 76);
    doc.SetField(panel, "nextButton", C::Ref(next));
    // Confetti over the card, from above it; the panel lets it fall once. It takes no touches.
    const char* const colors[] = {palette::kGold, palette::kGreen,  palette::kBlue,
                                  palette::kRed,  palette::kPurple, palette::kOrange};
    json confetti = json::array();
    constexpr int kPieces = 30;
    for (int i = 0; i < kPieces; ++i) {
        const float x = -500.0f + 1000.0f * static_cast<float>(i) / (kPieces - 1) + (i % 3 - 1) * 18.0f;
        const float y = 520.0f + static_cast<float>((i * 37) % 5) * 70.0f;
        const bool strip = i % 2 == 0;
        const Id piece =
            ui.Image(root, "Confetti", Place::At(0.5f, 0.5f, x, y, strip ? 22 : 30, strip ? 48 : 30),
                     colors[i % 6], "", strip ? 4 : 15, false);
        confetti.push_back(C::Ref(piece));
    }
    doc.SetField(panel, "confetti", confetti);
    return panel;
}

Id AddFailedPanel(ContentDocument& doc, UiBuilder& ui, Id canvas) {
    using C = ContentDocument;
    const Id root = PanelRoot(doc, ui, canvas, "LevelFailedPanel", true);
    const Id panel = doc.Component(root, "LevelFailedPanel");
    const Id card = Card(ui, root, "OH NO!", 760);
    ui.Text(card, "LevelText", Place::At(0.5f, 0.5f, 0, 20, 760, 90), "LEVEL FAILED", 60, kInk);
    doc.SetField(panel, "levelText", C::Ref(ui.lastComponent()));
    ui.Button(card, "TryAgainButton", Place::At(0.5f, 0, 0, 130, 560, 160), palette::kOrange, "TRY AGAIN",
              Calls({C::Call(panel, "TryAgainButtonTapped")}), 72);
    return panel;
}

Id AddTutorialPanel(ContentDocument& doc, UiBuilder& ui, Id canvas) {
    const Id root = PanelRoot(doc, ui, canvas, "TutorialPanel", false);
    const Id panel = doc.Component(root, "TutorialPanel");
    // The HUD's hand points at the turret; this only says what to do.
    ui.Text(root, "Caption", Place::At(0.5f, 0, 0, 470, 900, 140), "TAP TO PLAY", 100, palette::kPurple);
    return panel;
}

Id AddEditorPanel(ContentDocument& doc, UiBuilder& ui, Id canvas, Id virtualCamera) {
    const Id root = PanelRoot(doc, ui, canvas, "EditorPanel", true);
    const Id panel = doc.Component(root, "EditorPanel");
    AddEditorPages(doc, ui, root, panel, virtualCamera);
    return panel;
}

}  // namespace

Id BuildSucceededPanel(ContentDocument& doc, UiBuilder& ui, Id canvas) {
    return AddSucceededPanel(doc, ui, canvas);
}

Id BuildFailedPanel(ContentDocument& doc, UiBuilder& ui, Id canvas) {
    return AddFailedPanel(doc, ui, canvas);
}

void AddGameScene(ContentFiles& files) {
    using C = ContentDocument;
    ContentDocument doc;
    UiBuilder ui(doc);
    Id menuManager = 0;
    AddManagers(doc, menuManager);
    Id rigController = 0;
    const Id virtualCamera = AddCamera(doc, rigController);
    AddBallPool(doc);  // the splash's, when the game came through it
    const Id events = doc.Object("EventSystem");
    doc.Component(events, "UiEventDispatcher");
    const Id canvas = doc.Object("Canvas");
    doc.Component(canvas, "RectTransform");
    doc.Component(canvas, "Canvas", {{"referenceResolution", {1080, 1920}}});
    doc.Component(canvas, "CanvasFit");
    doc.SetField(rigController, "hudCanvas", C::Ref(canvas));
    // Panels later in the list draw on top. The "tap to play" hint goes under the HUD: a
    // returning player's turret fires before the first touch, and a buff chooser opened then
    // must not have the hint across it.
    doc.SetField(menuManager, "tutorialPanel", C::Ref(AddTutorialPanel(doc, ui, canvas)));
    const Id gamePanel = AddHud(doc, ui, canvas);
    doc.SetField(menuManager, "gamePanel", C::Ref(gamePanel));
    doc.SetField(menuManager, "levelSucceededPanel", C::Ref(AddSucceededPanel(doc, ui, canvas)));
    doc.SetField(menuManager, "levelFailedPanel", C::Ref(AddFailedPanel(doc, ui, canvas)));
    doc.SetField(menuManager, "settingsPanel", C::Ref(AddSettingsPanel(doc, ui, canvas)));
    doc.SetField(menuManager, "editorPanel", C::Ref(AddEditorPanel(doc, ui, canvas, virtualCamera)));
    files["Scenes/Game.json"] = Format(doc.ToJson());
}

}  // namespace contentgen
