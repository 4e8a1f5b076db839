#pragma once
// A render material: a plain asset shared (std::shared_ptr) by every renderer that lists it.
// Renderers clone it on their first GetMaterial(), so per-object changes never leak into the asset.
#include <functional>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Material {
public:
    explicit Material(std::string name = "Material", std::string shader = "Standard");
    static std::shared_ptr<Material> Create(std::string name, const glm::vec4& color = glm::vec4(1.0f));

    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& GetShader() const { return m_Shader; }
    void SetShader(std::string shader) { m_Shader = std::move(shader); }

    const glm::vec4& GetColor() const { return m_Color; }
    void SetColor(const glm::vec4& color) { m_Color = color; }

    bool HasFloat(std::string_view name) const;
    // A property never set reads as 0 and is reported: it usually means a misspelt name.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);

    // Texture properties hold texture names; an unset one reads as "" (no texture).
    bool HasTexture(std::string_view name) const;
    const std::string& GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::string textureName);

    using FloatMap = std::map<std::string, float, std::less<>>;
    using TextureMap = std::map<std::string, std::string, std::less<>>;
    const FloatMap& GetFloats() const { return m_Floats; }
    const TextureMap& GetTextures() const { return m_Textures; }

    // An independent copy with every value, named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;

private:
    std::string m_Name;
    std::string m_Shader;
    glm::vec4 m_Color{1.0f};
    FloatMap m_Floats;
    TextureMap m_Textures;
};

}  // namespace engine
