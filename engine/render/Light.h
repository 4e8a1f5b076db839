#pragma once
// A light as data for the front end: kind, colour, intensity and shadows. Owned by its GameObject;
// a directional light shines along its transform's forward.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

class Light : public Component {
public:
    enum class Type { Directional, Point, Spot };
    enum class Shadows { None, Hard, Soft };

    Type GetType() const { return m_Type; }
    void SetType(Type type) { m_Type = type; }
    const glm::vec4& GetColor() const { return m_Color; }
    void SetColor(const glm::vec4& color) { m_Color = color; }
    float GetIntensity() const { return m_Intensity; }
    void SetIntensity(float intensity) { m_Intensity = intensity < 0.0f ? 0.0f : intensity; }
    Shadows GetShadows() const { return m_Shadows; }
    void SetShadows(Shadows shadows) { m_Shadows = shadows; }
    float GetShadowStrength() const { return m_ShadowStrength; }
    void SetShadowStrength(float strength);     // clamped to 0..1
    float GetRange() const { return m_Range; }  // point and spot lights
    void SetRange(float range) { m_Range = range < 0.0f ? 0.0f : range; }

private:
    Type m_Type = Type::Directional;
    glm::vec4 m_Color{1.0f};
    float m_Intensity = 1.0f;
    Shadows m_Shadows = Shadows::Soft;
    float m_ShadowStrength = 1.0f;
    float m_Range = 10.0f;
};

}  // namespace engine
