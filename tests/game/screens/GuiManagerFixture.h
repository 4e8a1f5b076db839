/*
 * Builds the screens' test scene in code and hands it to the suites through raw pointers.
 * SetUpScene registers the levels, makes the camera, game manager, canvas and shop, and only then
 * runs a frame, so that frame meets the complete wiring. The panel subclasses write into one
 * shared journal, where tests read how often and in what order calls came. The coin holder's
 * children, the in-memory store and the published events supply the rest of the evidence. A suite
 * must call SetUpScene before it uses the pointers.
 */
#pragma once
// A headless "Game" scene around a real GameManager and GuiManager: a main camera, a canvas with
// panels that journal the calls they get, the coin counter, the corner buttons and a ShopManager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Services.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/GameManagerFixture.h"
#include "game/screens/GameoverPanel.h"
#include "game/screens/GuiManager.h"
#include "game/screens/LevelPassedPanel.h"
#include "game/screens/MainMenuPanel.h"
#include "game/screens/OfflineEarningPanel.h"
#include "game/screens/PlayPanel.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/ShopPanel.h"
#include "game/shop/ShopManager.h"
#include "support/EngineFixture.h"

namespace gui_testing {

using testing_support::Journal;

// Both overrides log without calling the base class, so the real menu's own work in these two
// steps does not run in this scene.
class JournalMainMenu : public game::MainMenuPanel {
public:
    explicit JournalMainMenu(Journal& journal) : m_Journal(journal) {}
    void AnimateStart() override { m_Journal.Add("MainMenu.AnimateStart"); }

protected:
    void OnEnable() override { m_Journal.Add("MainMenu.OnEnable"); }

private:
    // A reference, not a copy: the journal has to outlive the panel, and the fixture passes the
    // same one to each journalling panel.
    Journal& m_Journal;
};

class JournalPlay : public game::PlayPanel {
public:
    explicit JournalPlay(Journal& journal) : m_Journal(journal) {}
    void UpdatePanel() override { m_Journal.Add("Play.UpdatePanel"); }

private:
    Journal& m_Journal;
};

// The other two overrides only log, while ProgressPanel logs and then runs the real step, so a
// test can count the call and still see what the step does to the game.
class JournalLevelPassed : public game::LevelPassedPanel {
public:
    explicit JournalLevelPassed(Journal& journal) : m_Journal(journal) {}
    void UpdatePanel() override { m_Journal.Add("LevelPassed.UpdatePanel"); }
    void ProgressPanel() override {
        m_Journal.Add("LevelPassed.ProgressPanel");
        game::LevelPassedPanel::ProgressPanel();
    }

protected:
    void OnEnable() override { m_Journal.Add("LevelPassed.OnEnable"); }

private:
    Journal& m_Journal;
};

class JournalGameover : public game::GameoverPanel {
public:
    explicit JournalGameover(Journal& journal) : m_Journal(journal) {}
    void AnimateTapToRestart() override { m_Journal.Add("Gameover.AnimateTapToRestart"); }

private:
    Journal& m_Journal;
};

class JournalSettings : public game::SettingsPanel {
public:
    explicit JournalSettings(Journal& journal) : m_Journal(journal) {}
    void InitPanel() override { m_Journal.Add("Settings.InitPanel"); }

private:
    Journal& m_Journal;
};

class GuiManagerTest : public game_testing::GameManagerTest {
protected:
    // A camera at (0, 0, -10) looking down +z: the origin is the screen's centre.
    static constexpr glm::vec3 kCameraPosition{0.0f, 0.0f, -10.0f};
    // Where the coin icon's pivot sits in the coin holder, which stands at the canvas' top right.
    static constexpr glm::vec3 kCounterIcon{-120.0f, -60.0f, 0.0f};

    // The scene with its first frame run: level 1 is in place and the panels are initialised.
    void SetUpScene(int levelCount = 3) {
        RegisterLevels(levelCount);
        MakeCamera();
        manager = MakeManager(levelCount);
        MakeGui();
        shop = engine::GameObject::Create("ShopManager")->AddComponent<game::ShopManager>();
        // Comes last because the frame may run start-up code in any of the objects above, which
        // must exist and be wired by then.
        Frames(1);
    }

    void MakeCamera() {
        engine::GameObject* object = engine::GameObject::Create("Main Camera");
        object->SetTag(engine::Camera::kMainCameraTag);
        object->GetTransform().SetPosition(kCameraPosition);
        camera = object->AddComponent<engine::Camera>();
    }

    // Makes a named child with a RectTransform and sets its own active flag last. The returned
    // pointer does not own the element.
    engine::RectTransform* Element(const std::string& name, engine::GameObject& parent, bool active = true) {
        engine::GameObject* object = engine::GameObject::Create(name, &parent);
        auto* rect = object->AddComponent<engine::RectTransform>();
        object->SetActive(active);
        return rect;
    }

    // The element is already inactive when the panel component is added, so a panel starts hidden
    // and waits for the GuiManager to show it. The panel type must take a Journal& in its
    // constructor.
    template <class Panel>
    Panel* AddPanel(const std::string& name) {
        engine::GameObject& object = Element(name, *canvasObject, false)->GetGameObject();
        return object.AddComponent<Panel>(journal);
    }

    // The GuiManager is added before the things it refers to, and its fields are filled one by one
    // afterwards. That works because no frame runs until SetUpScene has finished the wiring.
    void MakeGui() {
        canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        gui = canvasObject->AddComponent<game::GuiManager>();
        gui->LevelText = Element("LevelText", *canvasObject)->GetGameObject().AddComponent<engine::Text>();
        mainMenu = AddPanel<JournalMainMenu>("MainMenuPanel");
        play = AddPanel<JournalPlay>("PlayPanel");
        levelPassed = AddPanel<JournalLevelPassed>("LevelPassedPanel");
        gameover = AddPanel<JournalGameover>("GameoverPanel");
        settings = AddPanel<JournalSettings>("SettingsPanel");
        gui->MainMenuPanel = mainMenu;
        gui->PlayPanel = play;
        gui->LevelPassedPanel = levelPassed;
        gui->GameoverPanel = gameover;
        gui->SettingsPanel = settings;
        // This panel and the shop panel are the real classes, so they leave no journal lines;
        // tests judge them by their active flag.
        engine::GameObject& offline = Element("OfflineEarningPanel", *canvasObject, false)->GetGameObject();
        gui->OfflineEarningPanel = offline.AddComponent<game::OfflineEarningPanel>();
        engine::GameObject& shopPanel = Element("ShopPanel", *canvasObject, false)->GetGameObject();
        gui->ShopPanel = shopPanel.AddComponent<game::ShopPanel>();
        gui->SettingsButton = Element("SettingsButton", *canvasObject);
        gui->RestartButton = Element("RestartButton", *canvasObject, false);

        // Anchors and pivot at (1, 1) put the holder's top-right corner on the canvas' top-right
        // corner, from where its 320 by 120 area extends left and down.
        holder = Element("CoinCounter", *canvasObject);
        holder->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
        holder->SetPivot({1.0f, 1.0f});
        holder->SetSizeDelta({320.0f, 120.0f});
        engine::RectTransform* icon = Element("CoinIcon", holder->GetGameObject());
        icon->SetAnchoredPosition3D(kCounterIcon);
        gui->m_TargetTransform = icon;
        // The inactive template for the coins. Its depth of 50 differs from the 0 that the flight
        // test expects of a clone, so a depth merely copied from here would be noticed.
        engine::RectTransform* coin = Element("FlyingCoin", holder->GetGameObject(), false);
        coin->SetSizeDelta({80.0f, 80.0f});
        coin->SetAnchoredPosition3D({0.0f, 0.0f, 50.0f});
        coin->GetGameObject().AddComponent<engine::Image>()->SetSprite("Coin");
        gui->m_RectTransform = coin;
        // Two counter texts, so that a balance written to the first one alone fails the balance
        // check.
        for (const char* name : {"CoinText", "ShopCoinText"})
            gui->m_CoinTexts.emplace_back(
                Element(name, holder->GetGameObject())->GetGameObject().AddComponent<engine::Text>());

        engine::GameObject& fps = Element("FpsText", *canvasObject, false)->GetGameObject();
        gui->m_FpsText = fps.AddComponent<engine::Text>();
        popup = &Element("BistroPopup", *canvasObject, false)->GetGameObject();
        gui->m_BistroPopup = popup;
    }

    // The flying coin clones alive now, in spawn order.
    std::vector<engine::RectTransform*> LiveCoins() const {
        // Scans the holder's children in index order. The name test leaves out the template, the
        // icon and the texts, which share this parent.
        std::vector<engine::RectTransform*> coins;
        const engine::GameObject& parent = holder->GetGameObject();
        for (size_t i = 0; i < parent.GetChildCount(); ++i) {
            engine::GameObject* child = parent.GetChild(i);
            // A landed coin can still be listed as a child after its destruction was requested, so
            // such children are not counted as alive.
            if (child->GetName() == "FlyingCoin (Clone)" && !child->IsDestroyRequested() &&
                child->IsActiveSelf())
                coins.push_back(child->GetComponent<engine::RectTransform>());
        }
        return coins;
    }

    // A null component counts as not shown. Only the object's own flag is read, so a hidden parent
    // makes no difference to the answer.
    static bool Shown(const engine::Component* component) {
        return component && component->GetGameObject().IsActiveSelf();
    }
    template <class T>
    static bool Shown(const engine::Ref<T>& ref) {
        return Shown(ref.Get());
    }

    // The cast is to a reference, so it throws if another kind of store is installed. Tests need
    // the concrete type for SaveCount.
    static engine::MemoryPreferenceStore& Store() {
        return dynamic_cast<engine::MemoryPreferenceStore&>(engine::Services::Preferences());
    }
    // Adds 1 for each exact name match. Events pile up during a test, so callers that act
    // repeatedly compare the count before and after.
    static int CustomCount(const std::string& name) {
        int n = 0;
        for (const std::string& event : Publisher().CustomEventNames()) n += event == name;
        return n;
    }

    // These stay null until SetUpScene runs, and none of them owns its object.
    game::GameManager* manager = nullptr;
    game::GuiManager* gui = nullptr;
    game::ShopManager* shop = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* holder = nullptr;
    engine::GameObject* popup = nullptr;
    JournalMainMenu* mainMenu = nullptr;
    JournalPlay* play = nullptr;
    JournalLevelPassed* levelPassed = nullptr;
    JournalGameover* gameover = nullptr;
    JournalSettings* settings = nullptr;
};

}  // namespace gui_testing
