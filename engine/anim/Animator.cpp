/*
 * Keeps named parameters and states, and moves one current state along transitions whose
 * conditions hold against those parameters. All parameter types share one float: setters write it
 * through Writable, which checks the type, getters take it through Read, and conditions compare it
 * directly. Evaluate picks at most one transition and hands it to Take, which spends its triggers
 * and changes the state.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

const char* TypeName(Animator::ParameterType type) {
    switch (type) {
        case Animator::ParameterType::Bool: return "bool";
        case Animator::ParameterType::Float: return "float";
        case Animator::ParameterType::Int: return "int";
        case Animator::ParameterType::Trigger: return "trigger";
    }
    return "?";
}

}  // namespace

void Animator::AddParameter(std::string name, ParameterType type) {
    if (Find(name)) {
        Log::Warning("Animator: parameter '" + name + "' is declared already", this);
        return;
    }
    parameters_.push_back({std::move(name), type});
}

std::optional<Animator::ParameterType> Animator::parameterType(std::string_view name) const {
    const Parameter* p = Find(name);
    return p ? std::optional(p->type) : std::nullopt;
}

Animator::Parameter* Animator::Find(std::string_view name) {
    // Names stay unique because both places that append a parameter search here first. The result
    // points into the vector, so a later append may invalidate it; use it at once and don't store
    // it.
    auto it = std::find_if(parameters_.begin(), parameters_.end(), [&](const Parameter& p) { return p.name == name; });
    return it == parameters_.end() ? nullptr : &*it;
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
    // The non-const overload changes nothing, so the cast only lets both share one search.
    return const_cast<Animator*>(this)->Find(name);
}

Animator::Parameter* Animator::Writable(std::string_view name, ParameterType type) {
    Parameter* p = Find(name);
    if (!p) {
        parameters_.push_back({std::string(name), type});
        return &parameters_.back();
    }
    if (p->type == type) return p;
    Log::Warning("Animator: parameter '" + std::string(name) + "' is of type " + TypeName(p->type) + ", not " +
                     TypeName(type),
                 this);
    return nullptr;
}

float Animator::Read(std::string_view name, ParameterType type) const {
    const Parameter* p = Find(name);
    // A wrong type reads as 0 without a warning, whereas Writable logs one.
    return p && p->type == type ? p->number : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Writable(name, ParameterType::Bool)) p->number = value ? 1.0f : 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    // Tested before Writable, so a refused NaN does not declare the parameter either. A stored NaN
    // would fail every comparison except NotEqual.
    if (std::isnan(value)) {
        Log::Warning("Animator: refused NaN for '" + std::string(name) + "'", this);
        return;
    }
    if (Parameter* p = Writable(name, ParameterType::Float)) p->number = value;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = Writable(name, ParameterType::Int)) p->number = static_cast<float>(value);
}

void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = Writable(name, ParameterType::Trigger)) p->number = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Writable(name, ParameterType::Trigger)) p->number = 0.0f;
}

bool Animator::GetBool(std::string_view name) const { return Read(name, ParameterType::Bool) != 0.0f; }
float Animator::GetFloat(std::string_view name) const { return Read(name, ParameterType::Float); }
int Animator::GetInteger(std::string_view name) const {
    return static_cast<int>(Read(name, ParameterType::Int));
}
bool Animator::IsTriggerSet(std::string_view name) const { return Read(name, ParameterType::Trigger) != 0.0f; }

void Animator::AddState(std::string name) {
    if (std::find(states_.begin(), states_.end(), name) != states_.end()) return;
    // Copies the name, since the next line moves it away. A repeated name returned above, so it
    // cannot change the starting state.
    if (states_.empty()) currentState_ = name;
    states_.push_back(std::move(name));
}

void Animator::AddTransition(std::string from, std::string to, std::vector<Condition> conditions) {
    // The names are not looked up in states_, so a transition may be added before its states.
    transitions_.push_back({std::move(from), std::move(to), std::move(conditions)});
}

bool Animator::Holds(const Condition& c) const {
    const Parameter* p = Find(c.parameter);
    // An undeclared parameter fails every mode, even IfNot, although a getter would read it as 0.
    if (!p) return false;
    switch (c.mode) {
        case Condition::Mode::If: return p->number != 0.0f;
        case Condition::Mode::IfNot: return p->number == 0.0f;
        case Condition::Mode::Greater: return p->number > c.threshold;
        case Condition::Mode::Less: return p->number < c.threshold;
        case Condition::Mode::Equals: return p->number == c.threshold;
        case Condition::Mode::NotEqual: return p->number != c.threshold;
    }
    return false;
}

bool Animator::Holds(const Transition& t) const {
    // With no conditions this is true, so such a transition fires at the first Evaluate that
    // reaches it.
    return std::all_of(t.conditions.begin(), t.conditions.end(), [&](const Condition& c) { return Holds(c); });
}

void Animator::Take(const Transition& t) {
    // Only triggers are cleared; a bool used as a condition keeps its value and can hold again
    // next time.
    for (const Condition& c : t.conditions)
        if (Parameter* p = Find(c.parameter); p && p->type == ParameterType::Trigger) p->number = 0.0f;
    currentState_ = t.to;
}

void Animator::Evaluate() {
    if (states_.empty()) return;
    // Without the test against currentState_, a lasting condition such as a bool would take the
    // same transition on each call and keep the second loop from running.
    for (const Transition& t : transitions_)
        if (t.from == kAnyState && t.to != currentState_ && Holds(t)) return Take(t);
    // A transition from a state to itself is allowed here; it changes no state but still spends
    // its triggers.
    for (const Transition& t : transitions_)
        if (t.from == currentState_ && Holds(t)) return Take(t);
}

}  // namespace engine
