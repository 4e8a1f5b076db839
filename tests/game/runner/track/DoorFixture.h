#pragma once
// A level with doors and food items built in code, an audio manager with one clip per sound, and
// helpers that carry an item along the track through real frames and trigger contacts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/platform/HeadlessAudio.h"
#include "engine/platform/Services.h"
#include "engine/scene/Template.h"
#include "game/core/EventManager.h"
#include "game/core/Level.h"
#include "game/core/Registry.h"
#include "game/runner/food/FoodBehaviour.h"
#include "game/services/AudioManager.h"
#include "game/services/VibrationManager.h"
#include "support/EngineFixture.h"

namespace door_testing {

using game::FoodBehaviour;
using FoodTier = game::FoodBehaviour::FoodTier;
using FoodType = game::FoodBehaviour::FoodType;

// Items move at this speed, so 0.5 s of travel is 3 units.
constexpr float kCarrySpeed = 6.0f;

class DoorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        game::Registry::SetVibrationEnabled(true);
        game::VibrationManager::Instance()->SetDebugEnabled(true);
        auto* audio = engine::GameObject::Create("Audio")->AddComponent<game::AudioManager>();
        audio->CollectSound = game::SoundSource("collect");
        audio->UpgradeSound = game::SoundSource("upgrade");
        audio->BakeSound = game::SoundSource("bake");
        audio->SellSound = game::SoundSource("sell");
        audio->RegularDoughOpenSound = game::SoundSource("open");
        levelObject = engine::GameObject::Create("Level");
        level = levelObject->AddComponent<game::Level>();
        m_Sold = game::EventManager::FoodSoldEvent().Connect(
            [this](game::FoodData data) { sold.push_back(data); });
        m_Money = game::EventManager::MoneyAddedEvent().Connect(
            [this](game::MoneyAddedData data) { money.push_back(data.Money); });
    }

    // A door across the track at (x, z): a volume tagged "Door" beside its door component.
    template <class D>
    D* MakeDoor(float z, float x = 0.0f, float width = 2.0f) {
        engine::GameObject* object =
            engine::GameObject::Create("Door" + std::to_string(++m_Made), levelObject);
        object->SetTag("Door");
        object->GetTransform().SetPosition({x, 0.0f, z});
        engine::TriggerVolume::AddBox(*object, glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(width, 1.0f, 0.4f));
        return object->AddComponent<D>();
    }

    // An item lying on the track at (x, z), set up by `setup` before its creation hooks run.
    template <class F>
    F* MakeItem(float z, float x = 0.0f, std::function<void(F&)> setup = {}) {
        engine::Template itemTemplate("Item", [setup](engine::GameObject& root) {
            root.SetTag("Pizza");
            engine::TriggerVolume::AddBox(root, glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(1.0f));
            F* food = root.AddComponent<F>();
            if (setup) setup(*food);
        });
        engine::GameObject* object = engine::Instantiate(itemTemplate, levelObject);
        object->GetTransform().SetPosition({x, 0.0f, z});
        return object->GetComponent<F>();
    }

    // Moves the item along z to `toZ` at the carry speed, one frame per step, then one more frame
    // so the last contact is delivered. Stops early, and lets go of the item, once `until` holds.
    void Carry(FoodBehaviour& food, float toZ, const std::function<bool()>& until = {}) {
        engine::Ref<engine::GameObject> object(&food.GetGameObject());
        const float step = kCarrySpeed / 60.0f;
        while (object) {
            if (until && until()) return;
            glm::vec3 position = object->GetTransform().GetPosition();
            if (std::abs(position.z - toZ) < 1e-4f) break;
            position.z =
                position.z < toZ ? std::min(toZ, position.z + step) : std::max(toZ, position.z - step);
            object->GetTransform().SetPosition(position);
            Frames(1);
        }
        Frames(1);
    }

    static engine::HeadlessAudio& Audio() {
        return dynamic_cast<engine::HeadlessAudio&>(engine::Services::Audio());
    }
    static int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& play : Audio().Plays()) n += play.Clip == clip;
        return n;
    }
    // Counted by the haptic's own log text, e.g. "HapticCook-MediumImpact".
    static int Haptic(const std::string& text) {
        int n = 0;
        for (const auto& line : engine::Debug::Lines()) n += line.text == text;
        return n;
    }
    void ClearRecords() {
        Audio().Clear();
        engine::Debug::ClearLines();
        money.clear();
        sold.clear();
    }

    engine::GameObject* levelObject = nullptr;
    game::Level* level = nullptr;
    std::vector<int32_t> money;
    std::vector<game::FoodData> sold;

private:
    int m_Made = 0;
    engine::Connection m_Sold;
    engine::Connection m_Money;
};

}  // namespace door_testing
