#pragma once
// A particle effect as data: whether it plays, how often it was started, its look. Owned by its
// GameObject. A non-looping effect stops by itself once `duration` of game time has passed.
// Play-on-awake effects start before their first frame and again whenever re-enabled.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

class ParticleEffect : public Component {
public:
    // Restarts from the beginning when already playing.
    void Play();
    void Stop();
    bool IsPlaying() const { return m_Playing; }
    int GetPlayCount() const { return m_PlayCount; }
    float GetElapsed() const { return m_Elapsed; }  // game seconds since the last Play

    float GetDuration() const { return m_Duration; }
    void SetDuration(float seconds);
    bool IsLooping() const { return m_Looping; }
    void SetLooping(bool looping) { m_Looping = looping; }
    bool GetPlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }

    const glm::vec4& GetColor() const { return m_Color; }
    void SetColor(const glm::vec4& color) { m_Color = color; }
    int GetBurstCount() const { return m_BurstCount; }
    void SetBurstCount(int count);

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    float m_Duration = 1.0f;
    float m_Elapsed = 0.0f;
    glm::vec4 m_Color{1.0f};
    int m_BurstCount = 10;
    int m_PlayCount = 0;
    bool m_Playing = false;
    bool m_Looping = false;
    bool m_PlayOnAwake = false;
};

}  // namespace engine
