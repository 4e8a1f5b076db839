/*
 * Flattens a level into rectangles on the track, each carrying the effect it has on the items that
 * cross it. Read walks the object tree once, then takes the finish line, voids, prices, doors,
 * machines, obstacles and thieves from what it gathered, and sorts the features by their near
 * edge. Moving obstacles are entered as the whole area they can sweep, so their rectangles need no
 * updating during the run. Refresh renews what does change: the state of the thieves and the list
 * of loose items. VolumesTagged works from a list that is filled only while Read runs.
 */
#include "tools/autoplay/TrackMap.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/CachedCast.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/TriggerVolume.h"
#include "game/runner/food/FoodBehaviour.h"
#include "game/runner/food/PizzaBehaviour.h"
#include "game/runner/food/PizzaSettings.h"
#include "game/runner/track/AxeObstacle.h"
#include "game/runner/track/BakerDoor.h"
#include "game/runner/track/CrustDoor.h"
#include "game/runner/track/Door.h"
#include "game/runner/track/HammerObstacle.h"
#include "game/runner/track/ObstacleMover.h"
#include "game/runner/track/ObstacleRotator.h"
#include "game/runner/track/Rotator.h"
#include "game/runner/track/SawObstacle.h"
#include "game/runner/track/SellerDoor.h"
#include "game/runner/track/SprinklerBehaviour.h"
#include "game/runner/track/StealerHand.h"
#include "game/runner/track/StealerPolice.h"
#include "game/runner/track/TomatoSprinkler.h"
#include "game/runner/track/UpgradeDoor.h"

namespace autoplay {
namespace {

// The world box of the volume in `matrix` (the volume object's local-to-world).
engine::Aabb BoundsIn(const engine::TriggerVolume& volume, const glm::mat4& matrix) {
    // Any shape other than a box is treated as a cube around its radius. The eight corners are
    // transformed and enclosed again, so a turned volume gets a box larger than itself: a square
    // with half side 1, turned by 45 degrees, spans about -1.41 to 1.41.
    glm::vec3 half = volume.GetShape() == engine::TriggerShape::Box ? volume.GetSize() * 0.5f
                                                                    : glm::vec3(volume.GetRadius());
    // Starts inside out, so that the first corner sets both ends.
    engine::Aabb box{glm::vec3(1e30f), glm::vec3(-1e30f)};
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of `corner` choose the signs: 5 is binary 101 and gives +x, -y, +z.
        const glm::vec3 offset((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                               (corner & 4) ? half.z : -half.z);
        const glm::vec3 p = glm::vec3(matrix * glm::vec4(volume.GetCenter() + offset, 1.0f));
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    return box;
}

engine::Aabb Bounds(const engine::TriggerVolume& volume) {
    return BoundsIn(volume, volume.GetGameObject().GetTransform().GetLocalToWorldMatrix());
}

// Height is dropped here, so a caller for whom it matters must test the box with ReachesItems
// first.
Feature Region(const engine::Aabb& box, EffectParams effect, std::string name) {
    Feature f;
    f.effect = effect;
    f.xMin = box.min.x;
    f.xMax = box.max.x;
    f.zMin = box.min.z;
    f.zMax = box.max.z;
    f.name = std::move(name);
    return f;
}

// The height range of the box must meet 0 to kItemTop, and touching is enough: a box from -1 to 0
// counts, one from -1 to -0.1 does not.
bool ReachesItems(const engine::Aabb& box) {
    return box.min.y <= kItemTop && box.max.y >= 0.0f;
}

// A moving part's reach: the world boxes of its harmful volumes at each sampled local pose of
// `part`, kept where they come down to the items, merged into separate spans across the track.
using Pose = std::pair<glm::vec3, glm::quat>;

void AddEnvelope(engine::GameObject& part, const std::vector<engine::TriggerVolume*>& volumes,
                 const std::vector<Pose>& poses, std::set<const void*>& handled, std::vector<Feature>& out) {
    if (volumes.empty()) return;
    const engine::Transform& pivot = part.GetTransform();
    const glm::mat4 parent = pivot.GetParent() ? pivot.GetParent()->GetLocalToWorldMatrix() : glm::mat4(1.0f);
    // Taking the volume relative to the part cancels the pose the part happens to have now, so a
    // level read in the middle of a swing gives the same offsets. It assumes that the volume is
    // fixed to the part and does not move on its own beneath it.
    const glm::mat4 pivotInverse = glm::inverse(pivot.GetLocalToWorldMatrix());
    std::vector<engine::Aabb> reach;
    for (engine::TriggerVolume* volume : volumes) {
        // Marked before the height test on purpose. A volume that never comes down to the items
        // adds nothing here, and it must not come back in ReadObstacles as something standing
        // still.
        handled.insert(volume);
        const glm::mat4 rel = pivotInverse * volume->GetGameObject().GetTransform().GetLocalToWorldMatrix();
        for (const Pose& pose : poses) {
            // A pose holds only position and rotation; the part's own scale is added here, or the
            // boxes would come out in the wrong size.
            const glm::mat4 local = glm::translate(glm::mat4(1.0f), pose.first) *
                                    glm::mat4_cast(pose.second) *
                                    glm::scale(glm::mat4(1.0f), pivot.GetLocalScale());
            const engine::Aabb box = BoundsIn(*volume, parent * local * rel);
            if (ReachesItems(box)) reach.push_back(box);
        }
    }
    // The merge below compares each box only with the span being built, which works only when the
    // boxes come in order of their left edge.
    std::sort(reach.begin(), reach.end(),
              [](const engine::Aabb& a, const engine::Aabb& b) { return a.min.x < b.min.x; });
    for (size_t i = 0; i < reach.size();) {
        engine::Aabb span = reach[i++];
        // Boxes from -2 to -1, from -1.5 to 0 and from 1 to 2 become two features, -2 to 0 and 1
        // to 2, so the gap between them stays open. The z range grows along with the merge and
        // covers every box in the span.
        while (i < reach.size() && reach[i].min.x <= span.max.x) {
            span.min = glm::min(span.min, reach[i].min);
            span.max = glm::max(span.max, reach[i].max);
            ++i;
        }
        out.push_back(
            Region(span, {Effect::Kill}, part.GetParent() ? part.GetParent()->GetName() : part.GetName()));
    }
}

// Steps, not poses: both ends are included, so a motion gives 25 poses. A full turn is sampled
// every 15 degrees, its last pose repeating the first.
constexpr int kSamples = 24;
// How far a mobile sprinkler sways towards the middle and back.
constexpr float kSway = 0.1f;

std::vector<Pose> Slide(const engine::Transform& t, int axis, float from, float to) {
    std::vector<Pose> poses;
    for (int i = 0; i <= kSamples; ++i) {
        // The two other axes keep the part's present position. From -3 to 3 the step is 0.25, and
        // sample 12 lies at 0.
        glm::vec3 p = t.GetLocalPosition();
        p[axis] = from + (to - from) * float(i) / float(kSamples);
        poses.emplace_back(p, t.GetLocalRotation());
    }
    return poses;
}

std::vector<Pose> Swing(const engine::Transform& t, glm::quat base, glm::vec3 axis, float from, float to) {
    std::vector<Pose> poses;
    for (int i = 0; i <= kSamples; ++i) {
        const float degrees = from + (to - from) * float(i) / float(kSamples);
        // The turn is multiplied on the right of `base`, so `axis` is meant in the frame that
        // `base` has already turned. From -60 to 60 degrees the step is 5.
        poses.emplace_back(t.GetLocalPosition(), base * glm::angleAxis(glm::radians(degrees), axis));
    }
    return poses;
}

}  // namespace

// What Gather found, sorted by kind. These are plain pointers, meant to be used only while Read
// runs.
struct TrackMap::Parts {
    std::vector<engine::TriggerVolume*> volumes;
    // Inactive ones too.
    std::vector<game::PizzaBehaviour*> pizzas;
    std::vector<game::FoodBehaviour*> foods;
    std::vector<game::Door*> doors;
    std::vector<game::SawObstacle*> saws;
    std::vector<game::AxeObstacle*> axes;
    std::vector<game::HammerObstacle*> hammers;
    std::vector<game::ObstacleMover*> movers;
    std::vector<game::ObstacleRotator*> spins;
    std::vector<game::Rotator*> wheels;
    std::vector<game::StealerHand*> hands;
    std::vector<game::StealerPolice*> police;
};

namespace {

template <class T>
void KeepKind(engine::Component* component, std::vector<T*>& out) {
    // Each kind is tested on its own, so a component that fits two kinds lands in both lists.
    if (T* t = engine::CachedCast<T>(component)) out.push_back(t);
}

}  // namespace

// One walk instead of one per kind.
void TrackMap::Gather(const engine::GameObject& object, bool active, Parts& parts) {
    // Once an object is inactive, everything beneath it is taken as inactive too. The walk still
    // goes down there, because pizzas are wanted from inactive branches for their settings.
    active = active && object.IsActiveInHierarchy();
    for (const auto& owned : object.GetComponentList()) {
        engine::Component* c = owned.get();
        if (c->IsDestroyRequested()) continue;
        KeepKind(c, parts.pizzas);
        if (!active) continue;
        KeepKind(c, parts.volumes);
        KeepKind(c, parts.foods);
        KeepKind(c, parts.doors);
        KeepKind(c, parts.saws);
        KeepKind(c, parts.axes);
        KeepKind(c, parts.hammers);
        KeepKind(c, parts.movers);
        KeepKind(c, parts.spins);
        KeepKind(c, parts.wheels);
        KeepKind(c, parts.hands);
        KeepKind(c, parts.police);
    }
    for (size_t i = 0; i < object.GetChildCount(); ++i) Gather(*object.GetChild(i), active, parts);
}

void TrackMap::VolumesTagged(const engine::GameObject& root, std::string_view tag,
                             std::vector<engine::TriggerVolume*>& out) const {
    // Searches m_Volumes, which is empty outside Read, and appends to `out` without clearing it.
    const engine::Transform& top = root.GetTransform();
    for (engine::TriggerVolume* v : m_Volumes)
        if (v->GetGameObject().CompareTag(tag) && v->GetTransform().IsChildOf(top)) out.push_back(v);
}

void TrackMap::Read(engine::GameObject& level) {
    m_Level = &level;
    m_Features.clear();
    m_Voids.clear();
    m_Thieves.clear();
    // Without a "LevelEnd" volume this far value stays, and nothing is dropped as lying past the
    // finish. With several, the nearest front edge wins.
    m_FinishZ = 1e9f;
    Parts parts;
    Gather(level, true, parts);
    m_Volumes = std::move(parts.volumes);

    std::vector<engine::TriggerVolume*> ends;
    VolumesTagged(level, "LevelEnd", ends);
    for (engine::TriggerVolume* end : ends) m_FinishZ = std::min(m_FinishZ, Bounds(*end).min.z);
    std::vector<engine::TriggerVolume*> voids;
    VolumesTagged(level, "EmptyArea", voids);
    for (engine::TriggerVolume* v : voids)
        m_Voids.push_back(Region(Bounds(*v), {Effect::Fall}, v->GetGameObject().GetName()));

    // The pizza's tier prices come from its settings when a pizza shows them.
    const std::vector<game::PizzaBehaviour*>& pizzas = parts.pizzas;
    // One pizza is enough, as only the settings it points to are read. A tier and bake without a
    // record keeps the price that m_Prices already holds.
    if (!pizzas.empty() && pizzas[0]->m_PizzaSettings) {
        const game::PizzaSettings& settings = *pizzas[0]->m_PizzaSettings;
        for (int tier = 0; tier < 4; ++tier)
            for (int bake = 0; bake < 3; ++bake)
                if (const auto* record =
                        settings.GetPizza(static_cast<game::FoodBehaviour::FoodTier>(tier), bake))
                    m_Prices.pizza[size_t(tier)][size_t(bake)] = record->AdditionalPrice;
    }

    ReadDoors(parts);
    ReadMachines(level);
    ReadObstacles(level, parts);
    ReadThieves(parts);
    // Nothing past the finish line matters to the run.
    std::erase_if(m_Features, [this](const Feature& f) { return f.zMin > m_FinishZ; });
    // Sorts places instead of the features themselves: near edges at 30, 10 and 20 give the order
    // 1, 2, 0. Being stable, the sort leaves features with the same near edge as they were read:
    // doors, machines, obstacles, thieves.
    std::vector<size_t> order(m_Features.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return m_Features[a].zMin < m_Features[b].zMin; });
    std::vector<Feature> sorted;
    std::vector<size_t> where(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        where[order[i]] = i;
        sorted.push_back(std::move(m_Features[order[i]]));
    }
    m_Features = std::move(sorted);
    for (Thief& thief : m_Thieves) thief.feature = where[thief.feature];
    // The pointers served only the reading above; holding on to them would risk using volumes
    // destroyed later in the run.
    m_Volumes.clear();

    m_Foods.clear();
    // Must be emptied together with m_Foods, or Watch would turn away items it remembers from the
    // last reading.
    m_Known.clear();
    for (game::FoodBehaviour* food : parts.foods) Watch(*food);
    Refresh();
}

void TrackMap::Watch(game::FoodBehaviour& food) {
    const engine::Handle handle = food.GetHandle();
    // m_Known holds the last generation seen for each slot, so a repeated call costs one lookup
    // and adds no second entry. An item with slot 7 grows the table to 8 entries. When a slot is
    // reused, its new generation differs and the new item is watched.
    if (handle.slot >= m_Known.size()) m_Known.resize(size_t(handle.slot) + 1, 0);
    if (m_Known[handle.slot] == handle.generation) return;
    m_Known[handle.slot] = handle.generation;
    m_Foods.emplace_back(&food);
}

void TrackMap::ReadDoors(const Parts& parts) {
    for (game::Door* door : parts.doors) {
        auto* volume = door->GetGameObject().GetComponent<engine::TriggerVolume>();
        // A door needs both a volume on its own object and the "Door" tag to be entered. One of a
        // kind not listed below is still entered, with the default effect.
        if (!volume || !door->GetGameObject().CompareTag("Door")) continue;
        EffectParams effect;
        if (auto* upgrade = dynamic_cast<game::UpgradeDoor*>(door)) {
            effect.kind = Effect::Upgrade;
            effect.specific = upgrade->m_SpecificUpdate;
            effect.tier = static_cast<int8_t>(upgrade->m_UpgradeTier);
        } else if (dynamic_cast<game::CrustDoor*>(door)) {
            effect.kind = Effect::Crust;
        } else if (dynamic_cast<game::BakerDoor*>(door)) {
            effect.kind = Effect::Bake;
        } else if (dynamic_cast<game::SellerDoor*>(door)) {
            effect.kind = Effect::Sell;
        }
        Feature f = Region(Bounds(*volume), effect, door->GetGameObject().GetName());
        f.door = true;
        m_Features.push_back(std::move(f));
    }
}

void TrackMap::ReadMachines(engine::GameObject& level) {
    struct Tagged {
        const char* tag;
        Effect effect;
    };
    // The tag alone settles the effect, except for "Sprinkler": it starts as ketchup and becomes
    // mustard below when the component says so.
    static constexpr Tagged kMachines[] = {
        {"DoughOpener", Effect::Open},  {"Tomato", Effect::Tomato},      {"PizzaSaver", Effect::Saver},
        {"FlagMachine", Effect::Flag},  {"FruitMachine", Effect::Fruit}, {"PaperMachine", Effect::Paper},
        {"Sprinkler", Effect::Ketchup},
    };
    for (const Tagged& machine : kMachines) {
        std::vector<engine::TriggerVolume*> volumes;
        VolumesTagged(level, machine.tag, volumes);
        for (engine::TriggerVolume* volume : volumes) {
            EffectParams effect{machine.effect};
            bool sways = false;
            if (auto* sprinkler = volume->GetGameObject().GetComponent<game::SprinklerBehaviour>()) {
                if (sprinkler->Type() == game::SprinklerBehaviour::SprinklerType::Mustard)
                    effect.kind = Effect::Mustard;
                sways = sprinkler->m_IsMobile;
            }
            if (auto* tomato = volume->GetGameObject().GetComponent<game::TomatoSprinkler>())
                sways = tomato->m_IsMobile;
            engine::Aabb box = Bounds(*volume);
            // A swaying sprinkler counts only where it always reaches.
            if (sways) {
                // A box from -1 to 1 is entered as -0.9 to 0.9. This is the reverse of the moving
                // obstacles, which are entered with everything they might touch.
                box.min.x += kSway;
                box.max.x -= kSway;
            }
            const engine::GameObject& object = volume->GetGameObject();
            // The parent's name is used unless the parent is the level itself, whose name would be
            // the same for every such machine.
            const std::string& name = object.GetParent() && object.GetParent() != &level
                                          ? object.GetParent()->GetName()
                                          : object.GetName();
            m_Features.push_back(Region(box, effect, name));
        }
    }
}

void TrackMap::ReadObstacles(engine::GameObject& level, const Parts& parts) {
    // Shared by all the moving kinds and filled by AddEnvelope. It only keeps volumes out of the
    // last pass: a volume beneath two moving parts gets an envelope from each, worked out with the
    // other part as it stands now.
    std::set<const void*> handled;
    using Axis3 = glm::vec3;
    auto obstacles = [this](engine::GameObject& part) {
        std::vector<engine::TriggerVolume*> volumes;
        VolumesTagged(part, "Obstacle", volumes);
        return volumes;
    };
    auto each = [](const auto& kind, auto&& fn) {
        for (auto* part : kind) fn(*part, part->GetGameObject(), part->GetGameObject().GetTransform());
    };

    each(parts.saws, [&](game::SawObstacle& saw, engine::GameObject& o, engine::Transform& t) {
        AddEnvelope(o, obstacles(o), Slide(t, 0, -saw.m_X, saw.m_X), handled, m_Features);
    });
    each(parts.axes, [&](game::AxeObstacle& axe, engine::GameObject& o, engine::Transform& t) {
        // The base is the identity rotation, so the swing replaces the axe's present local
        // rotation instead of adding to it.
        AddEnvelope(o, obstacles(o),
                    Swing(t, glm::quat(1, 0, 0, 0), Axis3(0, 0, 1), -axe.m_MaxAngle, axe.m_MaxAngle), handled,
                    m_Features);
    });
    each(parts.hammers, [&](game::HammerObstacle& hammer, engine::GameObject& o, engine::Transform& t) {
        // Widens the range to take in the unturned pose: limits of 20 and 90 degrees are sampled
        // from 0 to 90.
        const float from = std::min(hammer.m_MinRotation, 0.0f), to = std::max(hammer.m_MaxRotation, 0.0f);
        AddEnvelope(o, obstacles(o), Swing(t, glm::quat(1, 0, 0, 0), Axis3(0, 0, 1), from, to), handled,
                    m_Features);
    });
    each(parts.movers, [&](game::ObstacleMover& mover, engine::GameObject& o, engine::Transform& t) {
        // The clamp keeps the axis a valid index into a vector. m_MinX and m_MaxX bound the motion
        // along whichever axis is chosen, not only x.
        const int axis = std::clamp(static_cast<int>(mover.m_Axis), 0, 2);
        AddEnvelope(o, obstacles(o), Slide(t, axis, mover.m_MinX, mover.m_MaxX), handled, m_Features);
    });
    each(parts.spins, [&](game::ObstacleRotator& spin, engine::GameObject& o, engine::Transform& t) {
        const Axis3 axis = spin.m_Axis == game::ObstacleRotator::Axis::Y   ? Axis3(0, 1, 0)
                           : spin.m_Axis == game::ObstacleRotator::Axis::Z ? Axis3(0, 0, 1)
                                                                           : Axis3(1, 0, 0);
        // A full turn starting from the present rotation, so any tilt the part has is kept while
        // it spins about its own axis.
        AddEnvelope(o, obstacles(o), Swing(t, t.GetLocalRotation(), axis, 0.0f, 360.0f), handled, m_Features);
    });
    each(parts.wheels, [&](game::Rotator&, engine::GameObject& o, engine::Transform& t) {
        AddEnvelope(o, obstacles(o), Swing(t, t.GetLocalRotation(), Axis3(0, 0, 1), 0.0f, 360.0f), handled,
                    m_Features);
    });

    // Everything else tagged "Obstacle" stands still (blocks, spikes that only bob).
    std::vector<engine::TriggerVolume*> rest;
    VolumesTagged(level, "Obstacle", rest);
    for (engine::TriggerVolume* volume : rest) {
        // Without this a moving part would be entered a second time, as a still block at the pose
        // it has now.
        if (handled.count(volume)) continue;
        const engine::Aabb box = Bounds(*volume);
        if (!ReachesItems(box)) continue;
        const engine::GameObject& object = volume->GetGameObject();
        const std::string& name = object.GetParent() && object.GetParent() != &level
                                      ? object.GetParent()->GetName()
                                      : object.GetName();
        m_Features.push_back(Region(box, {Effect::Kill}, name));
    }
}

void TrackMap::ReadThieves(const Parts& parts) {
    for (game::StealerHand* hand : parts.hands) {
        engine::TriggerVolume* grab = hand->m_Collider.Get();
        if (!grab) continue;
        Feature f = Region(Bounds(*grab), {Effect::Steal}, hand->GetGameObject().GetName());
        f.hand = true;
        f.rightSided = hand->m_RightSided;
        f.clampX = hand->m_ClampX;
        // The hand moves after the reading, so its width is kept apart from the box; Refresh
        // renews handX but not xMin and xMax.
        f.halfWidth = (f.xMax - f.xMin) * 0.5f;
        m_Thieves.push_back({m_Features.size(), hand, {}});
        m_Features.push_back(std::move(f));
    }
    for (game::StealerPolice* officer : parts.police) {
        std::vector<engine::TriggerVolume*> volumes;
        VolumesTagged(officer->GetGameObject(), "Hand", volumes);
        // An officer gets one entry for each "Hand" volume, and they share its state: Refresh
        // marks all of them spent once GotDonut is true.
        for (engine::TriggerVolume* volume : volumes) {
            m_Thieves.push_back({m_Features.size(), {}, officer});
            m_Features.push_back(
                Region(Bounds(*volume), {Effect::Catch}, officer->GetGameObject().GetName()));
        }
    }
}

bool TrackMap::LiesLoose(const game::FoodBehaviour& food, const engine::GameObject& level,
                         glm::vec3& at) const {
    // `at` is written only after these tests pass, so callers may use it only when the result is
    // true. An item higher than 0.5 or past the finish line is not loose either.
    if (food.IsCollected() || food.m_Fall || food.m_AtEnd || food.m_Overriddden) return false;
    if (food.IsDestroyRequested() || !food.GetGameObject().IsActiveInHierarchy()) return false;
    // Items held by a thief hang under its grip, off the track.
    if (food.GetGameObject().GetParent() != &level) return false;
    at = food.GetTransform().GetPosition();
    return !(at.z > m_FinishZ || at.y > 0.5f);
}

void TrackMap::ReadLoose(engine::GameObject& level) {
    m_Loose.clear();
    // Dropping the dead references first is what allows the loop below to use each item without a
    // null test.
    std::erase_if(m_Foods, [](const engine::Ref<game::FoodBehaviour>& food) { return !food; });
    for (const engine::Ref<game::FoodBehaviour>& ref : m_Foods) {
        game::FoodBehaviour* food = ref.Get();
        glm::vec3 p;
        if (LiesLoose(*food, level, p)) m_Loose.push_back({ReadItem(*food), p.x, p.z, food});
    }
}

bool TrackMap::LooseWithin(float after, float upTo) const {
    const engine::GameObject* level = m_Level.Get();
    if (!level) return false;
    // Reads the items' present positions rather than m_Loose, so the answer does not depend on
    // when Refresh last ran. The range leaves out `after` and includes `upTo`: from 10 to 20, an
    // item at 10 does not count and one at 20 does.
    for (const engine::Ref<game::FoodBehaviour>& ref : m_Foods) {
        const game::FoodBehaviour* food = ref.Get();
        glm::vec3 p;
        if (food && LiesLoose(*food, *level, p) && p.z > after && p.z <= upTo) return true;
    }
    return false;
}

void TrackMap::Refresh() {
    engine::GameObject* level = m_Level.Get();
    // When the level object is gone, its features must go too, or the bot would steer by a track
    // that no longer exists.
    if (!level) {
        m_Features.clear();
        m_Voids.clear();
        m_Loose.clear();
        m_Thieves.clear();
        return;
    }
    for (Thief& thief : m_Thieves) {
        Feature& f = m_Features[thief.feature];
        if (game::StealerHand* hand = thief.hand.Get()) {
            f.spent = hand->GotPizza();
            f.handX = hand->GetTransform().GetPosition().x;
        } else if (game::StealerPolice* police = thief.police.Get()) {
            f.spent = police->GotDonut();
        } else {
            // A thief whose object has been destroyed can take nothing more, so it counts as
            // spent.
            f.spent = true;
        }
    }
    ReadLoose(*level);
}

}  // namespace autoplay
