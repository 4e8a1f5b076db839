/*
 * Keeps one process-wide pointer to the glyph source in use, without owning it; the registered
 * reset clears it.
 */
#include "frontend/world/GlyphSource.h"

#include "engine/core/Statics.h"

namespace frontend {
namespace {

GlyphSource* s_Active = nullptr;
const engine::StaticReset s_Reset{"GlyphSource", [] { s_Active = nullptr; }};

}  // namespace

GlyphSource* GlyphSource::Active() {
    return s_Active;
}

void GlyphSource::SetActive(GlyphSource* source) {
    s_Active = source;
}

}  // namespace frontend
