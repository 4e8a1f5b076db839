/*
 * Keeps the meshes in one list and answers name lookups with indices into it. MakeDefault passes
 * the app's own and the themed sets through Add, which keeps the name index and the state variants
 * in step with the list. Resolve turns a requested name into an index and caches the answer until
 * the next Add; ResolveState then swaps that index for a state's variant where there is one.
 */
#include "frontend/meshes/MeshLibrary.h"

#include "engine/core/Log.h"
#include "frontend/meshes/EndAreaMeshes.h"
#include "frontend/meshes/FoodMeshes.h"
#include "frontend/meshes/MeshBuilder.h"
#include "frontend/meshes/ObstacleMeshes.h"
#include "frontend/meshes/PeopleMeshes.h"
#include "frontend/meshes/ShopMeshes.h"
#include "frontend/meshes/TrackMeshes.h"

namespace frontend {
namespace {

void AddOwnMeshes(MeshLibrary& library) {
    {
        MeshBuilder b{std::string(MeshLibrary::kParticle)};
        b.Box(glm::vec3(0.0f), glm::vec3(1.0f));
        library.Add(std::move(b).Build());
    }
    {
        // A flat disc just above the ground; its colour's alpha makes it a soft shadow.
        MeshBuilder b{std::string(MeshLibrary::kShadow)};
        b.Disc(glm::vec3(0.0f, 0.01f, 0.0f), 0.5f, 16);
        library.Add(std::move(b).Build());
    }
    {
        // Unit size about its middle: stretched to the volume it stands for.
        MeshBuilder b{std::string(MeshLibrary::kBarrier)};
        b.Paint({0.95f, 0.75f, 0.1f});
        b.Box(glm::vec3(0.0f), glm::vec3(1.0f));
        b.Paint({0.12f, 0.12f, 0.14f});
        // The bands are 1.004 wide around a box of 1, so they stand out 0.002 on each side and
        // don't flicker against its faces.
        for (float y : {-0.3f, 0.0f, 0.3f}) b.Box({0.0f, y, 0.0f}, {1.004f, 0.12f, 1.004f});
        library.Add(std::move(b).Build());
    }
    {
        MeshBuilder b{std::string(MeshLibrary::kFallback)};
        b.Box(glm::vec3(0.0f, 0.25f, 0.0f), glm::vec3(0.5f));
        library.Add(std::move(b).Build());
    }
}

}  // namespace

MeshLibrary MeshLibrary::MakeDefault() {
    MeshLibrary library;
    AddOwnMeshes(library);
    AddFoodMeshes(library);
    AddTrackMeshes(library);
    AddObstacleMeshes(library);
    AddEndAreaMeshes(library);
    AddPeopleMeshes(library);
    AddShopMeshes(library);
    return library;
}

void MeshLibrary::Add(MeshData mesh) {
    // A known name keeps its index and only the mesh behind it changes, so indices already handed
    // out still fit.
    if (auto it = m_Index.find(mesh.name); it != m_Index.end()) {
        m_Meshes[size_t(it->second)] = std::move(mesh);
    } else {
        m_Index.emplace(mesh.name, Count());
        m_Meshes.push_back(std::move(mesh));
    }
    // A new mesh can be a better match for a name resolved earlier, even one that got the
    // fallback, so cached answers are dropped.
    m_Resolved.clear();
    m_Variants.clear();
    // Variants are rebuilt from the whole index, so "Door#Open" may be added before "Door": it is
    // skipped while its base is absent and linked once the base arrives.
    for (const auto& [name, index] : m_Index) {
        const size_t cut = name.find(kStateSeparator);
        if (cut == std::string::npos) continue;
        const int base = IndexOf(std::string_view(name).substr(0, cut));
        if (base >= 0) m_Variants[base].emplace_back(name.substr(cut + 1), index);
    }
}

int MeshLibrary::IndexOf(std::string_view name) const {
    auto it = m_Index.find(name);
    return it == m_Index.end() ? -1 : it->second;
}

int MeshLibrary::Resolve(std::string_view name) const {
    if (name.empty()) return -1;
    if (auto it = m_Resolved.find(name); it != m_Resolved.end()) return it->second;
    int found = IndexOf(name);
    size_t best = 0;
    if (found < 0) {
        for (const auto& [known, index] : m_Index) {
            // Only a longer match replaces the best so far: with "Hand" and "HandGold" known,
            // "HandGoldBig" gets "HandGold". State variants are left out, as they are reached
            // through ResolveState.
            if (known.size() > best && known.find(kStateSeparator) == std::string::npos &&
                name.substr(0, known.size()) == known) {
                best = known.size();
                found = index;
            }
        }
    }
    if (found < 0) {
        found = IndexOf(kFallback);
        // The reported names outlive the cache that Add clears, so a name resolved again doesn't
        // log twice.
        if (m_Reported.insert(std::string(name)).second)
            engine::Debug::LogWarning("MeshLibrary: no mesh \"" + std::string(name) + "\"; a box stands in");
    }
    m_Resolved.emplace(std::string(name), found);
    return found;
}

// An index without variants, -1 included, comes back unchanged.
int MeshLibrary::ResolveState(int mesh, std::string_view state) const {
    auto it = m_Variants.find(mesh);
    if (it == m_Variants.end()) return mesh;
    for (const auto& [name, index] : it->second)
        if (name == state) return index;
    return mesh;
}

std::vector<std::string> MeshLibrary::Names() const {
    std::vector<std::string> names;
    for (const MeshData& mesh : m_Meshes) names.push_back(mesh.name);
    return names;
}

}  // namespace frontend
