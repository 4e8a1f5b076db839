#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/TriggerVolume.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Listener : public Component {
public:
    std::vector<std::string> entered;  // names of the other volumes' objects
    bool destroyOther = false;

protected:
    void OnTriggerEnter(TriggerVolume& other) override {
        entered.push_back(other.GetGameObject().GetName() + "/" + other.GetGameObject().GetTag());
        if (destroyOther) Destroy(&other.GetGameObject());
    }
};

class TriggerWorldTest : public testing_support::EngineTest {
protected:
    GameObject* Box(const char* name, glm::vec3 pos, const char* tag = "Untagged",
                    GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->SetTag(tag);
        go->GetTransform().SetPosition(pos);
        TriggerVolume::AddBox(*go, {0, 0, 0}, {1, 1, 1});
        return go;
    }
    void FixedSteps(int n) { Frames(n, 0.02f); }
};

TEST_F(TriggerWorldTest, EnterOncePerMeetingOnBothSides) {
    GameObject* a = Box("a", {0, 0, 0}, "Player");
    GameObject* b = Box("b", {5, 0, 0}, "Pizza");
    auto* la = a->AddComponent<Listener>();
    auto* lb = b->AddComponent<Listener>();
    FixedSteps(3);
    EXPECT_TRUE(la->entered.empty());

    b->GetTransform().SetPosition({0.5f, 0, 0});
    FixedSteps(5);  // stays overlapping
    EXPECT_EQ(la->entered, (std::vector<std::string>{"b/Pizza"}));
    EXPECT_EQ(lb->entered, (std::vector<std::string>{"a/Player"}));

    b->GetTransform().SetPosition({3, 0, 0});
    FixedSteps(2);
    b->GetTransform().SetPosition({0, 0, 0.9f});
    FixedSteps(2);
    EXPECT_EQ(la->entered.size(), 2u);
    EXPECT_EQ(lb->entered.size(), 2u);
}

TEST_F(TriggerWorldTest, VolumeOnAChildReportsToTheChildThatCarriesIt) {
    GameObject* parent = GameObject::Create("parent");
    auto* parentListener = parent->AddComponent<Listener>();
    GameObject* child = Box("child", {0, 0, 10}, "Hand", parent);
    auto* childListener = child->AddComponent<Listener>();
    GameObject* item = Box("item", {0, 0, 10.5f}, "Pizza");
    item->AddComponent<Listener>();
    FixedSteps(1);
    EXPECT_EQ(childListener->entered, (std::vector<std::string>{"item/Pizza"}));
    EXPECT_TRUE(parentListener->entered.empty());
    EXPECT_EQ(item->GetComponent<Listener>()->entered, (std::vector<std::string>{"child/Hand"}));
}

TEST_F(TriggerWorldTest, MovingWithTheParentAndRotatedBoxesCount) {
    GameObject* runner = GameObject::Create("runner");
    GameObject* holder = Box("holder", {0, 0, 0}, "Player", runner);
    auto* l = holder->AddComponent<Listener>();
    GameObject* door = Box("door", {0, 0, 3}, "Door");
    door->GetTransform().SetLocalScale({4, 1, 0.2f});
    door->GetTransform().SetEulerAngles({0, 45, 0});
    FixedSteps(1);
    EXPECT_TRUE(l->entered.empty());
    for (int i = 0; i < 20 && l->entered.empty(); ++i) {
        runner->GetTransform().SetPosition({0, 0, 0.2f * float(i)});
        FixedSteps(1);
    }
    EXPECT_EQ(l->entered, (std::vector<std::string>{"door/Door"}));
}

TEST_F(TriggerWorldTest, DisabledVolumesAreSilentAndReenteringCountsAgain) {
    GameObject* a = Box("a", {0, 0, 0});
    GameObject* b = Box("b", {0.2f, 0, 0});
    auto* la = a->AddComponent<Listener>();
    FixedSteps(1);
    ASSERT_EQ(la->entered.size(), 1u);
    b->GetComponent<TriggerVolume>()->SetEnabled(false);
    FixedSteps(2);
    b->GetComponent<TriggerVolume>()->SetEnabled(true);
    FixedSteps(1);
    EXPECT_EQ(la->entered.size(), 2u);
    b->SetActive(false);
    FixedSteps(1);
    b->SetActive(true);
    FixedSteps(1);
    EXPECT_EQ(la->entered.size(), 3u);
}

TEST_F(TriggerWorldTest, DestroyingTheOtherInsideTheHandlerIsSafe) {
    GameObject* saw = Box("saw", {0, 0, 0}, "Obstacle");
    saw->AddComponent<Listener>()->destroyOther = true;
    Ref<GameObject> item(Box("item", {0.1f, 0, 0}, "Pizza"));
    item->AddComponent<Listener>();
    FixedSteps(2);
    EXPECT_FALSE(item);
}

TEST_F(TriggerWorldTest, FixedStepsFollowScaledTime) {
    GameObject* a = Box("a", {0, 0, 0});
    auto* l = a->AddComponent<Listener>();
    GameObject* b = Box("b", {0, 0, 2});
    Time::SetTimeScale(0.0f);
    b->GetTransform().SetPosition({0, 0, 0});
    Frames(10);
    EXPECT_TRUE(l->entered.empty());  // paused time: no physics
    Time::SetTimeScale(1.0f);
    Frames(2);
    EXPECT_EQ(l->entered.size(), 1u);
}

}  // namespace
