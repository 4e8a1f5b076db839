/*
 * Walks the live object tree once a frame and turns it into sorted, instanced draw lists. Collect
 * resets the per-frame state and takes the camera and environment; Visit then descends from the
 * roots, passing posed matrices, scales and the nearest animator down. Visible meshes gather in
 * m_Pending and canvases in lists of their own. Flush groups the pending instances into batches,
 * and only then are the canvases laid out. A stage under a screen canvas goes through Visit and
 * Flush again with its own camera, with m_Frustum and m_Eye swapped and m_Pending emptied first.
 */
#include "frontend/world/SceneCollector.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/templates/ChestTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frontend/world/GlyphSource.h"
#include "frontend/world/ParticleBurst.h"
#include "frontend/world/Pose.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"

namespace frontend {
namespace {

constexpr glm::vec4 kNoMaterial{0.8f, 0.8f, 0.8f, 1.0f};
// Matte unless a material says otherwise: lit per vertex, a highlight would smear over long faces.
constexpr float kDefaultGloss = 0.0f;
constexpr int kMaxParticles = 64;
constexpr float kShadowSize = 0.85f;

// The longest of the matrix's three axis vectors: a radius multiplied by it still covers the mesh
// under rotation and uneven scale.
float MaxScale(const glm::mat4& m) {
    return std::max(
        {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

float Gloss(const engine::Material* material) {
    if (!material) return kDefaultGloss;
    if (material->HasFloat("_Glossiness")) return material->GetFloat("_Glossiness");
    if (material->HasFloat("_Smoothness")) return material->GetFloat("_Smoothness");
    return kDefaultGloss;
}

}  // namespace

SceneCollector::SceneCollector(const MeshLibrary& meshes, const SpriteAtlas& atlas)
    : m_Meshes(meshes),
      m_Ui(atlas),
      m_ShadowMesh(meshes.IndexOf(MeshLibrary::kShadow)),
      m_ParticleMesh(meshes.IndexOf(MeshLibrary::kParticle)),
      m_BarrierMesh(meshes.IndexOf(MeshLibrary::kBarrier)) {}

void SceneCollector::ReadTheme() {
    // Dropped first, so a frame without a level, or with a type outside the theme list, has no
    // theme rather than the last frame's.
    m_ThemeEdge.reset();
    m_ThemePlatform.reset();
    const game::GameManager* manager = game::GameManager::Instance();
    const game::Level* level = manager ? manager->CurrentLevel.Get() : nullptr;
    if (!level || !manager->ThemeSettings) return;
    const auto& themes = manager->ThemeSettings->Themes;
    if (level->Type < 0 || size_t(level->Type) >= themes.size()) return;
    m_ThemeEdge = themes[size_t(level->Type)].PlatformEdgeMaterial;
    m_ThemePlatform = themes[size_t(level->Type)].PlatformMaterial;
}

void SceneCollector::Collect(glm::vec2 screenSize, FrameScene& out) {
    out.Clear();
    out.screenSize = screenSize;
    m_Pending.clear();
    m_ScreenCanvases.clear();
    m_WorldCanvases.clear();
    m_LightFound = false;
    m_Shadows = true;
    m_View = UiCollector::View{};
    if (!engine::Engine::Exists()) return;
    // Glyph pointers from the last frame may end here, so this comes before any canvas is laid
    // out.
    if (GlyphSource* glyphs = GlyphSource::Active()) glyphs->BeginFrame();

    if (const engine::Camera* camera = engine::Camera::Main()) {
        out.camera.valid = true;
        out.camera.view = camera->GetViewMatrix();
        out.camera.projection = camera->GetProjectionMatrix();
        out.camera.position = camera->GetTransform().GetPosition();
        out.camera.clearColor = camera->GetClearColor();
        // Projection times view takes world points to clip space, so the planes come out in world
        // space and spheres can be tested without a transform.
        m_Frustum = Frustum(out.camera.projection * out.camera.view);
        m_Eye = out.camera.position;
        m_View = UiCollector::View::Of(out.camera.view, out.camera.projection, screenSize.y);
    } else {
        // A default frustum lets every sphere through, so without a main camera this pass culls
        // nothing.
        m_Frustum = Frustum();
    }

    out.fogColor = glm::vec3(engine::RenderEnvironment::GetFogColor());
    if (engine::RenderEnvironment::IsFogEnabled()) {
        out.fogStart = engine::RenderEnvironment::GetFogStart();
        out.fogEnd = engine::RenderEnvironment::GetFogEnd();
    } else {
        out.fogStart = kFogStart;
        out.fogEnd = kFogEnd;
    }
    out.light.ambient = glm::vec3(engine::RenderEnvironment::GetAmbientColor()) + glm::vec3(0.2f);
    if (const auto sky = engine::RenderEnvironment::GetSkyMaterial()) {
        out.skyTop = glm::vec3(sky->GetColor());
        out.skyHorizon = out.fogColor;
    } else {
        out.skyTop = out.skyHorizon = glm::vec3(out.camera.clearColor);
    }
    ReadTheme();

    // The walk only notes the canvases, as their drawing order depends on depths and sort orders
    // that are known in full once it is done.
    for (const auto& root : engine::World::Get().Roots())
        Visit(*root, glm::mat4(1.0f), glm::vec3(1.0f), nullptr, out);
    Flush(out.batches, out);
    // Labels blend without writing depth: far ones first, so nearer ones cover them.
    std::stable_sort(m_WorldCanvases.begin(), m_WorldCanvases.end(),
                     [](const WorldCanvas& a, const WorldCanvas& b) { return a.depth > b.depth; });
    for (const WorldCanvas& c : m_WorldCanvases)
        m_Ui.AddWorldCanvas(*c.canvas, c.world, m_View, out.worldTriangles);

    // Stable, so canvases with equal sort orders keep the order in which the walk met them.
    std::stable_sort(m_ScreenCanvases.begin(), m_ScreenCanvases.end(),
                     [](const engine::Canvas* a, const engine::Canvas* b) {
                         return a->GetSortOrder() < b->GetSortOrder();
                     });
    for (const engine::Canvas* canvas : m_ScreenCanvases) {
        // Emptied for each canvas, so a spot is not paired with the stage of another one. A canvas
        // gets one inset at most, in its first spot.
        m_Spots.clear();
        m_Ui.AddScreenCanvas(*canvas, screenSize, out.screenTriangles, &m_Spots);
        if (!m_Spots.empty()) AddInset(*canvas, m_Spots.front(), out);
    }
}

void SceneCollector::AddInset(const engine::Canvas& canvas, const UiCollector::ViewSpot& spot,
                              FrameScene& out) {
    const glm::vec2 size = spot.max - spot.min;
    // Less than a pixel shows nothing, and a zero height would divide the aspect ratio by zero
    // below.
    if (size.x < 1.0f || size.y < 1.0f) return;
    // The stage: the first active object on the stage layer that is no UI element.
    const engine::GameObject* stage = nullptr;
    std::vector<const engine::GameObject*> open{&canvas.GetGameObject()};
    while (!open.empty() && !stage) {
        const engine::GameObject* o = open.back();
        open.pop_back();
        // An inactive object is dropped with everything under it, since its children are not
        // pushed.
        if (!o->IsActiveInHierarchy()) continue;
        if (o->GetLayer() == content::ChestTemplates::Layer && !o->GetComponent<engine::RectTransform>()) {
            stage = o;
            break;
        }
        // Pushed last to first, so the first child is popped next and the depth-first search
        // follows sibling order.
        for (size_t i = o->GetChildCount(); i-- > 0;) open.push_back(o->GetChild(i));
    }
    if (!stage) return;

    FrameScene::Inset inset;
    inset.min = spot.min;
    inset.size = size;
    inset.screenVertex = spot.vertex;
    const glm::vec3 origin = stage->GetTransform().GetPosition();
    inset.camera.valid = true;
    // The eye is about 3.26 units from the aim point, so 36 degrees of vertical view show about
    // 2.1 units of height there.
    inset.camera.position = origin + kStageEye;
    inset.camera.view = glm::lookAtLH(inset.camera.position, origin + kStageAim, glm::vec3(0.0f, 1.0f, 0.0f));
    // The NO variant gives depths from -w to w, the clip range that Frustum's planes are built
    // for.
    inset.camera.projection =
        glm::perspectiveLH_NO(glm::radians(kStageFieldOfView), size.x / size.y, 0.1f, 50.0f);

    // Visit and Add read the frustum and the eye from members, so the main camera's values are
    // kept here and put back at the end.
    const Frustum frustum = m_Frustum;
    const glm::vec3 eye = m_Eye;
    m_Frustum = Frustum(inset.camera.projection * inset.camera.view);
    m_Eye = inset.camera.position;
    // Flush leaves m_Pending filled, so the instances of the pass before must go or they would be
    // drawn in the inset too.
    m_Pending.clear();
    const engine::GameObject* parent = stage->GetParent();
    // Visit multiplies in the stage's own scale and local matrix, so only the ancestors' share is
    // gathered here: parents scaled 2 and 0.5 pass on 1.
    glm::vec3 scale(1.0f);
    for (const engine::GameObject* o = parent; o; o = o->GetParent())
        scale *= o->GetTransform().GetLocalScale();
    Visit(*stage, parent ? parent->GetTransform().GetLocalToWorldMatrix() : glm::mat4(1.0f), scale, nullptr,
          out);
    // All insets append to the same insetBatches, so each one records the range that belongs to
    // it.
    inset.firstBatch = uint32_t(out.insetBatches.size());
    Flush(out.insetBatches, out);
    inset.batchCount = uint32_t(out.insetBatches.size()) - inset.firstBatch;
    m_Frustum = frustum;
    m_Eye = eye;
    out.insets.push_back(inset);
}

void SceneCollector::Visit(const engine::GameObject& object, const glm::mat4& parent,
                           const glm::vec3& parentScale, const engine::Animator* state, FrameScene& out) {
    if (!object.IsActiveInHierarchy()) return;
    const engine::Transform& transform = object.GetTransform();
    glm::mat4 world = parent * transform.GetLocalMatrix();
    // A plain product of local scales, kept beside the matrix because Add needs the factor of each
    // axis to correct normals.
    const glm::vec3 scale = parentScale * transform.GetLocalScale();

    const engine::Animator* animator = nullptr;
    // With several enabled animators on one object, the last in the list wins.
    for (const auto& component : object.GetComponentList())
        if (auto* a = dynamic_cast<const engine::Animator*>(component.get()); a && a->IsActiveAndEnabled())
            animator = a;
    if (animator) {
        // Multiplied on the right, the pose moves the object in its own space, and the children
        // inherit it through world. Poses only turn and shift, so scale needs no change.
        world = world * Pose::Evaluate(animator->GetCurrentStateName(), animator->GetNormalizedTime());
        state = animator;
    }

    for (const auto& component : object.GetComponentList()) {
        const engine::Component* c = component.get();
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* canvas = dynamic_cast<const engine::Canvas*>(c)) {
            if (canvas->GetRenderMode() != engine::Canvas::RenderMode::WorldSpace) {
                m_ScreenCanvases.push_back(canvas);
                // Returning skips the children: the canvas as a whole goes to m_Ui, and a stage
                // beneath it is drawn only by AddInset, not in the world pass.
                return;
            }
            // Half the diagonal of the canvas: 300 by 400 gives 250 before scaling.
            const float radius = glm::length(canvas->GetReferenceResolution()) * 0.5f * MaxScale(world);
            if (m_Frustum.Intersects(glm::vec3(world[3]), radius))
                m_WorldCanvases.push_back({canvas, world, m_View.Depth(glm::vec3(world[3]))});
            return;
        }
        if (auto* renderer = dynamic_cast<const engine::Renderer*>(c)) {
            AddRenderer(*renderer, world, scale, state, out);
        } else if (auto* effect = dynamic_cast<const engine::ParticleEffect*>(c)) {
            AddEffect(*effect, world, out);
        } else if (auto* light = dynamic_cast<const engine::Light*>(c);
                   light && !m_LightFound && light->GetType() == engine::Light::Type::Directional) {
            m_LightFound = true;
            out.light.direction = glm::normalize(light->GetTransform().Forward());
            out.light.color = glm::vec3(light->GetColor()) * light->GetIntensity();
            out.light.shadows = light->GetShadows() != engine::Light::Shadows::None;
            // Shadows met earlier in the walk are already pending, so the switch is kept for Flush
            // to act on.
            m_Shadows = out.light.shadows;
        }
    }
    if (object.CompareTag("Pizza") || object.CompareTag("Player")) AddShadow(world, out);
    if (object.CompareTag("Obstacle")) AddBarrier(object, world, scale);

    for (size_t i = 0; i < object.GetChildCount(); ++i) Visit(*object.GetChild(i), world, scale, state, out);
}

void SceneCollector::AddRenderer(const engine::Renderer& renderer, const glm::mat4& world,
                                 const glm::vec3& scale, const engine::Animator* animator, FrameScene& out) {
    ++out.counts.renderers;
    int mesh = m_Meshes.Resolve(renderer.GetMeshName());
    if (mesh < 0) return;
    // The state can swap the mesh, so this comes before bounds, slots and shapes are read from it.
    if (animator) mesh = m_Meshes.ResolveState(mesh, animator->GetCurrentStateName());
    const MeshData& data = m_Meshes.At(mesh);
    // A sphere around the box of the mesh: a box of 2 by 2 by 1 has a diagonal of 3, so the radius
    // is 1.5 times the largest scale.
    const glm::vec3 center = (data.boundsMin + data.boundsMax) * 0.5f;
    const float radius = glm::length(data.boundsMax - data.boundsMin) * 0.5f * MaxScale(world);
    if (!m_Frustum.Intersects(glm::vec3(world * glm::vec4(center, 1.0f)), radius)) {
        ++out.counts.culled;
        return;
    }

    std::shared_ptr<engine::Material> first, second;
    if (renderer.GetMaterialCount() > 0) {
        first = renderer.GetSharedMaterial(0);
        second = renderer.GetMaterialCount() > 1 ? renderer.GetSharedMaterial(1) : first;
    } else if (data.slotCount > 1 && m_ThemeEdge && m_ThemePlatform) {
        // A track piece without materials of its own wears the level's theme.
        first = m_ThemeEdge;
        second = m_ThemePlatform;
    }
    MeshInstance look;
    // Either material may be null: the first slot then turns light grey, and the second takes the
    // first one's colour.
    look.color0 = first ? first->GetColor() : kNoMaterial;
    look.color1 = second ? second->GetColor() : look.color0;
    look.shape.w =
        first && first->HasFloat("_Blend") ? std::clamp(first->GetFloat("_Blend"), 0.0f, 1.0f) : 0.0f;
    look.normal.w = Gloss(first.get());
    if (auto* skinned = dynamic_cast<const engine::SkinnedMesh*>(&renderer)) {
        const auto& names = skinned->GetBlendShapeNames();
        for (int i = 0; i < skinned->GetBlendShapeCount(); ++i) {
            // Brings the engine's weights, full at kMaxWeight, to 1 at full. Names that lead to
            // the same shape add up, and shapes outside the instance's range are dropped.
            const float weight = skinned->GetBlendShapeWeight(i) / engine::SkinnedMesh::kMaxWeight;
            if (weight == 0.0f) continue;
            const int shape = data.ShapeIndex(names[size_t(i)]);
            if (shape >= 0 && shape < MeshData::kMaxShapes) look.shape[shape] += weight;
        }
    }
    Add(mesh, world, scale, look);
}

void SceneCollector::Add(int mesh, const glm::mat4& world, const glm::vec3& scale, const MeshInstance& look) {
    // This also keeps a zero scale away from the division below, as one zero axis makes the
    // product zero. A uniform scale of 0.0005 gives 1.25e-10 and is dropped as well.
    if (std::fabs(scale.x * scale.y * scale.z) < 1e-9f) return;  // squashed flat: nothing to see
    Pending p{mesh, false, 0.0f, look};
    // glm indexes the column first, so world[c][r] over c gathers a row. The fourth row is 0, 0,
    // 0, 1 for these matrices and is left out.
    p.instance.row0 = glm::vec4(world[0][0], world[1][0], world[2][0], world[3][0]);
    p.instance.row1 = glm::vec4(world[0][1], world[1][1], world[2][1], world[3][1]);
    p.instance.row2 = glm::vec4(world[0][2], world[1][2], world[2][2], world[3][2]);
    // A normal multiplied by this and then by the matrix ends up scaled by 1/s instead of s, as
    // uneven scaling needs: at scale 2, a quarter times 2 is a half.
    p.instance.normal = glm::vec4(1.0f / (scale * scale), look.normal.w);
    const bool twoSlots = m_Meshes.At(mesh).slotCount > 1;
    // One see-through slot makes the whole instance transparent, but the second colour counts only
    // if the mesh has a second slot.
    p.transparent = look.color0.a < 0.999f || (twoSlots && look.color1.a < 0.999f);
    p.depth = glm::length(glm::vec3(world[3]) - m_Eye);
    m_Pending.push_back(p);
}

void SceneCollector::AddEffect(const engine::ParticleEffect& effect, const glm::mat4& world,
                               FrameScene& out) {
    if (!effect.IsPlaying() || m_ParticleMesh < 0) return;
    // Kept above zero because fmod by a zero duration would give NaN for looping effects.
    const float duration = std::max(effect.GetDuration(), 0.05f);
    float elapsed = effect.GetElapsed();
    if (effect.IsLooping()) elapsed = std::fmod(elapsed, duration);
    const glm::vec3 origin(world[3]);
    if (!m_Frustum.Intersects(origin, 3.0f)) return;
    const int count = std::clamp(effect.GetBurstCount(), 0, kMaxParticles);
    // Taken from the instance id, so the spiral does not jump between frames: id 100 gives 3 *
    // 0.37 = 1.11.
    const float phase = float(effect.GetInstanceId() % 97) * 0.37f;
    for (int i = 0; i < count; ++i) {
        const ParticleBurst::Particle particle =
            ParticleBurst::At(i, count, elapsed, duration, origin, effect.GetColor(), phase);
        if (particle.color.a <= 0.01f) continue;
        const glm::mat4 m =
            glm::scale(glm::translate(glm::mat4(1.0f), particle.position), glm::vec3(particle.size));
        MeshInstance look;
        look.color0 = look.color1 = particle.color;
        Add(m_ParticleMesh, m, glm::vec3(particle.size), look);
        // The last entry is this particle: its size is at least 0.05, so Add does not drop it as
        // flat. At the start of a burst an opaque colour would otherwise put it among the opaque
        // meshes.
        m_Pending.back().transparent = true;
        ++out.counts.particles;
    }
}

void SceneCollector::AddShadow(const glm::mat4& world, FrameScene& out) {
    if (m_ShadowMesh < 0) return;
    const glm::vec3 at(world[3]);
    if (!m_Frustum.Intersects(at, kShadowSize)) return;
    // Built from the position alone, so the shadow stays level and keeps its size whatever the
    // object's turn or scale. The small lift keeps it from fighting for depth with a surface at
    // the object's origin.
    const glm::mat4 m = glm::scale(glm::translate(glm::mat4(1.0f), at + glm::vec3(0.0f, 0.004f, 0.0f)),
                                   glm::vec3(kShadowSize, 1.0f, kShadowSize));
    MeshInstance look;
    look.color0 = look.color1 = glm::vec4(0.0f, 0.0f, 0.0f, kShadowAlpha);
    Add(m_ShadowMesh, m, glm::vec3(kShadowSize, 1.0f, kShadowSize), look);
    ++out.counts.shadows;
}

void SceneCollector::AddBarrier(const engine::GameObject& object, const glm::mat4& world,
                                const glm::vec3& scale) {
    if (m_BarrierMesh < 0) return;
    const engine::TriggerVolume* volume = object.GetComponent<engine::TriggerVolume>();
    if (!volume || !volume->IsActiveAndEnabled() || volume->GetShape() != engine::TriggerShape::Box) return;
    if (object.GetComponentInChildren<engine::Renderer>()) return;
    const glm::vec3 size = volume->GetSize();
    // The volume's centre and size are in the object's space, so they apply to the right of world.
    // Add gets scale * size, as the normals must be corrected for both.
    const glm::mat4 m = glm::scale(glm::translate(world, volume->GetCenter()), size);
    if (!m_Frustum.Intersects(glm::vec3(m[3]), glm::length(size * scale) * 0.5f)) return;
    MeshInstance look;
    Add(m_BarrierMesh, m, scale * size, look);
}

void SceneCollector::Flush(std::vector<MeshBatch>& batches, FrameScene& out) {
    // The light may be met after shadows were queued, so they are taken out here rather than held
    // back during the walk.
    if (!m_Shadows) {
        std::erase_if(m_Pending, [this](const Pending& p) { return p.mesh == m_ShadowMesh; });
        out.counts.shadows = 0;
    }
    // Opaque first, by mesh, near to far (cheaper to shade); then transparent, far to near.
    std::sort(m_Pending.begin(), m_Pending.end(), [](const Pending& a, const Pending& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        // Transparent instances are grouped by mesh too, so far to near holds inside a batch, and
        // between batches it goes by their farthest instance.
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.transparent ? a.depth > b.depth : a.depth < b.depth;
    });
    const size_t firstBatch = batches.size();
    const uint32_t base = uint32_t(out.instances.size());
    out.instances.reserve(base + m_Pending.size());
    for (size_t i = 0; i < m_Pending.size(); ++i) {
        const Pending& p = m_Pending[i];
        // The firstBatch test opens a new batch even when the pass before ended with the same
        // mesh, so an inset's range does not reach back into another's.
        if (batches.size() == firstBatch || batches.back().mesh != p.mesh ||
            batches.back().transparent != p.transparent)
            batches.push_back(MeshBatch{p.mesh, p.transparent, base + uint32_t(i), 0, p.depth});
        MeshBatch& batch = batches.back();
        ++batch.count;
        // Opaque batches keep their nearest instance (the first), transparent ones their farthest.
        if (p.transparent) batch.depth = std::max(batch.depth, p.depth);
        out.instances.push_back(p.instance);
    }
    // Opaque batches near to far, so the depth test saves the shading of what they hide.
    const auto begin = batches.begin() + std::ptrdiff_t(firstBatch);
    // Iterators are taken only after the last push_back, which may move the batches. Reordering
    // batches leaves the instances in place, since each batch carries the index of its first one.
    auto firstTransparent =
        std::find_if(begin, batches.end(), [](const MeshBatch& b) { return b.transparent; });
    std::stable_sort(begin, firstTransparent,
                     [](const MeshBatch& a, const MeshBatch& b) { return a.depth < b.depth; });
    std::stable_sort(firstTransparent, batches.end(),
                     [](const MeshBatch& a, const MeshBatch& b) { return a.depth > b.depth; });
}

}  // namespace frontend
