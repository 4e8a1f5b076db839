#pragma once
// Every mesh the app draws, made in code once and looked up by the names the templates give their
// renderers. Owns its meshes; pointers and indices stay valid as long as the library lives (it is
// filled before anything reads it and never changes afterwards).
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/meshes/MeshData.h"

namespace frontend {

class MeshLibrary {
public:
    // Meshes of the app's own: a particle, a ground shadow, the box drawn for unknown names and
    // the barrier.
    static constexpr std::string_view kParticle = "_Particle";
    static constexpr std::string_view kShadow = "_Shadow";
    static constexpr std::string_view kFallback = "_Fallback";
    // A unit box in warning stripes, drawn for a bare obstacle volume that has no model.
    static constexpr std::string_view kBarrier = "_Barrier";
    // A mesh named "<mesh>#<state>" is drawn instead of <mesh> while its animator is in <state>.
    static constexpr char kStateSeparator = '#';

    // The full set: the food, track, obstacle, end-area and people meshes plus the app's own.
    static MeshLibrary MakeDefault();

    // Adds or replaces by name.
    void Add(MeshData mesh);

    int Count() const { return static_cast<int>(m_Meshes.size()); }
    const MeshData& At(int index) const { return m_Meshes[size_t(index)]; }
    // Exact name; -1 when absent.
    int IndexOf(std::string_view name) const;
    // What a renderer naming `name` draws: the exact mesh, else the longest known name that
    // `name` begins with (a skin "HandGold" draws "Hand"), else the fallback box, reported once
    // per name. An empty name draws nothing (-1).
    int Resolve(std::string_view name) const;
    // The variant of `mesh` for an animator state, or `mesh` itself.
    int ResolveState(int mesh, std::string_view state) const;
    std::vector<std::string> Names() const;

private:
    std::vector<MeshData> m_Meshes;
    std::map<std::string, int, std::less<>> m_Index;
    // Per base mesh: its state variants (state name, mesh index).
    std::map<int, std::vector<std::pair<std::string, int>>> m_Variants;
    mutable std::map<std::string, int, std::less<>> m_Resolved;
    mutable std::set<std::string, std::less<>> m_Reported;
};

}  // namespace frontend
