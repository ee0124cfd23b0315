/*
 * Chooses a visitor's animation by raising one family flag in the animator and setting that
 * family's number. An enumeration value becomes a name, the name is looked up in
 * MovementOfCharacter, and Play hands the result to SetCurrentMovement, which clears the old
 * family before setting the new one. Alert reactions are routines that call Play between waits.
 * _Standing, _Walking and _Running stop those routines first, so a reaction still waiting cannot
 * overwrite the new animation.
 */
#include "play/CharacterBehaviour.h"

#include <array>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace {

using Type = engine::Animator::ParameterType;

template <std::size_t N, class Enum>
std::string_view NameOf(const std::array<std::string_view, N>& names, Enum value) {
    return names[static_cast<std::size_t>(value)];
}

// Each family's flag and the number that picks its animation, in the order resetAll
// looks at them.
struct FamilyParameters {
    const char* flag;
    const char* number;
};
// Play indexes this table with Family, so the first four rows must keep that enumeration's order.
// The shooting row has no Family value: it is declared and reset here, but Play cannot select it.
constexpr std::array<FamilyParameters, 5> kFamilies = {{{"CanStand", "Stand_ID"},
                                                        {"CanWalk", "Walk_ID"},
                                                        {"CanRun", "Run_ID"},
                                                        {"CanDead", "Death_ID"},
                                                        {"CanShoot", "Shoot_ID"}}};

// The animations of the visitors' art and their identifiers, family by family.
struct Movement {
    const char* name;
    int id;
};
// Identifiers start again at 0 in each family and are not the enumerations' numbers: Talking_1 is
// 0 in standing but 8 here, which is why lookups go by name. Names must differ across families
// too, because one map holds them all.
constexpr Movement kMovements[] = {
    {"Listening", 0},   {"LookAround", 1},  {"HandsUp", 2},       {"KneelDown", 3},      {"HostageDown", 4},
    {"HostageGun", 5},  {"Claping", 6},     {"Talking_2", 7},     {"Talking_1", 8},      {"Thinking", 9},
    {"Cheering", 10},   {"Walk", 0},        {"WalkCarryBox", 1},  {"WalkWithGun", 2},    {"WalkPhone", 3},
    {"RunCarryBox", 0}, {"RunWithGun", 1},  {"RunHandBack", 2},   {"ShootOnce", 0},      {"ShootAdditive", 1},
    {"ShootBurst", 2},  {"ShootBurstLong", 3}, {"ShootGrenade", 4}, {"DeadLeft", 0},     {"DeadRight", 1},
    {"DeadBurst", 2},   {"HitFront", 0},    {"HitLeft", 1},       {"HitRight", 2},
};

}  // namespace

void CharacterBehaviour::DeclareParameters(engine::Animator& animator) {
    // The numbers are declared as floats because they are written with SetFloat. Five families
    // give ten parameters, and the trigger pair makes twelve.
    for (const FamilyParameters& family : kFamilies) {
        animator.AddParameter(family.flag, Type::Bool);
        animator.AddParameter(family.number, Type::Float);
    }
    animator.AddParameter("Trigger_ID", Type::Float);
    animator.AddParameter("Trigger", Type::Trigger);
}

void CharacterBehaviour::Start() {
    Anim = gameObject().GetComponent<engine::Animator>();
    if (!Anim) {
        engine::Log::Error("A park visitor needs an Animator on its object; it stays still", &gameObject());
        return;
    }
    // The map must be filled before _BeEasy plays from it; a name not found would leave the
    // family's flag false.
    setupIDS();
    _BeEasy();
}

void CharacterBehaviour::setupIDS() {
    for (const Movement& movement : kMovements) MovementOfCharacter.insert_or_assign(movement.name, movement.id);
}

void CharacterBehaviour::Update() {
    // If both keys go down in the same frame, the alert wins and the N key is ignored.
    if (engine::Input::GetKeyDown("A"))
        _Alerted();
    else if (engine::Input::GetKeyDown("N"))
        _BeEasy();
}

void CharacterBehaviour::SetCurrentMovement(const std::string& AnimName, bool boolOfAnim, const std::string& IDName,
                                            int ID) {
    if (!Anim) return;
    // This has to come before the new flag is raised: it lowers the previous family's flag, and
    // run afterwards it could clear the one just set.
    resetAll();
    Anim->SetBool(AnimName, boolOfAnim);
    Anim->SetFloat(IDName, static_cast<float>(ID));
}

void CharacterBehaviour::resetAll() {
    if (!Anim) return;
    for (const FamilyParameters& family : kFamilies) {
        if (!Anim->GetBool(family.flag)) continue;
        Anim->SetBool(family.flag, false);
        Anim->SetFloat(family.number, 0.0f);
        // Stopping at the first raised flag is enough as long as flags are raised through
        // SetCurrentMovement, which leaves at most one up.
        break;
    }
    Anim->SetFloat("Trigger_ID", 0.0f);
}

void CharacterBehaviour::setTrigger(const std::string& TriggerName, int ID) {
    if (!Anim) return;
    // resetAll is not called here, so the current family keeps its flag during a hit. Trigger_ID
    // goes back to 0 at the next resetAll.
    Anim->SetTrigger(TriggerName);
    Anim->SetFloat("Trigger_ID", static_cast<float>(ID));
}

void CharacterBehaviour::Play(Family family, std::string_view name) {
    const FamilyParameters& parameters = kFamilies[static_cast<std::size_t>(family)];
    const auto found = MovementOfCharacter.find(name);
    // With Stand at Talking_1 the name is found with identifier 8, so CanStand becomes true and
    // Stand_ID 8.
    const bool known = found != MovementOfCharacter.end();
    SetCurrentMovement(parameters.flag, known, parameters.number, known ? found->second : 0);
}

void CharacterBehaviour::_Standing() {
    StopAllRoutines();
    Play(Family::Standing, NameOf(kStandingNames, Stand));
}

void CharacterBehaviour::_Walking() {
    StopAllRoutines();
    Play(Family::Walking, NameOf(kWalkingNames, Walk));
}

void CharacterBehaviour::_Running() {
    StopAllRoutines();
    Play(Family::Running, NameOf(kRunningNames, Run));
}

void CharacterBehaviour::_BeEasy() {
    resetAll();
    Alert = false;
    switch (Initial_Activity) {
        case InitialActivity::Standing: _Standing(); break;
        case InitialActivity::Walking: _Walking(); break;
        case InitialActivity::Running: _Running(); break;
        case InitialActivity::Discussion:
        case InitialActivity::Walk_Discuss:
        case InitialActivity::Walk_Discus_Walk: break;
    }
}

void CharacterBehaviour::_Alerted() {
    Alert = true;
    // The reaction under way is stopped before the new one starts, so a second alert begins again
    // instead of running two side by side.
    const auto react = [this](engine::Routine reaction) {
        StopAllRoutines();
        StartRoutine(std::move(reaction));
    };
    switch (OnAlert_Activity) {
        case OnAlertActivity::None:
        case OnAlertActivity::Alert_Run_Hide_Run: break;
        case OnAlertActivity::Run_Away: _Running(); break;
        case OnAlertActivity::Alert_Run_Away: react(Alert_Run_Away()); break;
        case OnAlertActivity::Alert_Handsup: react(Alert_Handsup()); break;
        case OnAlertActivity::Alert_Handsup_Down: react(Alert_Handsup_Down_Up()); break;
        case OnAlertActivity::Alert_Run_Hitting_Dead: react(Alert_Run_Hitting_Dead()); break;
        case OnAlertActivity::Alert_HandsUp_Dead: react(Alert_Handsup_dead()); break;
    }
}

engine::Routine CharacterBehaviour::LookAround() {
    Play(Family::Standing, "LookAround");
    co_await engine::WaitForSeconds(OA_standDelay);
}

engine::Routine CharacterBehaviour::Alert_Run_Away() {
    co_await LookAround();
    // Play is called directly because _Running begins with StopAllRoutines, which would also stop
    // this routine.
    Play(Family::Running, NameOf(kRunningNames, Run));
}

engine::Routine CharacterBehaviour::Alert_Handsup() {
    co_await LookAround();
    Play(Family::Standing, "HandsUp");
}

// With the default delay of 1 second the visitor looks around at 0, raises its hands at 1 and
// kneels at 2.
engine::Routine CharacterBehaviour::Alert_Handsup_Down_Up() {
    co_await LookAround();
    Play(Family::Standing, "HandsUp");
    co_await engine::WaitForSeconds(OA_standDelay);
    Play(Family::Standing, "KneelDown");
}

engine::Routine CharacterBehaviour::Alert_Handsup_dead() {
    co_await LookAround();
    Play(Family::Standing, "HandsUp");
    co_await engine::WaitForSeconds(OA_standDelay);
    Play(Family::Death, NameOf(kDeathNames, Death));
}

// With the default delays the visitor looks around at 0, runs at 1, is hit at 2 and falls at 3
// seconds.
engine::Routine CharacterBehaviour::Alert_Run_Hitting_Dead() {
    co_await LookAround();
    Play(Family::Running, NameOf(kRunningNames, Run));
    co_await engine::WaitForSeconds(OA_runDelay);
    // The identifier comes from the map, not the enumeration: HitLeft is 0 in hit but has
    // identifier 1.
    const auto hitId = MovementOfCharacter.find(NameOf(kHitNames, Trigger));
    setTrigger("Trigger", hitId == MovementOfCharacter.end() ? 0 : hitId->second);
    co_await engine::WaitForSeconds(1.0f);
    Play(Family::Death, NameOf(kDeathNames, Death));
}
