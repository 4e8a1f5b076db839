#pragma once
// A UI text: the string (which may hold inline sprite tags such as "<sprite index=0>"), its look
// and alignment in its RectTransform. Owned by its GameObject. The string is parsed when set, so
// reading the plain text and the sprites costs nothing per frame.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

class Text : public Graphic {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text);
    const std::string& GetPlainText() const { return m_Parsed.plain; }
    const std::vector<InlineSprite>& GetInlineSprites() const { return m_Parsed.sprites; }

    float GetFontSize() const { return m_FontSize; }
    void SetFontSize(float size) { m_FontSize = size > 0.0f ? size : 0.0f; }
    const std::string& GetFont() const { return m_Font; }
    void SetFont(std::string font) { m_Font = std::move(font); }
    Alignment GetAlignment() const { return m_Alignment; }
    void SetAlignment(Alignment alignment) { m_Alignment = alignment; }

private:
    std::string m_Text;
    RichText::Parsed m_Parsed;
    std::string m_Font;
    float m_FontSize = 36.0f;
    Alignment m_Alignment = Alignment::MiddleCenter;
};

}  // namespace engine
