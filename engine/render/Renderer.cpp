/*
 * Keeps the material slots of a renderer and, per slot, a flag that says whether the material is
 * this renderer's own clone. Setting a slot clears its flag, and GetMaterial clones once and
 * raises it. The two vectors are indexed alike, so they must change length together.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Material> Renderer::GetSharedMaterial(size_t slot) const {
    if (slot >= m_Materials.size()) {
        Debug::LogError(Describe() + " has no material slot " + std::to_string(slot));
        return nullptr;
    }
    return m_Materials[slot];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material, size_t slot) {
    if (slot >= m_Materials.size()) {
        // Slots skipped by the growth hold null: setting slot 2 on an empty list leaves 0 and 1
        // null.
        m_Materials.resize(slot + 1);
        m_Instanced.resize(slot + 1, false);
    }
    m_Materials[slot] = std::move(material);
    m_Instanced[slot] = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_Materials = std::move(materials);
    m_Instanced.assign(m_Materials.size(), false);
}

std::shared_ptr<Material> Renderer::GetMaterial(size_t slot) {
    if (slot >= m_Materials.size() || !m_Materials[slot]) {
        Debug::LogError(Describe() + " has no material in slot " + std::to_string(slot));
        return nullptr;
    }
    // The flag makes later calls return the same clone, so earlier edits to it are kept.
    if (!m_Instanced[slot]) {
        m_Materials[slot] = m_Materials[slot]->Clone();
        m_Instanced[slot] = true;
    }
    return m_Materials[slot];
}

bool Renderer::IsMaterialInstanced(size_t slot) const {
    return slot < m_Instanced.size() && m_Instanced[slot];
}

std::string Renderer::Describe() const {
    return std::string(KindName()) + " '" + m_MeshName + "' on '" + GetGameObject().GetName() + "'";
}

}  // namespace engine
