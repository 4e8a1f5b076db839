// World values are kept between reads: after any change anywhere up the chain they must be what
// walking the parents gives, to the bit, and the change stamp must tell a cache whether to look.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/TransformInline.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Transform;

glm::mat4 LocalMatrix(const Transform& t) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), t.GetLocalPosition());
    m *= glm::mat4_cast(t.GetLocalRotation());
    return glm::scale(m, t.GetLocalScale());
}

// What the world values are by definition, walking the parents every time.
glm::mat4 Matrix(const Transform& t) {
    const Transform* parent = t.GetParent();
    return parent ? Matrix(*parent) * LocalMatrix(t) : LocalMatrix(t);
}
glm::vec3 Position(const Transform& t) {
    const Transform* parent = t.GetParent();
    return parent ? glm::vec3(Matrix(*parent) * glm::vec4(t.GetLocalPosition(), 1.0f)) : t.GetLocalPosition();
}
glm::quat Rotation(const Transform& t) {
    const Transform* parent = t.GetParent();
    return parent ? glm::normalize(Rotation(*parent) * t.GetLocalRotation()) : t.GetLocalRotation();
}
glm::vec3 Scale(const Transform& t) {
    const Transform* parent = t.GetParent();
    return parent ? Scale(*parent) * t.GetLocalScale() : t.GetLocalScale();
}

void ExpectSame(const glm::vec3& a, const glm::vec3& b) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a[i], b[i]) << "component " << i;
}

class TransformTest : public testing_support::EngineTest {
protected:
    TransformTest() {
        root = GameObject::Create("root");
        mid = GameObject::Create("mid", root);
        leaf = GameObject::Create("leaf", mid);
        other = GameObject::Create("other");
        root->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
        mid->GetTransform().SetLocalPosition({0.5f, 0.0f, 4.0f});
        mid->GetTransform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
        leaf->GetTransform().SetLocalPosition({0.25f, 1.0f, -2.0f});
        other->GetTransform().SetPosition({-3.0f, 0.0f, 7.0f});
        other->GetTransform().SetLocalScale({2.0f, 1.0f, 0.5f});
    }

    // The middle too: with no turn and no scale up the chain, poses take a shortcut past the
    // matrices that must give the same bits.
    void ExpectLeafFresh() {
        ExpectFresh(mid->GetTransform());
        ExpectFresh(leaf->GetTransform());
    }
    void ExpectFresh(const Transform& t) {
        ExpectSame(t.GetPosition(), Position(t));
        const glm::quat q = t.GetRotation(), r = Rotation(t);
        EXPECT_TRUE(q.w == r.w && q.x == r.x && q.y == r.y && q.z == r.z);
        ExpectSame(t.GetLossyScale(), Scale(t));
        EXPECT_EQ(t.GetLocalToWorldMatrix(), Matrix(t));
        EXPECT_EQ(t.GetWorldToLocalMatrix(), glm::inverse(Matrix(t)));
        ExpectSame(t.TransformPoint({1.0f, -1.0f, 2.0f}),
                   glm::vec3(Matrix(t) * glm::vec4(1.0f, -1.0f, 2.0f, 1.0f)));
    }

    GameObject* root = nullptr;
    GameObject* mid = nullptr;
    GameObject* leaf = nullptr;
    GameObject* other = nullptr;
};

TEST_F(TransformTest, WorldValuesFollowEveryChangeUpTheChain) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"the root moves",
         [&] {
             root->GetTransform().SetPosition({-4.0f, 0.5f, 10.0f});
         }},
        {"the root turns",
         [&] {
             root->GetTransform().SetEulerAngles({10.0f, 45.0f, -5.0f});
         }},
        {"the root scales",
         [&] {
             root->GetTransform().SetLocalScale({2.0f, 2.0f, 0.5f});
         }},
        {"the middle moves in world space",
         [&] {
             mid->GetTransform().SetPosition({3.0f, 3.0f, 3.0f});
         }},
        {"the middle turns in world space",
         [&] {
             mid->GetTransform().SetRotation(engine::EulerToQuat({0, 90, 0}));
         }},
        {"the leaf itself moves",
         [&] {
             leaf->GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
         }},
        {"the leaf moves to a world point",
         [&] {
             leaf->GetTransform().SetPosition({0.0f, 0.0f, 20.0f});
         }},
        {"the middle stops turning",
         [&] { mid->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }},
        {"the leaf moves to a world point under parents that only move",
         [&] {
             leaf->GetTransform().SetPosition({0.1f, -0.3f, 20.7f});
             const glm::vec4 local =
                 glm::inverse(Matrix(mid->GetTransform())) * glm::vec4(0.1f, -0.3f, 20.7f, 1.0f);
             ExpectSame(leaf->GetTransform().GetLocalPosition(), glm::vec3(local));
         }},
        {"the middle is put under another parent, keeping its world pose",
         [&] { mid->SetParent(other, true); }},
        {"the middle is put under another parent, keeping its local pose",
         [&] { mid->SetParent(root, false); }},
        {"the middle becomes a root", [&] { mid->SetParent(nullptr, true); }},
        {"the old parent moves after the move",
         [&] {
             root->GetTransform().SetPosition({9.0f, 9.0f, 9.0f});
         }},
    };
    ExpectLeafFresh();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        ExpectLeafFresh();
        ExpectLeafFresh();  // a read leaves nothing behind
    }
}

TEST_F(TransformTest, TheChangeStampGrowsWithEveryChangeOnTheWayToTheRootAndOnlyThen) {
    const Transform& t = leaf->GetTransform();
    uint64_t stamp = t.GetWorldChangeStamp();
    EXPECT_EQ(t.GetWorldChangeStamp(), stamp);
    other->GetTransform().SetPosition({5.0f, 5.0f, 5.0f});  // not on the way
    GameObject::Create("sibling", mid)->GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(t.GetWorldChangeStamp(), stamp);

    for (Transform* changed : {&root->GetTransform(), &mid->GetTransform(), &leaf->GetTransform()}) {
        SCOPED_TRACE(changed->GetGameObject().GetName());
        changed->SetLocalPosition(changed->GetLocalPosition() + glm::vec3(0.0f, 0.0f, 1.0f));
        EXPECT_GT(t.GetWorldChangeStamp(), stamp);
        stamp = t.GetWorldChangeStamp();
    }
    mid->SetParent(other, true);
    EXPECT_GT(t.GetWorldChangeStamp(), stamp);
}

// Under parents that only move, poses take a shortcut; with a turn or a scale anywhere on the
// chain they do not. Every mix must read what walking the parents gives, also when the lower
// poses are worked out again only after the chain moved above them.
TEST_F(TransformTest, EveryMixOfTurnAndScaleAlongAChainReadsWhatWalkingGives) {
    GameObject* top = GameObject::Create("top");
    GameObject* middle = GameObject::Create("middle", top);
    GameObject* bottom = GameObject::Create("bottom", middle);
    GameObject* chain[] = {top, middle, bottom};
    // Two bits per level, top first: turned, scaled.
    for (int mix = 0; mix < 64; ++mix) {
        SCOPED_TRACE("mix " + std::to_string(mix));
        for (int level = 0; level < 3; ++level) {
            Transform& t = chain[level]->GetTransform();
            const bool turned = ((mix >> (2 * level)) & 1) != 0;
            const bool scaled = ((mix >> (2 * level + 1)) & 1) != 0;
            t.SetLocalRotation(turned ? engine::EulerToQuat({5.0f, 33.0f, 0.0f}) : glm::quat(1, 0, 0, 0));
            t.SetLocalScale(scaled ? glm::vec3(1.5f, 0.75f, 3.0f) : glm::vec3(1.0f));
            t.SetLocalPosition({0.1f + 0.3f * static_cast<float>(level), -0.7f, 1.3f});
        }
        ExpectFresh(bottom->GetTransform());
        ExpectFresh(middle->GetTransform());
        top->GetTransform().SetPosition({0.37f, 1.1f, 12.9f});
        ExpectFresh(bottom->GetTransform());  // first, so it works out the middle's pose on the way
        ExpectFresh(middle->GetTransform());
        middle->GetTransform().SetPosition({-2.3f, 0.6f, 7.7f});
        ExpectFresh(bottom->GetTransform());
        ExpectFresh(top->GetTransform());
    }
}

// Marking a change skips children nobody read since their last marking. Whatever a read worked
// out below (a pose, a matrix, an inverse, a stamp) and however deep, every later change above
// must still reach it, and a read leaves the marks of its neighbours alone.
TEST_F(TransformTest, AChangeReachesEveryValueReadBelowItSinceTheLastChange) {
    GameObject* top = GameObject::Create("top");
    GameObject* upper = GameObject::Create("upper", top);
    GameObject* lower = GameObject::Create("lower", upper);
    GameObject* bottom = GameObject::Create("bottom", lower);
    GameObject* side = GameObject::Create("side", upper);
    GameObject* nodes[] = {top, upper, lower, bottom, side};
    const auto reset = [&] {
        top->SetParent(nullptr, false);
        upper->SetParent(top, false);
        lower->SetParent(upper, false);
        bottom->SetParent(lower, false);
        side->SetParent(upper, false);
        float k = 0.0f;
        for (GameObject* node : nodes) {
            Transform& t = node->GetTransform();
            t.SetLocalPosition({0.3f + k, -0.2f * k, 1.1f + k});
            t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            t.SetLocalScale(glm::vec3(1.0f));
            k += 1.0f;
        }
        // A turn below the middle, so reads under it go through the matrices.
        lower->GetTransform().SetLocalEulerAngles({0.0f, 25.0f, 10.0f});
    };
    struct Step {
        const char* what;
        std::function<void()> run;
    };
    const Step reads[] = {
        {"nothing", [] {}},
        {"the bottom's pose", [&] { (void)bottom->GetTransform().GetPosition(); }},
        {"the bottom's matrix", [&] { (void)bottom->GetTransform().GetLocalToWorldMatrix(); }},
        {"the bottom's inverse", [&] { (void)bottom->GetTransform().GetWorldToLocalMatrix(); }},
        {"the bottom's stamp", [&] { (void)bottom->GetTransform().GetWorldChangeStamp(); }},
        {"the side's pose only", [&] { (void)side->GetTransform().GetRotation(); }},
        {"the lower's pose only", [&] { (void)lower->GetTransform().GetPosition(); }},
        {"a point through the lower",
         [&] {
             (void)lower->GetTransform().TransformPoint({1.0f, 2.0f, 3.0f});
         }},
    };
    const Step changes[] = {
        {"the top moves",
         [&] {
             top->GetTransform().SetPosition({2.0f, -1.0f, 6.5f});
         }},
        {"the top moves locally",
         [&] {
             top->GetTransform().SetLocalPosition({-0.7f, 0.25f, 3.0f});
         }},
        {"the upper moves to a world point",
         [&] {
             upper->GetTransform().SetPosition({1.5f, 0.5f, 9.25f});
         }},
        {"the upper turns",
         [&] {
             upper->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 40.0f});
         }},
        {"the top scales",
         [&] {
             top->GetTransform().SetLocalScale({2.0f, 0.5f, 1.0f});
         }},
        {"the lower moves to a world point",
         [&] {
             lower->GetTransform().SetPosition({0.0f, 3.0f, -4.0f});
         }},
        {"the lower goes under the side", [&] { lower->SetParent(side, true); }},
    };
    for (const Step& first : changes) {
        for (const Step& read : reads) {
            for (const Step& second : changes) {
                SCOPED_TRACE(std::string(first.what) + ", then " + read.what + ", then " + second.what);
                reset();
                for (GameObject* node : nodes) ExpectFresh(node->GetTransform());
                const uint64_t stamp = bottom->GetTransform().GetWorldChangeStamp();
                first.run();
                read.run();
                second.run();
                EXPECT_GT(bottom->GetTransform().GetWorldChangeStamp(), stamp);
                for (GameObject* node : nodes) ExpectFresh(node->GetTransform());
            }
        }
    }
}

// Writes, reads and re-parenting in a random order, each value checked against walking the parents
// only now and then, so stale and fresh nodes mix: positions written onto fresh poses and the
// inline write must read what walking gives, and the stamp must grow exactly for the nodes at or
// below a change.
TEST_F(TransformTest, RandomChangesAndReadsAlwaysReadWhatWalkingGives) {
    GameObject* top = GameObject::Create("top");
    GameObject* upper = GameObject::Create("upper", top);
    GameObject* lower = GameObject::Create("lower", upper);
    GameObject* bottom = GameObject::Create("bottom", lower);
    GameObject* side = GameObject::Create("side", top);
    std::vector<GameObject*> nodes = {top, upper, lower, bottom, side};
    std::mt19937 random(20261224u);
    const auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    // Away from zero, so a sum and a matrix product with the identity give the same bits.
    const auto point = [&] {
        const float x = uniform(0.5f, 9.0f), y = uniform(-9.0f, -0.5f), z = uniform(0.5f, 40.0f);
        return glm::vec3(x, y, z);
    };
    const glm::quat turns[] = {glm::quat(1.0f, 0.0f, 0.0f, 0.0f), engine::EulerToQuat({0.0f, 0.0f, 35.0f}),
                               engine::EulerToQuat({10.0f, 70.0f, 0.0f}),
                               engine::EulerToQuat({0.0f, 180.0f, 0.0f})};
    const glm::vec3 scales[] = {glm::vec3(1.0f), glm::vec3(2.0f, 0.5f, 1.5f)};
    const auto below = [&](GameObject* node, GameObject* changed) {
        return node->GetTransform().IsChildOf(changed->GetTransform());
    };
    std::vector<uint64_t> stamps;
    for (GameObject* node : nodes) stamps.push_back(node->GetTransform().GetWorldChangeStamp());
    std::vector<bool> changed(nodes.size(), false);
    for (int step = 0; step < 3000; ++step) {
        GameObject* node = nodes[pick(nodes.size())];
        Transform& t = node->GetTransform();
        const size_t what = pick(10);
        std::string did;
        switch (what) {
            case 0:
            case 1:
                t.SetLocalPosition(point());
                did = "local position";
                break;
            case 2:
                t.SetPosition(point());
                did = "position";
                break;
            case 3:
                t.SetPositionInline(point());
                did = "inline position";
                break;
            case 4:
                t.SetLocalRotation(turns[pick(std::size(turns))]);
                did = "local rotation";
                break;
            case 5:
                t.SetRotation(turns[pick(std::size(turns))]);
                did = "rotation";
                break;
            case 6:
                t.SetLocalScale(scales[pick(std::size(scales))]);
                did = "local scale";
                break;
            case 7: {
                // Under another node (never one of its own) or none.
                GameObject* parent = pick(6) == 0 ? nullptr : nodes[pick(nodes.size())];
                if (parent == node->GetParent() || (parent && below(parent, node))) break;
                node->SetParent(parent, pick(2) == 0);
                did = "parent";
                break;
            }
            default:
                (void)t.GetPosition();
                (void)nodes[pick(nodes.size())]->GetTransform().GetRotation();
                break;
        }
        if (!did.empty())
            for (size_t i = 0; i < nodes.size(); ++i) changed[i] = changed[i] || below(nodes[i], node);
        if (step % 5 != 4) continue;
        for (size_t i = 0; i < nodes.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(step) + ", " + did + " of " + node->GetName() +
                         ", reading " + nodes[i]->GetName());
            const uint64_t stamp = nodes[i]->GetTransform().GetWorldChangeStamp();
            if (changed[i])
                EXPECT_GT(stamp, stamps[i]);
            else
                EXPECT_EQ(stamp, stamps[i]);
            stamps[i] = stamp;
            changed[i] = false;
            ExpectFresh(nodes[i]->GetTransform());
        }
        if (HasFailure()) return;
    }
}

// A turn about z alone takes a shortcut past the other two angles; it must give the bits of the
// full conversion, and angles that only compare equal to zero must not take it.
TEST_F(TransformTest, TurnsAboutZAloneConvertAsTheFullConversion) {
    const auto full = [](const glm::vec3& degrees) {
        const glm::vec3 r = glm::radians(degrees);
        return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
    };
    const auto same = [](const glm::quat& a, const glm::quat& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    };
    std::vector<glm::vec3> cases;
    for (float z : {0.0f, -0.0f, 0.5f, -0.5f, 30.0f, 45.0f, 90.0f, -90.0f, 179.99f, 180.0f, -180.0f, 270.0f,
                    360.0f, 720.5f, -1e6f, std::numeric_limits<float>::denorm_min()}) {
        cases.push_back({0.0f, 0.0f, z});
        cases.push_back({-0.0f, 0.0f, z});
        cases.push_back({0.0f, -0.0f, z});
        cases.push_back({12.0f, 0.0f, z});
        cases.push_back({0.0f, -40.0f, z});
    }
    std::mt19937 random(7u);
    std::uniform_real_distribution<float> angle(-400.0f, 400.0f);
    for (int i = 0; i < 2000; ++i) cases.push_back({0.0f, 0.0f, angle(random)});
    for (const glm::vec3& degrees : cases) {
        const glm::quat got = engine::EulerToQuat(degrees), expected = full(degrees);
        EXPECT_TRUE(same(got, expected))
            << degrees.x << ", " << degrees.y << ", " << degrees.z << ": (" << got.w << ", " << got.x << ", "
            << got.y << ", " << got.z << ") instead of (" << expected.w << ", " << expected.x << ", "
            << expected.y << ", " << expected.z << ")";
    }
}

}  // namespace
