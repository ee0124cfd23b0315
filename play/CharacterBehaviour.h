#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}

// A park visitor: it does not move the figure, it chooses the figure's animation through
// the animator's parameters, one animation out of a family (standing poses, walks, runs,
// hits, falls) by its identifier. It starts in its initial activity; alerted (the A key),
// it plays a short reaction; calmed (the N key), it goes back to its initial activity.
class CharacterBehaviour : public engine::Component {
public:
    enum class standing { Talking_1, Talking_2, Listening, LookAround, Claping, HandsUp, KneelDown, HostageDown,
                          HostageGun, Thinking, Cheering };
    enum class walking { Walk, WalkCarryBox, WalkPhone, WalkWithGun };
    enum class running { RunNormal, RunCarryBox, RunWithGun, RunHandBack };
    enum class hit { HitLeft, HitRight, HitFront };
    enum class death { DeadLeft, DeadRight, DeadBurst };
    enum class InitialActivity { Standing, Walking, Running, Discussion, Walk_Discuss, Walk_Discus_Walk };
    enum class OnAlertActivity { None, Run_Away, Alert_Run_Away, Alert_Run_Hide_Run, Alert_Handsup,
                                 Alert_Handsup_Down, Alert_Run_Hitting_Dead, Alert_HandsUp_Dead };

    // The enumerations' values by name, in the order of their numbers.
    static constexpr std::array<std::string_view, 11> kStandingNames = {
        "Talking_1", "Talking_2", "Listening", "LookAround", "Claping", "HandsUp",
        "KneelDown", "HostageDown", "HostageGun", "Thinking", "Cheering"};
    static constexpr std::array<std::string_view, 4> kWalkingNames = {"Walk", "WalkCarryBox", "WalkPhone",
                                                                      "WalkWithGun"};
    static constexpr std::array<std::string_view, 4> kRunningNames = {"RunNormal", "RunCarryBox", "RunWithGun",
                                                                      "RunHandBack"};
    static constexpr std::array<std::string_view, 3> kHitNames = {"HitLeft", "HitRight", "HitFront"};
    static constexpr std::array<std::string_view, 3> kDeathNames = {"DeadLeft", "DeadRight", "DeadBurst"};
    static constexpr std::array<std::string_view, 6> kInitialActivityNames = {
        "Standing", "Walking", "Running", "Discussion", "Walk_Discuss", "Walk_Discus_Walk"};
    static constexpr std::array<std::string_view, 8> kOnAlertActivityNames = {
        "None", "Run_Away", "Alert_Run_Away", "Alert_Run_Hide_Run", "Alert_Handsup", "Alert_Handsup_Down",
        "Alert_Run_Hitting_Dead", "Alert_HandsUp_Dead"};

    // The value of that name out of a list above; `fallback` for a name it does not hold.
    template <class Enum, std::size_t N>
    static Enum Named(const std::array<std::string_view, N>& names, std::string_view name, Enum fallback) {
        for (std::size_t i = 0; i < N; ++i)
            if (names[i] == name) return static_cast<Enum>(i);
        return fallback;
    }

    engine::Ref<engine::Animator> Anim;
    bool Alert = false;
    InitialActivity Initial_Activity = InitialActivity::Standing;
    OnAlertActivity OnAlert_Activity = OnAlertActivity::None;
    standing Stand = standing::Talking_1;
    walking Walk = walking::Walk;
    running Run = running::RunNormal;
    hit Trigger = hit::HitLeft;
    death Death = death::DeadLeft;
    std::map<std::string, int, std::less<>> MovementOfCharacter;
    float OA_standDelay = 1.0f;
    float OA_runDelay = 1.0f;

    void SetCurrentMovement(const std::string& AnimName, bool boolOfAnim, const std::string& IDName, int ID);
    void resetAll();
    void setTrigger(const std::string& TriggerName, int ID);
    void _Standing();
    void _Walking();
    void _Running();
    void _RunAway() { _Running(); }
    void _BeEasy();
    void _Alerted();
    void setupIDS();
    void walker() {}
    void runner() {}
    void stoper() {}

    // The animator parameters a visitor's animator template must declare.
    static void DeclareParameters(engine::Animator& animator);

protected:
    void Start() override;
    void Update() override;

private:
    enum class Family { Standing, Walking, Running, Death };
    // Plays the animation of that name from its family; a name without an identifier
    // selects nothing (the family's flag false, its number 0).
    void Play(Family family, std::string_view name);

    engine::Routine Alert_Run_Away();
    engine::Routine Alert_Handsup();
    engine::Routine Alert_Handsup_Down_Up();
    engine::Routine Alert_Handsup_dead();
    engine::Routine Alert_Run_Hitting_Dead();
    // Every reaction opens so: the visitor looks around for OA_standDelay.
    engine::Routine LookAround();
};
