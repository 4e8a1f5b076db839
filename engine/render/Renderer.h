#pragma once
// Base of the components that draw a named mesh with a list of material slots. The slots hold
// shared assets until GetMaterial() clones one; from then on that slot is this renderer's own.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Component {
public:
    const std::string& GetMeshName() const { return m_MeshName; }
    void SetMeshName(std::string mesh) { m_MeshName = std::move(mesh); }

    size_t GetMaterialCount() const { return m_Materials.size(); }
    // The slot's material as it is (the asset, or this renderer's instance once made).
    std::shared_ptr<Material> GetSharedMaterial(size_t slot = 0) const;
    const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return m_Materials; }
    // Puts an asset in the slot (growing the list), dropping any instance made for it.
    void SetSharedMaterial(std::shared_ptr<Material> material, size_t slot = 0);
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // This renderer's own copy of the slot's material, cloned on first access.
    std::shared_ptr<Material> GetMaterial(size_t slot = 0);
    bool IsMaterialInstanced(size_t slot = 0) const;

    bool GetCastShadows() const { return m_CastShadows; }
    void SetCastShadows(bool cast) { m_CastShadows = cast; }
    bool GetReceiveShadows() const { return m_ReceiveShadows; }
    void SetReceiveShadows(bool receive) { m_ReceiveShadows = receive; }

protected:
    // "MeshRenderer 'PizzaDough' on 'Item'", for error lines.
    std::string Describe() const;
    virtual const char* KindName() const = 0;

private:
    std::string m_MeshName;
    std::vector<std::shared_ptr<Material>> m_Materials;
    std::vector<bool> m_Instanced;
    bool m_CastShadows = true;
    bool m_ReceiveShadows = true;
};

}  // namespace engine
