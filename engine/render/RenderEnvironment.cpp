/*
 * Holds a single process-wide set of sky, fog and ambient values behind static accessors. Each
 * accessor goes through S(), which builds the set on first use, so the order of static
 * initialisation does not matter. Setters replace one value, except that the fog range is taken as
 * a pair or not at all. The StaticReset entry ties Reset to the engine's own reset.
 */
#include "engine/render/RenderEnvironment.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace engine {
namespace {

struct Settings {
    std::shared_ptr<Material> sky;
    bool fog = false;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    glm::vec4 ambient{0.2f, 0.2f, 0.2f, 1.0f};
};

Settings& S() {
    static Settings settings;
    return settings;
}

StaticReset s_renderEnvironmentReset{"engine.RenderEnvironment", [] { RenderEnvironment::Reset(); }};

}  // namespace

std::shared_ptr<Material> RenderEnvironment::GetSkyMaterial() {
    return S().sky;
}
void RenderEnvironment::SetSkyMaterial(std::shared_ptr<Material> material) {
    S().sky = std::move(material);
}
bool RenderEnvironment::IsFogEnabled() {
    return S().fog;
}
void RenderEnvironment::SetFogEnabled(bool enabled) {
    S().fog = enabled;
}
glm::vec4 RenderEnvironment::GetFogColor() {
    return S().fogColor;
}
void RenderEnvironment::SetFogColor(const glm::vec4& color) {
    S().fogColor = color;
}
float RenderEnvironment::GetFogStart() {
    return S().fogStart;
}
float RenderEnvironment::GetFogEnd() {
    return S().fogEnd;
}

void RenderEnvironment::SetFogRange(float start, float end) {
    // The negated test also turns away NaN, because comparisons with NaN are false. Equal ends
    // such as 5 .. 5 are refused too, so a stored range has a width above zero.
    if (!(start >= 0.0f && end > start)) {
        Debug::LogError("Fog range must satisfy 0 <= start < end, got " + std::to_string(start) + " .. " +
                        std::to_string(end));
        return;
    }
    S().fogStart = start;
    S().fogEnd = end;
}

glm::vec4 RenderEnvironment::GetAmbientColor() {
    return S().ambient;
}
void RenderEnvironment::SetAmbientColor(const glm::vec4& color) {
    S().ambient = color;
}
void RenderEnvironment::Reset() {
    // Assigning fresh defaults also releases this set's share of the sky material.
    S() = Settings{};
}

}  // namespace engine
