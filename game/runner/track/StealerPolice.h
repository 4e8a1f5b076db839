#pragma once
// The police thief: a component of the level object, dying with it. The caught item does the
// catching itself (it re-parents under Target and calls GetDonut); the police only keeps score.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class PlayerBehaviour;

class StealerPolice : public engine::Component {
public:
    // Set on the scene object: the police figure's animation and where a caught item is held.
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::GameObject> m_Target;

    bool GotDonut() const { return m_GotDonut; }
    // The grip; the police's own transform (reported) when the scene object lacks one.
    engine::Transform& Target() const;
    // Called by the donut, hot dog and hamburger when they are caught.
    void GetDonut();

protected:
    void Start() override;

private:
    // The runner; found before the first frame, not used further.
    engine::Ref<PlayerBehaviour> m_Player;
    bool m_GotDonut = false;
};

}  // namespace game
