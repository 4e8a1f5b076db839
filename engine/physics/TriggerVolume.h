#pragma once
// A trigger volume (box or sphere, centre and size in the object's space) on a game object. While
// enabled and active it takes part in trigger detection; the object's tag and layer identify it.
// Enter events go to every component of the object that carries the volume.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class TriggerShape { Box, Sphere };

class TriggerVolume : public Component {
public:
    TriggerVolume() = default;
    static TriggerVolume* AddBox(GameObject& object, glm::vec3 center, glm::vec3 size);
    static TriggerVolume* AddSphere(GameObject& object, glm::vec3 center, float radius);

    TriggerShape GetShape() const { return m_Shape; }
    const glm::vec3& GetCenter() const { return m_Center; }
    const glm::vec3& GetSize() const { return m_Size; }
    float GetRadius() const { return m_Radius; }
    void SetBox(glm::vec3 center, glm::vec3 size);
    void SetSphere(glm::vec3 center, float radius);

    uint32_t GetProxy() const { return m_Proxy; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class TriggerWorld;
    TriggerShape m_Shape = TriggerShape::Box;
    glm::vec3 m_Center{0.0f};
    glm::vec3 m_Size{1.0f};
    float m_Radius = 0.5f;
    uint32_t m_Proxy = UINT32_MAX;
};

}  // namespace engine
