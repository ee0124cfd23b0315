/*
 * Keeps the light's intensity finite and non-negative, and lists the light in EnabledList<Light>
 * while it is enabled.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/EnabledList.h"

namespace engine {

void Light::setIntensity(float intensity) {
    // std::max below would let a NaN through, since comparisons with it are false.
    if (!std::isfinite(intensity)) {
        Log::Warning("Light intensity ignored: " + std::to_string(intensity) + " is not a number", this);
        return;
    }
    intensity_ = std::max(intensity, 0.0f);
}

void Light::OnEnable() { EnabledList<Light>::Add(*this); }
void Light::OnDisable() { EnabledList<Light>::Remove(*this); }

}  // namespace engine
