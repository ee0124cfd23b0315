/*
 * Keeps named listeners and runs them in the order they were added. A name's shape is checked only
 * to warn, so an oddly named listener still runs.
 */
#include "engine/ui/OperationEvent.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool IsIdentifier(std::string_view word) {
    return !word.empty() && !std::isdigit(static_cast<unsigned char>(word.front())) &&
           std::all_of(word.begin(), word.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// `Class.Operation(args)`, the class possibly inside a namespace (`Lumora.Panel.Open()`).
bool IsOperationName(std::string_view name) {
    const size_t open = name.find('(');
    if (open == std::string_view::npos || !name.ends_with(')')) return false;
    std::string_view callee = name.substr(0, open);
    int words = 0;
    // Each pass checks and drops one qualifier, leaving the operation's own name for the last
    // check: Lumora.Panel.Open() counts two words, while a bare Open() counts none and is refused.
    for (size_t dot; (dot = callee.find('.')) != std::string_view::npos; callee.remove_prefix(dot + 1), ++words)
        if (!IsIdentifier(callee.substr(0, dot))) return false;
    return words >= 1 && IsIdentifier(callee);
}

}  // namespace

void OperationEvent::AddListener(std::string operation, std::function<void()> call) {
    if (!IsOperationName(operation))
        Log::Warning("Button listener '" + operation + "' is not named Class.Operation(args); presses by name will miss it");
    listeners_.push_back({std::move(operation), std::move(call)});
}

bool OperationEvent::Calls(std::string_view operation) const {
    // The whole text must match, arguments included: LevelsClick(3) and LevelsClick(4) are
    // different operations.
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.operation == operation; });
}

std::vector<std::string> OperationEvent::operations() const {
    std::vector<std::string> names;
    names.reserve(listeners_.size());
    for (const Listener& l : listeners_) names.push_back(l.operation);
    return names;
}

void OperationEvent::Invoke() const {
    // A copy, so that a listener may add or remove listeners (or destroy the button).
    const std::vector<Listener> listeners = listeners_;
    // A listener removed by an earlier one in this round is still called; one with an empty
    // function is skipped.
    for (const Listener& l : listeners)
        if (l.call) l.call();
}

}  // namespace engine
