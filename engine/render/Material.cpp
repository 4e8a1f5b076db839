/*
 * Stores a material's values, with floats and textures in maps keyed by property name. Setters
 * overwrite an existing entry or add one. Getters never insert, so reading an unset name leaves
 * HasFloat and HasTexture false.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace engine {

Material::Material(std::string name, std::string shader)
    : m_Name(std::move(name)), m_Shader(std::move(shader)) {}

std::shared_ptr<Material> Material::Create(std::string name, const glm::vec4& color) {
    auto material = std::make_shared<Material>(std::move(name));
    material->SetColor(color);
    return material;
}

bool Material::HasFloat(std::string_view name) const {
    return m_Floats.find(name) != m_Floats.end();
}

float Material::GetFloat(std::string_view name) const {
    auto it = m_Floats.find(name);
    if (it == m_Floats.end()) {
        Debug::LogError("Material '" + m_Name + "' has no float property '" + std::string(name) + "'");
        return 0.0f;
    }
    return it->second;
}

void Material::SetFloat(std::string_view name, float value) {
    auto it = m_Floats.find(name);
    if (it != m_Floats.end()) {
        it->second = value;
    } else {
        m_Floats.emplace(std::string(name), value);
    }
}

bool Material::HasTexture(std::string_view name) const {
    return m_Textures.find(name) != m_Textures.end();
}

const std::string& Material::GetTexture(std::string_view name) const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string kNone;
    auto it = m_Textures.find(name);
    return it == m_Textures.end() ? kNone : it->second;
}

void Material::SetTexture(std::string_view name, std::string textureName) {
    auto it = m_Textures.find(name);
    if (it != m_Textures.end()) {
        it->second = std::move(textureName);
    } else {
        m_Textures.emplace(std::string(name), std::move(textureName));
    }
}

// The copy has its own maps, so later setters on either material leave the other unchanged. The
// suffix accumulates: cloning a clone of Steel gives Steel (Instance) (Instance).
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->m_Name = m_Name + " (Instance)";
    return copy;
}

}  // namespace engine
