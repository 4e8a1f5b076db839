#pragma once
// Lays out a UI text with the small built-in stroke font (printable ASCII only; other characters
// are left out until the full text renderer comes) and its inline sprites, as triangles. Owns a
// scratch buffer reused between calls.
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "frontend/meshes/SpriteAtlas.h"
#include "frontend/world/FrameScene.h"

namespace frontend {

class TextLayout {
public:
    // The printable part of a UTF-8 string, with two spaces where each inline sprite sits.
    static std::string Printable(std::string_view utf8, const std::vector<engine::InlineSprite>& sprites);
    // Size in canvas units of the printable text at a font size (one line is 0.7 font sizes high).
    static glm::vec2 Measure(std::string_view printable, float fontSize);

    // Appends the text's triangles: laid out in `rect` (canvas units) by its alignment, mapped to
    // the output through `toOutput`.
    void Append(const engine::Text& text, const engine::Rect& rect, const glm::mat4& toOutput,
                const SpriteAtlas& atlas, std::vector<QuadVertex>& out);

private:
    std::vector<char> m_Buffer;
    std::string m_Printable;
};

}  // namespace frontend
