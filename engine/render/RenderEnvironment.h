#pragma once
// Process-wide scene lighting settings (sky, fog, ambient light) that the front end reads each
// frame. Plain values, reset with the engine through StaticReset.
#include <glm/vec4.hpp>
#include <memory>

#include "engine/render/Material.h"

namespace engine {

class RenderEnvironment {
public:
    static std::shared_ptr<Material> GetSkyMaterial();
    static void SetSkyMaterial(std::shared_ptr<Material> material);

    static bool IsFogEnabled();
    static void SetFogEnabled(bool enabled);
    static glm::vec4 GetFogColor();
    static void SetFogColor(const glm::vec4& color);
    // Linear fog between these distances from the camera.
    static float GetFogStart();
    static float GetFogEnd();
    static void SetFogRange(float start, float end);

    static glm::vec4 GetAmbientColor();
    static void SetAmbientColor(const glm::vec4& color);

    static void Reset();
};

}  // namespace engine
