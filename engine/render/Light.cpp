/*
 * Limits shadow strength to 0..1, so 1.5 is stored as 1.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace engine {

void Light::SetShadowStrength(float strength) {
    m_ShadowStrength = std::clamp(strength, 0.0f, 1.0f);
}

}  // namespace engine
