#pragma once
// A headless "Game" scene for food items: the real GameManager with one level, the real runner
// (tag "Player"), sounds and haptics recorded by name, every food event logged. Items and track
// volumes are built in code and meet through real trigger contacts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/platform/HeadlessAudio.h"
#include "engine/platform/Services.h"
#include "engine/scene/Template.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameManagerFixture.h"
#include "game/core/Level.h"
#include "game/core/Registry.h"
#include "game/runner/PlayerBehaviour.h"
#include "game/runner/food/FoodBehaviour.h"
#include "game/runner/track/Door.h"
#include "game/services/AudioManager.h"
#include "game/services/VibrationManager.h"

namespace food_testing {

// Every food event, in the order raised.
struct EventLog {
    struct Collected {
        engine::Ref<game::FoodBehaviour> food;
        bool collectedAtRaise = false;
    };
    std::vector<Collected> collected;
    std::vector<game::FoodData> died;
    std::vector<game::FoodData> sold;
    std::vector<game::FoodData> reachedEnd;
    std::vector<game::MoneyAddedData> money;
    std::vector<game::FoodStolenData> stolen;
    int levelEnd = 0;

    void Listen() {
        using game::EventManager;
        m_Connections.push_back(
            EventManager::FoodCollectedEvent().Connect([this](engine::Ref<game::FoodBehaviour> f) {
                collected.push_back({f, f && f->IsCollected()});
            }));
        m_Connections.push_back(
            EventManager::FoodDiedEvent().Connect([this](game::FoodData d) { died.push_back(d); }));
        m_Connections.push_back(
            EventManager::FoodSoldEvent().Connect([this](game::FoodData d) { sold.push_back(d); }));
        m_Connections.push_back(
            EventManager::FoodReachedEnd().Connect([this](game::FoodData d) { reachedEnd.push_back(d); }));
        m_Connections.push_back(
            EventManager::MoneyAddedEvent().Connect([this](game::MoneyAddedData d) { money.push_back(d); }));
        m_Connections.push_back(
            EventManager::FoodStolenEvent().Connect([this](game::FoodStolenData d) { stolen.push_back(d); }));
        m_Connections.push_back(EventManager::LevelEndReached().Connect([this] { ++levelEnd; }));
    }
    std::vector<int32_t> MoneyAmounts() const {
        std::vector<int32_t> amounts;
        for (const auto& m : money) amounts.push_back(m.Money);
        return amounts;
    }
    void Clear() {
        collected.clear();
        died.clear();
        sold.clear();
        reachedEnd.clear();
        money.clear();
        stolen.clear();
        levelEnd = 0;
    }

private:
    std::vector<engine::Connection> m_Connections;
};

// A door that only counts the items it was asked to process.
class CountingDoor : public game::Door {
public:
    std::vector<engine::Ref<game::FoodBehaviour>> processed;
    void ProcessDoor(game::FoodBehaviour& food) override { processed.emplace_back(&food); }
    using game::Door::ProcessDoor;
};

class FoodTest : public game_testing::GameManagerTest {
protected:
    void SetUp() override {
        RegisterLevels(1);
        game::Registry::SetVibrationEnabled(true);
        game::VibrationManager::Instance()->SetDebugEnabled(true);
        MakeAudio();
        events.Listen();
        runnerObject = engine::GameObject::Create("Runner");
        runnerObject->SetTag("Player");
        runner = runnerObject->AddComponent<game::PlayerBehaviour>();
        engine::TriggerVolume::AddBox(*runnerObject, glm::vec3(0.0f), glm::vec3(1.0f));
        manager = StartManager(1);
        ASSERT_NE(manager->CurrentLevel.Get(), nullptr);
    }

    engine::GameObject& LevelObject() { return manager->CurrentLevel->GetGameObject(); }
    void Play() { manager->SetGameState(game::GameState::Playing); }

    // A trigger volume of `tag` at `position` in the level; `setup` adds components before it goes live.
    engine::GameObject* Volume(const std::string& tag, glm::vec3 position,
                               std::function<void(engine::GameObject&)> setup = {},
                               glm::vec3 size = glm::vec3(1.0f)) {
        engine::GameObject* made = engine::Instantiate(
            engine::Template(tag,
                             [&](engine::GameObject& root) {
                                 root.SetTag(tag);
                                 root.GetTransform().SetLocalPosition(position);
                                 engine::TriggerVolume::AddBox(root, glm::vec3(0.0f), size);
                                 if (setup) setup(root);
                             }),
            &LevelObject());
        return made;
    }

    // An item (tag "Pizza", unit box) at `position` under `parent` (the level when null);
    // `setup` sets its template values before it wakes.
    template <class T = game::FoodBehaviour>
    T* MakeItem(glm::vec3 position, std::function<void(std::type_identity_t<T>&)> setup = {},
                engine::GameObject* parent = nullptr) {
        T* made = nullptr;
        engine::Instantiate(engine::Template("Item",
                                             [&](engine::GameObject& root) {
                                                 root.SetTag("Pizza");
                                                 root.GetTransform().SetLocalPosition(position);
                                                 engine::TriggerVolume::AddBox(root, glm::vec3(0.0f),
                                                                               glm::vec3(1.0f));
                                                 made = root.AddComponent<T>();
                                                 if (setup) setup(*made);
                                             }),
                            parent ? parent : &LevelObject());
        return made;
    }

    // Created under the runner: collected during its creation, then moved to `position`.
    template <class T = game::FoodBehaviour>
    T* MakeCollected(glm::vec3 position, std::function<void(std::type_identity_t<T>&)> setup = {}) {
        T* made = MakeItem<T>(glm::vec3(0.0f, 0.0f, -100.0f), std::move(setup), runnerObject);
        made->GetTransform().SetPosition(position);
        return made;
    }

    // At least one physics step, so fresh overlaps are delivered.
    void Contact() { Frames(2); }

    // Plays of the AudioManager operation's clip: the clip is named after its source ("Collect").
    int Sounds(const std::string& clip) const {
        int n = 0;
        for (const auto& play : Audio().Plays()) n += play.Clip == clip;
        return n;
    }
    // Haptics played, by their log text ("HapticCollect-HeavyImpact").
    static int Haptics(const std::string& text) {
        int n = 0;
        for (const auto& line : engine::Debug::Lines()) n += line.text == text;
        return n;
    }
    static engine::HeadlessAudio& Audio() {
        return dynamic_cast<engine::HeadlessAudio&>(engine::Services::Audio());
    }
    void ClearFeedback() {
        Audio().Clear();
        engine::Debug::ClearLines();
        events.Clear();
    }

    EventLog events;
    game::GameManager* manager = nullptr;
    engine::GameObject* runnerObject = nullptr;
    game::PlayerBehaviour* runner = nullptr;

private:
    void MakeAudio() {
        auto* audio = engine::GameObject::Create("Audio")->AddComponent<game::AudioManager>();
        audio->BakeSound = game::SoundSource("Bake");
        audio->CollectSound = game::SoundSource("Collect");
        audio->ObstacleSound = game::SoundSource("Obstacle");
        audio->PizzaSaverSound = game::SoundSource("PizzaSaver");
        audio->RegularDoughOpenSound = game::SoundSource("RegularDoughOpen");
        audio->SellSound = game::SoundSource("Sell");
        audio->ServeSound = game::SoundSource("Serve");
        audio->SprinklerSound = game::SoundSource("Sprinkler");
        audio->UpgradeSound = game::SoundSource("Upgrade");
    }
};

}  // namespace food_testing
