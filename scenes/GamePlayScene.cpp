/*
 * Builds the gameplay scene in one pass: sound, sky and sun, a switched-off gameplay group with
 * the cart, HUD, end panels and levels, then the opening story beside that group. The builders
 * pass their results on through one Layout, so their order matters: the cart yields the riders
 * that each level lists, the HUD yields the timer text, slider and error label, and the levels
 * yield the courses that the speed control and the cart need. SelectionValues picks the mode whose
 * levels are laid out and the level that gets the cart. If that level cannot be built, the rest of
 * the scene still is, and a message is shown on the HUD.
 */
#include "scenes/GamePlayScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterials.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "play/ArrowPointer.h"
#include "play/BackOrPause.h"
#include "play/BaseUI.h"
#include "play/CartGameHooks.h"
#include "play/CharacterBehaviour.h"
#include "play/CourseRuler.h"
#include "play/GameOverUI.h"
#include "play/GameSounds.h"
#include "play/Level.h"
#include "play/LevelBuilder.h"
#include "play/LevelCompleteUI.h"
#include "play/LevelManager.h"
#include "play/PlayerController.h"
#include "play/ScreenFaderSB.h"
#include "play/SoundController.h"
#include "play/SpeedSliderKeys.h"
#include "play/Task_1.h"
#include "play/UIManager.h"
#include "progress/SelectionValues.h"
#include "ride/SpeedControl.h"
#include "ride/Track.h"
#include "ride/TrackCart.h"
#include "ride/TrackCartSound.h"
#include "scenes/CartLooks.h"
#include "scenes/GamePlayLooks.h"
#include "scenes/LevelLibrary.h"
#include "scenes/LuckyLevelPanel.h"
#include "scenes/SceneAudio.h"
#include "scenes/UiBuilding.h"

namespace {

using engine::GameObject;
using engine::Ref;
using uibuild::Place;
using Velocor::Track::SpeedControl;
using Velocor::Track::TrackCart;

// Ties level numbers to modes: mode m covers levels (m - 1) * 10 + 1 to m * 10. It also sizes the
// speed control's course list, so both change together.
constexpr int kLevelsPerMode = 10;
// The long side, 1.6, is on z, the axis along which the cart's camera sits behind it.
constexpr glm::vec3 kCartSize{1.0f, 0.6f, 1.6f};
constexpr float kCartMass = 1.0f;
// Counts both the seated riders and the walkers of each level's opening, so the two groups match
// in number.
constexpr int kRidersInCart = 2;
// The level-complete panel's bonuses for the stars and the rings of a ride.
constexpr int kStarBonus = 50;
constexpr int kRingBonus = 20;

constexpr glm::vec4 kPanelBackdrop{0.0f, 0.0f, 0.0f, 0.6f};
constexpr glm::vec4 kExcitedColor{1.0f, 0.75f, 0.1f, 1.0f};
constexpr glm::vec4 kFearColor{0.55f, 0.2f, 0.85f, 1.0f};

// Gives names in the form of list entries: Indexed("LevelList", 3) yields "LevelList[3]".
std::string Indexed(const char* field, std::size_t i) { return std::string(field) + "[" + std::to_string(i) + "]"; }

// What the gameplay group's parts hand each other while the scene is laid out.
struct Layout {
    // The raw pointers here own nothing and start null. BuildCart sets cart and riders, BuildHud
    // sets the other pointers, and a builder that dereferences one must run after the builder that
    // sets it.
    UIManager* hud = nullptr;
    engine::Slider* speedSlider = nullptr;  // the played level's, in the ride controls
    engine::Text* timeText = nullptr;
    engine::Text* levelError = nullptr;
    GameObject* cart = nullptr;
    std::vector<Ref<GameObject>> riders;
    // Entry i is level i + 1 of the mode. Levels that failed to build keep their entry with its
    // error text, so the positions stay aligned with SelectedLevel.
    std::vector<BuiltLevel> modeLevels;  // the ten levels of the chosen mode, in order
};

// The new panel is stored through field, a reference to the HUD's own member, so the caller's
// close action and the HUD deal with the same object.
void AddTip(engine::Transform& canvas, const char* name, const char* text, const char* operation,
            std::function<void()> close, Ref<GameObject>& field) {
    GameObject& tip = uibuild::Panel(canvas, name, false);
    uibuild::Label(tip.transform(), "Text", text, {{0.5f, 0.75f}, {900, 80}}, 30);
    uibuild::Button(tip.transform(), "Close", "OK", {{0.5f, 0.62f}, {160, 60}}, operation, std::move(close));
    field = tip;
}

// Lays out the HUD and fills the Layout's hud, slider, timer and error label. The button actions
// capture the UIManager component itself by reference, not the Layout, so they do not depend on
// that short-lived struct.
void BuildHud(GameObject& canvas, Layout& layout) {
    engine::Transform& root = canvas.transform();
    UIManager& hud = canvas.AddComponent<UIManager>();
    layout.hud = &hud;
    hud.canvas = canvas;

    // Kept in the Layout rather than on the HUD because BuildLevels hands this one label to every
    // level as its TimeText.
    layout.timeText = &uibuild::Label(root, "TimeText", "", {{0.92f, 0.93f}, {160, 60}}, 40);
    hud.StartTimer = uibuild::Label(root, "StartTimer", "", {{0.5f, 0.6f}, {300, 160}}, 120);
    hud.Score = uibuild::Label(root, "Score", "", {{0.08f, 0.93f}, {160, 60}});
    hud.StatepanelExcited = uibuild::Picture(root, "StatepanelExcited", {{0.2f, 0.93f}, {240, 24}}, kExcitedColor);
    hud.StatepanelFear = uibuild::Picture(root, "StatepanelFear", {{0.2f, 0.88f}, {240, 24}}, kFearColor);
    // A bar shows its amount through its x scale, so zero width makes both start empty while the
    // height stays ready.
    for (engine::Image* bar : {hud.StatepanelExcited.get(), hud.StatepanelFear.get()})
        bar->transform().setLocalScale({0.0f, 1.0f, 1.0f});
    // The field holds the label's game object, not its Text, because the whole object is switched
    // on and off.
    hud.Scoree = uibuild::Label(root, "Scoree", "+10", {{0.5f, 0.8f}, {200, 80}}, 48).gameObject();
    hud.Scoree_negitive = uibuild::Label(root, "Scoree_negitive", "-10", {{0.5f, 0.8f}, {200, 80}}, 48).gameObject();
    hud.Scoree->SetActive(false);
    hud.Scoree_negitive->SetActive(false);

    GameObject& controls = uibuild::Panel(root, "BtnsPanel", true);
    hud.BtnsPanel = controls;
    // The range 0 to 20 is a starting value: BuildSpeedControl replaces it with the range of the
    // played level's own slider when that level was built.
    layout.speedSlider = &uibuild::Slider(controls.transform(), "speedSlider", {{0.5f, 0.08f}, {700, 50}}, 0, 20);
    uibuild::Button(controls.transform(), "PauseBtn", "II", {{0.95f, 0.08f}, {80, 80}},
                    "UIManager.BtnPressed(PauseBtn)", [&hud] { hud.BtnPressed("PauseBtn"); });
    canvas.AddComponent<SpeedSliderKeys>().slider = *layout.speedSlider;
    canvas.AddComponent<BackOrPause>().hud = hud;

    AddTip(root, "Tip1", "Drag the slider to set the speed: fast through the bright zones, slow at the end.",
           "UIManager.Tip_1()", [&hud] { hud.Tip_1(); }, hud.Tip1);
    AddTip(root, "Tip2", "Careful: riding very fast through the dark zones frightens the riders.",
           "UIManager.Tip_2()", [&hud] { hud.Tip_2(); }, hud.Tip2);
    hud.Tip3 = uibuild::Panel(root, "Tip3", false);
    hud.Tip4 = uibuild::Panel(root, "Tip4", false);

    GameObject& controlsPanel = uibuild::Panel(root, "vehicleContrlsPanel", false, kPanelBackdrop);
    hud.vehicleContrlsPanel = controlsPanel;
    uibuild::Label(controlsPanel.transform(), "Title", "Choose your controls", {{0.5f, 0.75f}, {700, 80}}, 40);
    float x = 0.3f;
    for (const char* control : {"Buttons", "Tilt", "Steering"}) {
        // A copy as std::string, captured by value below, gives each button its own name after the
        // loop has moved on. The three buttons stand at x = 0.3, 0.5 and 0.7.
        const std::string name = control;
        uibuild::Button(controlsPanel.transform(), name, name, {{x, 0.5f}, {220, 70}},
                        "UIManager.ControlSelectionBtnClicked(" + name + ")",
                        [&hud, name] { hud.ControlSelectionBtnClicked(name); });
        x += 0.2f;
    }
    // Stays hidden unless PutCartOnCourse finds that the chosen level cannot be played and writes
    // the reason here.
    layout.levelError = &uibuild::Label(root, "levelError", "", {{0.5f, 0.5f}, {1200, 200}}, 26);
    layout.levelError->gameObject().SetActive(false);
}

// The buttons every end panel offers, bound to its own BaseUI.
void AddPanelButtons(BaseUI& panel, std::vector<std::pair<const char*, const char*>> buttons) {
    // Centres a row with a step of 0.24: four buttons start at 0.5 - 0.36 = 0.14 and end at 0.86,
    // two stand at 0.38 and 0.62. The list must hold at least one button, as size() is unsigned
    // and size() - 1 would wrap round on an empty one.
    float x = 0.5f - 0.12f * static_cast<float>(buttons.size() - 1);
    for (const auto& [name, caption] : buttons) {
        const std::string button = name;
        // Stays empty for a name that none of the branches below knows, so a new kind of button
        // needs its own branch here as well as its entry in the caller's list.
        std::function<void()> call;
        std::string operation = "BaseUI." + button + "()";
        if (button == "Replay") call = [&panel] { panel.Replay(); };
        if (button == "Home") call = [&panel] { panel.Home(); };
        if (button == "Resume") call = [&panel] { panel.Resume(); };
        if (button == "VehicleSettingsClicked") call = [&panel] { panel.VehicleSettingsClicked(); };
        if (button == "NextPressed") {
            // The cast is unchecked and holds only for a panel that really is a LevelCompleteUI.
            // Of the callers, just the level-complete panel lists NextPressed; adding it to the
            // pause or game-over list would be undefined behaviour.
            auto& complete = static_cast<LevelCompleteUI&>(panel);
            call = [&complete] { complete.NextPressed(); };
            operation = "LevelCompleteUI.NextPressed()";
        }
        uibuild::Button(panel.transform(), button, caption, {{x, 0.3f}, {200, 70}}, operation, std::move(call));
        x += 0.24f;
    }
}

// Makes the pause, game-over and level-complete panels and registers each with the HUD. Needs the
// UIManager from BuildHud.
void BuildEndPanels(GameObject& canvas, UIManager& hud) {
    engine::Transform& root = canvas.transform();
    GameObject& loading = uibuild::Panel(root, "loadingScreen", false, {0, 0, 0, 1});
    uibuild::Label(loading.transform(), "Text", "Loading...", {{0.5f, 0.5f}, {400, 80}}, 40);

    GameObject& pauseObject = uibuild::Panel(root, "pausePanel", false, kPanelBackdrop);
    BaseUI& pause = pauseObject.AddComponent<BaseUI>();
    uibuild::Label(pauseObject.transform(), "Title", "Paused", {{0.5f, 0.7f}, {400, 100}}, 60);
    AddPanelButtons(pause, {{"Resume", "Resume"}, {"Replay", "Replay"}, {"Home", "Home"},
                            {"VehicleSettingsClicked", "Controls"}});
    hud.pausePanel = pauseObject;

    GameObject& overObject = uibuild::Panel(root, "gameOverPanel", false, kPanelBackdrop);
    GameOverUI& over = overObject.AddComponent<GameOverUI>();
    uibuild::Label(overObject.transform(), "Title", "Game over", {{0.5f, 0.7f}, {500, 100}}, 60);
    AddPanelButtons(over, {{"Replay", "Replay"}, {"Home", "Home"}});
    hud.gameOverPanel = overObject;

    GameObject& clearObject = uibuild::Panel(root, "levelClearPanel", false, kPanelBackdrop);
    LevelCompleteUI& clear = clearObject.AddComponent<LevelCompleteUI>();
    clear.starBonus = kStarBonus;
    clear.ringBonus = kRingBonus;
    uibuild::Label(clearObject.transform(), "Title", "Level complete", {{0.5f, 0.82f}, {600, 100}}, 60);
    // Pairs each label's object name with the member that receives it, so one loop can make all
    // the rows. A new result row needs a LevelCompleteUI field and an entry here.
    const std::pair<const char*, Ref<engine::Text> LevelCompleteUI::*> labels[] = {
        {"levelBonus_lbl", &LevelCompleteUI::levelBonus_lbl}, {"starCollectBonus_lbl", &LevelCompleteUI::starCollectBonus_lbl},
        {"ringBonus_lbl", &LevelCompleteUI::ringBonus_lbl},   {"Excitement_lbl", &LevelCompleteUI::Excitement_lbl},
        {"Fear_lbl", &LevelCompleteUI::Fear_lbl},             {"totalBonus_lbl", &LevelCompleteUI::totalBonus_lbl}};
    // Six rows, 0.06 apart, run from 0.7 down to 0.4, just above the buttons at 0.3. More rows
    // would close in on the buttons.
    float y = 0.7f;
    for (const auto& [name, field] : labels) {
        clear.*field = uibuild::Label(clearObject.transform(), name, "", {{0.6f, y}, {200, 44}}, 32);
        uibuild::Label(clearObject.transform(), std::string(name) + " caption", name, {{0.4f, y}, {300, 44}}, 28);
        y -= 0.06f;
    }
    AddPanelButtons(clear, {{"NextPressed", "Next"}, {"Replay", "Replay"}, {"Home", "Home"}});
    BuildLuckyLevelPanel(clearObject.transform(), {640.0f, 90.0f}, true);
    hud.levelClearPanel = clearObject;

    // The three panels share one loading screen and one HUD. The casts to BaseUI* are needed
    // because a braced list in a range-for must have a single element type.
    for (BaseUI* panel : {&pause, static_cast<BaseUI*>(&over), static_cast<BaseUI*>(&clear)}) {
        panel->loadingScreen = loading;
        panel->uiManager = hud;
    }
}

// The opening shot of a level and the figures walking to the cart, switched off when the
// riders take their seats.
void AddOpening(Level& level) {
    GameObject& camera = GameObject::Create("Camera", &level.transform());
    camera.AddComponent<engine::Camera>();
    camera.transform().setLocalPosition({8.0f, 6.0f, -8.0f});
    camera.transform().setLocalRotation(engine::math::Euler({20.0f, -45.0f, 0.0f}));
    level.Camera = camera;
    GameObject& walkers = GameObject::Create("WaypointMen", &level.transform());
    // Plain named objects, one for each seat in the cart; their figures are not made here.
    for (int i = 0; i < kRidersInCart; ++i) GameObject::Create(Indexed("walker", static_cast<std::size_t>(i)), &walkers.transform());
    level.WaypointMen = walkers;
}

// Every level of the game under the level manager; only those of the chosen mode are
// laid out in full, as only they can be played in this scene.
LevelManager& BuildLevels(engine::Transform& group, const LevelLibrary& library, Layout& layout) {
    GameObject& managerObject = GameObject::Create("LevelManager", &group);
    LevelManager& manager = managerObject.AddComponent<LevelManager>();
    manager.skybox = {engine::MakeDaySky(), engine::MakeSunsetSky()};
    const int mode = SelectionValues::SelectedMissionMode;
    // Mode 2 gives 1 * 10 + 1 = 11, so levels 11 to 20 are laid out. A mode outside 1 to 3 falls
    // back to the first mode, levels 1 to 10.
    const int firstOfMode = (mode >= 1 && mode <= 3 ? mode - 1 : 0) * kLevelsPerMode + 1;
    for (int levelNo = 1; levelNo <= LevelLibrary::kLevelCount; ++levelNo) {
        const std::string name = Indexed("LevelList", static_cast<std::size_t>(levelNo - 1));
        const LevelLoadResult& file = library.Level(levelNo);
        const bool ofMode = levelNo >= firstOfMode && levelNo < firstOfMode + kLevelsPerMode;
        BuiltLevel built;
        if (ofMode && file.ok()) built = BuildLevel(*file.level, levelNo, &managerObject.transform());
        // Levels of other modes, and those whose file or layout failed, get an empty switched-off
        // object instead. That keeps LevelList complete, with level n at index n - 1. For a level
        // of the chosen mode the error is kept too, from the file if it did not load, else from
        // the builder, so that PutCartOnCourse can show it.
        if (!ofMode || !built.ok()) {
            built.root = &GameObject::Create(name, &managerObject.transform());
            built.root->SetActive(false);
            if (ofMode) built.error = file.ok() ? built.error : file.error;
        }
        built.root->setName(name);
        Level& level = built.root->AddComponent<Level>();
        if (file.ok()) level.time = file.level->time;
        level.TimeText = layout.timeText;
        // The riders must already exist here, which is why BuildCart runs before BuildLevels.
        // Every level lists the same figures, as there is one cart.
        level.Men_InCart = layout.riders;
        AddOpening(level);
        manager.LevelList.emplace_back(*built.root);
        // Failed levels are pushed as well, to keep the index in step with the level number. The
        // move comes last because built.root is still read just above.
        if (ofMode) layout.modeLevels.push_back(std::move(built));
    }
    return manager;
}

// Gives each playable level of the mode its course, made of the first track piece and a slider.
// Needs the levels from BuildLevels and the HUD's slider from BuildHud.
void BuildSpeedControl(engine::Transform& group, Layout& layout) {
    SpeedControl& control = GameObject::Create("SpeedControl", &group).AddComponent<SpeedControl>();
    // Sized for the full mode up front, so a level skipped below leaves a default course in its
    // place and later levels keep their index. modeLevels never holds more than kLevelsPerMode
    // entries, so courses[i] stays in range.
    control.courses.resize(kLevelsPerMode);
    const int played = SelectionValues::SelectedLevel;
    for (std::size_t i = 0; i < layout.modeLevels.size(); ++i) {
        const BuiltLevel& level = layout.modeLevels[i];
        if (!level.ok() || level.pieces.empty()) continue;
        SpeedControl::Course& course = control.courses[i];
        course.track = *level.pieces.front();
        course.speedSlider = level.speedSlider;
        // SelectedLevel counts from 1 and i from 0. Courses other than the played one keep the
        // level's own slider set just above.
        if (static_cast<int>(i) + 1 != played) continue;
        // The played level's course answers to the slider of the ride controls, with its range.
        layout.speedSlider->setMinValue(level.speedSlider->minValue());
        layout.speedSlider->setMaxValue(level.speedSlider->maxValue());
        // Starts the ride controls at the slowest setting of the level. Setting it without notice
        // keeps the slider's listeners from taking this for a player's move.
        layout.speedSlider->SetValueWithoutNotify(level.speedSlider->minValue());
        // Replaces the level's own slider, whose range has just been copied, so that the course
        // reads the one the player moves.
        course.speedSlider = *layout.speedSlider;
    }
}

// The cart, standing a unit into the played level's course, with its riders (seated once
// the opening is over) and the camera that follows it.
void BuildCart(engine::Transform& group, Layout& layout) {
    // Makes the cart's body, riders and camera, which need no level. Its place on the track and
    // its riding components come later from PutCartOnCourse, because the levels in turn need the
    // riders made here.
    GameObject& cart = GameObject::Create("Cart", &group);
    cart.setTag("Player");
    layout.cart = &cart;
    auto& collider = cart.AddComponent<engine::BoxCollider>();
    collider.setSize(kCartSize);
    auto& body = cart.AddComponent<engine::Rigidbody>();
    body.setMass(kCartMass);
    // Continuous detection keeps a fast cart from passing through a thin collider between two
    // physics steps.
    body.setCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    cart.AddComponent<engine::AudioSource>();
    for (int i = 0; i < kRidersInCart; ++i) {
        GameObject& rider = GameObject::Create(Indexed("Men_InCart", static_cast<std::size_t>(i)), &cart.transform());
        // Seats the two riders a quarter unit either side of the middle of the one-unit-wide cart.
        // Each index after the first gets the same right-hand spot, so raising kRidersInCart needs
        // new positions here.
        rider.transform().setLocalPosition({i == 0 ? -0.25f : 0.25f, 0.6f, 0.0f});
        rider.SetActive(false);
        layout.riders.emplace_back(rider);
    }
    // As a child of the cart, the camera follows it with no code of its own, from 2.5 above and 6
    // behind, tilted by 12 degrees.
    GameObject& camera = GameObject::Create("Main Camera", &cart.transform());
    camera.setTag(std::string(engine::Camera::kMainCameraTag));
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<engine::AudioListener>();
    camera.transform().setLocalPosition({0.0f, 2.5f, -6.0f});
    camera.transform().setLocalRotation(engine::math::Euler({12.0f, 0.0f, 0.0f}));
    GameObject& arrow = GameObject::Create("Arrow", &camera.transform());
    arrow.setTag("Arrow");
    // Hung under the camera, the arrow keeps its place in the view, 3 units ahead and a little
    // below the centre, however the cart turns.
    arrow.transform().setLocalPosition({0.0f, -0.4f, 3.0f});
}

// The cart's own components, once the course it stands on exists.
void PutCartOnCourse(Layout& layout) {
    // Runs after BuildLevels, since it reads the played level's pieces and error, and after
    // BuildHud, since a failure is written to levelError.
    GameObject& cart = *layout.cart;
    const int played = SelectionValues::SelectedLevel;
    // Null when SelectedLevel is outside the mode's list. With ten entries, 1 to 10 map to indexes
    // 0 to 9, while 0 or 11 gives null and the "does not exist" message.
    const BuiltLevel* level =
        played >= 1 && played <= static_cast<int>(layout.modeLevels.size()) ? &layout.modeLevels[played - 1] : nullptr;
    // Two cases end here: no such level, or a level that failed and carries its own error. The
    // cart then stays without TrackCart, sound, hooks and controller, so code that looks for these
    // on the cart must allow for their absence.
    if (!level || !level->ok()) {
        const std::string why = level ? level->error : "level " + std::to_string(played) + " does not exist";
        engine::Log::Error("This level cannot be played: " + why);
        layout.levelError->setText("This level cannot be played:\n" + why);
        layout.levelError->gameObject().SetActive(true);
        return;
    }
    // Half the cart's length is 0.8, so at 1.0 along the course its back end stands about 0.2 past
    // the start instead of hanging off the first piece. The starting track set below is that same
    // first piece.
    CourseRuler(level->pieces).PoseAt(1.0f).ApplyTo(cart.transform());
    TrackCart& rider = cart.AddComponent<TrackCart>();
    rider.SetStartingTrack(level->pieces.front());
    // The rolling of the wheels, one layer at the pitch of a cart at 30% of the sound's top speed.
    auto& rolling = cart.AddComponent<Velocor::Track::TrackCartSound>();
    Velocor::Track::CartSoundClipInfo wheels;
    wheels.clip = GameSounds::CartRolling();
    wheels.referenceSpeedPercent = 0.3f;
    rolling.clips.push_back(std::move(wheels));
    cart.AddComponent<CartGameHooks>();
    PlayerController& player = cart.AddComponent<PlayerController>();
    player.vehicleBody = cart;
    ArrowPointer& arrow = cart.AddComponent<ArrowPointer>();
    // Finds the way points by the name "Waypoints" among the direct children of the level's root,
    // so that name must match the one the level builder gives. Targets are added in child order,
    // and a level without such a group leaves the list empty.
    for (engine::Transform* group : level->root->transform().children())
        if (group->gameObject().name() == "Waypoints")
            for (engine::Transform* marker : group->children()) arrow.ArrowtargetList.emplace_back(marker->gameObject());
}

// The story that opens the scene, with its own canvas for the skip button and the fader,
// which stay in front of everything.
void BuildIntro(GameObject& gameplayGroup) {
    // Created outside the gameplay group, so the story can be active while that group is still
    // switched off. Task_1 is handed the group and every shot, figure and control it works with.
    GameObject& story = GameObject::Create("Intro");
    Task_1& intro = story.AddComponent<Task_1>();
    intro.GamePlay_Panel = gameplayGroup;
    GameObject& shots = GameObject::Create("Animation_Panel", &story.transform());
    shots.SetActive(false);
    intro.Animation_Panel = shots;
    // Makes one named part of the story under Animation_Panel, with a camera if asked. The first
    // camera, the first taxi and the customer are made active; the other parts start switched off.
    const auto part = [&shots](const char* name, bool active, bool camera = false) {
        GameObject& object = GameObject::Create(name, &shots.transform());
        if (camera) object.AddComponent<engine::Camera>();
        object.SetActive(active);
        return Ref<GameObject>(object);
    };
    intro.Camera_Start = part("Camera_Start", true, true);
    intro.Camera2 = part("Camera2", false, true);
    intro.Camera3 = part("Camera3", false, true);
    intro.cameralast = part("cameralast", false, true);
    intro.Taxi1 = part("Taxi1", true);
    intro.Taxi2 = part("Taxi2", false);
    intro.Femeale_EndPoint = part("Femeale_EndPoint", false);
    GameObject& customer = *part("customer", true);
    auto& animator = customer.AddComponent<engine::Animator>();
    // The character's shared animator parameters are declared before CharacterBehaviour is added.
    // "Call" is an extra trigger that this customer gets on top of them.
    CharacterBehaviour::DeclareParameters(animator);
    animator.AddParameter("Call", engine::Animator::ParameterType::Trigger);
    customer.AddComponent<CharacterBehaviour>();
    intro.customer = customer;

    GameObject& canvas = uibuild::Canvas("IntroCanvas", 10);
    GameObject& faderObject = uibuild::Panel(canvas.transform(), "ScreenFader", true, {0, 0, 0, 1});
    ScreenFaderSB& fader = faderObject.AddComponent<ScreenFaderSB>();
    fader.FaderImage = faderObject.GetComponent<engine::Image>();
    // The panel was made opaque black; taking its alpha to zero lets the story open in clear view,
    // while the colour stays black for the fade.
    fader.FaderImage->setColor({0, 0, 0, 0});
    // The fade is a look, not a wall: clear or dark, the ride's controls under it stay in reach.
    fader.FaderImage->setRaycastTarget(false);
    intro.ScreenFader = fader;
    engine::Button& skip = uibuild::Button(canvas.transform(), "SkipBtn", "Skip", {{0.92f, 0.08f}, {160, 60}},
                                           "Task_1.Skip_Button()", [&intro] { intro.Skip_Button(); });
    // Hidden at the start; Task_1 holds the object through SkipBtn.
    skip.gameObject().SetActive(false);
    intro.SkipBtn = skip.gameObject();
}

}  // namespace

// Entry point that lays out the whole scene from the loaded level library, in the order the
// builders depend on.
void BuildGamePlayScene(const LevelLibrary& levels) {
    AddSoundController();
    // The park's own sky and sun; some levels start under one of the level manager's skies.
    engine::RenderSettings::setSkybox(engine::MakeDaySky());
    GameObject& sun = GameObject::Create("Directional Light");
    sun.AddComponent<engine::Light>();
    sun.transform().setRotation(engine::math::Euler({50.0f, -30.0f, 0.0f}));
    GameObject& gameplay = GameObject::Create("GamePlay_Panel");
    // Switched off before it gets children, so the cart, HUD and levels are all put together
    // inside an inactive group.
    gameplay.SetActive(false);
    // Lives only for the length of this function. Whatever must outlast the build has to be copied
    // into a component, as the riders are, and not kept as a pointer into the Layout.
    Layout layout;
    BuildCart(gameplay.transform(), layout);
    GameObject& canvas = GameObject::Create("Canvas", &gameplay.transform());
    canvas.AddComponent<engine::Canvas>();
    BuildHud(canvas, layout);
    BuildEndPanels(canvas, *layout.hud);
    BuildLevels(gameplay.transform(), levels, layout);
    BuildSpeedControl(gameplay.transform(), layout);
    PutCartOnCourse(layout);
    BuildIntro(gameplay);
    // Comes after all the builders because it works on the finished group: objects added to the
    // group later would go without their looks.
    DressGamePlayScene(gameplay);
    // The cart exists even when the level could not be played, so this needs no check.
    WearChosenCoaster(*layout.cart);
}
