#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Drives an object's animation through named parameters: booleans, numbers (float or
// integer) and triggers (a boolean that stays set until a transition uses it). The
// animation art itself is not ours to play; what the animator keeps is the parameters
// and a small state machine over them, so the game's choices can be read back.
//
// Parameters are declared with AddParameter, or by the first Set of an undeclared name,
// which declares it with that setter's type. A Set of the wrong type for a declared
// parameter is refused with a warning; a Get of an unknown name reads false or 0.
//
// States and transitions: the first state added is the one the animator starts in.
// Once per frame (after Update) the animator takes the first transition whose
// conditions all hold: those from kAnyState first (never to the state it is already
// in), then those from the current state, each group in the order added. Taking a
// transition enters its target state and resets every trigger its conditions use, so
// a trigger is consumed by the one transition that fires on it.
class Animator : public Component {
public:
    enum class ParameterType { Bool, Float, Int, Trigger };

    struct Condition {
        enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
        std::string parameter;
        Mode mode = Mode::If;  // If / IfNot: a bool or a trigger is set / not set
        float threshold = 0.0f;  // for the comparisons of a number
    };

    static constexpr std::string_view kAnyState = "Any State";

    void AddParameter(std::string name, ParameterType type);
    std::optional<ParameterType> parameterType(std::string_view name) const;

    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    // Set and not yet consumed by a transition or reset.
    bool IsTriggerSet(std::string_view name) const;

    void AddState(std::string name);
    void AddTransition(std::string from, std::string to, std::vector<Condition> conditions);
    // Empty while no state is added.
    const std::string& currentState() const { return currentState_; }
    // Takes at most one transition now (the animator's own per-frame step).
    void Evaluate();

protected:
    void LateUpdate() override { Evaluate(); }

private:
    struct Parameter {
        std::string name;
        ParameterType type;
        float number = 0.0f;  // a bool or trigger holds 0 or 1; an integer its value
    };
    struct Transition {
        std::string from;
        std::string to;
        std::vector<Condition> conditions;
    };

    Parameter* Find(std::string_view name);
    const Parameter* Find(std::string_view name) const;
    // The parameter to write, declared on first use; null after a type mismatch.
    Parameter* Writable(std::string_view name, ParameterType type);
    float Read(std::string_view name, ParameterType type) const;
    bool Holds(const Condition& condition) const;
    bool Holds(const Transition& transition) const;
    void Take(const Transition& transition);

    std::vector<Parameter> parameters_;
    std::vector<std::string> states_;
    std::vector<Transition> transitions_;
    std::string currentState_;
};

}  // namespace engine
