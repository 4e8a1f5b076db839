#pragma once
// A floating text in the world: it faces the main camera, rises for a second and then destroys
// its own object. A component on a world-space canvas object, which it owns the life of.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace game {

class TextAnimation3D : public engine::Component {
public:
    static constexpr float kRiseDuration = 1.0f;

    // Set in the editor.
    engine::Ref<engine::Text> Text;

    // Shows `text`, lifts the object by `upMultiplier` at once, then rises `yMove` over 1 s and goes.
    void Load(const std::string& text, float upMultiplier, float yMove);
    void Clear();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Camera* MainCamera() const;
    void FaceCamera();

    engine::Ref<engine::Camera> m_Camera;
    engine::Tween m_Tween;
};

}  // namespace game
