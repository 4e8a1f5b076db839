#include "engine/ui/Text.h"

namespace engine {

void Text::SetText(std::string text) {
    if (text == m_Text) return;  // counters set the same text every frame
    m_Parsed = RichText::Parse(text);
    m_Text = std::move(text);
}

}  // namespace engine
