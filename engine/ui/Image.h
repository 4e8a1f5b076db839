#pragma once
// A sprite drawn in its RectTransform, optionally nine-sliced or partly filled (progress bars,
// radial timers). Owned by its GameObject.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    const std::string& GetSprite() const { return m_Sprite; }
    void SetSprite(std::string sprite) { m_Sprite = std::move(sprite); }

    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method) { m_FillMethod = method; }
    float GetFillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);  // clamped to 0..1
    // Where the fill starts: 0 left/bottom/top for horizontal/vertical/radial, 1 the opposite side.
    int GetFillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin) { m_FillOrigin = origin; }
    bool IsFillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool clockwise) { m_FillClockwise = clockwise; }

    bool IsSliced() const { return m_Sliced; }
    void SetSliced(bool sliced) { m_Sliced = sliced; }
    bool GetPreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool preserve) { m_PreserveAspect = preserve; }

private:
    std::string m_Sprite;
    FillMethod m_FillMethod = FillMethod::None;
    float m_FillAmount = 1.0f;
    int m_FillOrigin = 0;
    bool m_FillClockwise = true;
    bool m_Sliced = false;
    bool m_PreserveAspect = false;
};

}  // namespace engine
