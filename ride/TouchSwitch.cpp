/*
 * Passes a press on to the linked switch; with none linked, only the first such press logs a
 * warning.
 */
#include "ride/TouchSwitch.h"

#include "engine/core/Log.h"
#include "ride/TrackSwitcher.h"

namespace Velocor::Track {

void TouchSwitch::OnMouseDown() {
    if (TrackSwitcher* target = switcher.get()) {
        target->Switch();
        return;
    }
    if (!warnedNoSwitcher_) engine::Log::Warning("This touch switch operates no switch", this);
    warnedNoSwitcher_ = true;
}

}  // namespace Velocor::Track
