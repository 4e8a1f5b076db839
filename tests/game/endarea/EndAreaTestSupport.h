#pragma once
// An end area built in code the way its content builds it: a tower of tiles (a mesh with its label
// first and a hidden badge second), themes, titles, a hand position and a money stack. The
// materials live as long as the builder; the objects as long as the level they are put in.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/TriggerVolume.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"
#include "game/endarea/EndAreaBehaviour.h"

namespace endarea_testing {

struct AreaOptions {
    int tiles = 73;
    int themes = 2;
    // Children of every tile: its label, then (with 2) the best-score badge.
    int tileChildren = 2;
};

inline void BuildTile(engine::GameObject& tile, int children) {
    tile.AddComponent<engine::MeshRenderer>()->SetMeshName("Tile");
    engine::GameObject::Create("Label", &tile)->AddComponent<engine::Text>();
    if (children > 1) engine::GameObject::Create("Badge", &tile)->SetActive(false);
}

struct TowerBuilder {
    TowerBuilder() {
        for (int g = 0; g < 3; ++g) {
            game::EndAreaBehaviour::Theme theme;
            for (const char* part : {"A", "B", "Title"})
                theme.m_Materials.push_back(engine::Material::Create("Theme" + std::to_string(g) + part));
            themes.push_back(theme);
        }
        highScore = engine::Material::Create("HighScore");
        bill = std::make_shared<engine::Template>("Bill", [](engine::GameObject& root) {
            root.AddComponent<engine::MeshRenderer>()->SetMeshName("Bill");
        });
    }

    // The area at `position` under `parent`, arranged as its content step does: a volume over its
    // first unit, the hand 2 further, the money stack on the ground 2.6 further, the tower at 3.
    game::EndAreaBehaviour* Build(engine::GameObject* parent, glm::vec3 position,
                                  const AreaOptions& options = {}) {
        const int children = options.tileChildren;
        extraTile = std::make_shared<engine::Template>(
            "ExtraTile", [children](engine::GameObject& root) { BuildTile(root, children); });
        engine::Instantiate(
            engine::Template(
                "EndArea",
                [&](engine::GameObject& root) {
                    root.GetTransform().SetLocalPosition(position);
                    engine::TriggerVolume::AddBox(root, {0.0f, 1.0f, 0.5f}, {5.0f, 2.0f, 1.0f});
                    area = root.AddComponent<game::EndAreaBehaviour>();
                    hand = engine::GameObject::Create("Hand", &root);
                    hand->GetTransform().SetLocalPosition({0.0f, 0.0f, 2.0f});
                    money = engine::GameObject::Create("Money", &root);
                    money->GetTransform().SetLocalPosition({0.0f, 0.0f, 2.6f});
                    tower = engine::GameObject::Create("Tower", &root);
                    tower->GetTransform().SetLocalPosition({0.0f, 0.0f, 3.0f});
                    for (int i = 0; i < options.tiles; ++i) {
                        auto* tile = engine::GameObject::Create("Tile " + std::to_string(i), tower);
                        tile->GetTransform().SetLocalPosition({0.0f, 0.15f + 0.3f * float(i), 0.0f});
                        BuildTile(*tile, options.tileChildren);
                        area->m_MeshRenderers.emplace_back(tile->GetComponent<engine::MeshRenderer>());
                        area->m_Texts.emplace_back(tile->GetChild(0)->GetComponent<engine::Text>());
                    }
                    for (int t = 0; t < 9; ++t) area->m_Titles.push_back("Title" + std::to_string(t));
                    area->m_Themes.assign(themes.begin(), themes.begin() + options.themes);
                    area->m_HighScoreMaterial = highScore;
                    area->m_EndTilePrefab = extraTile;
                    area->m_MoneyPrefab = bill;
                    area->m_MoneyParent = money;
                    area->m_HandPosition = hand;
                    for (const char* name : {"Plain", "Restaurant"})
                        area->m_Areas.emplace_back(engine::GameObject::Create(name, &root));
                    area->Arrange();
                }),
            parent);
        return area;
    }

    engine::GameObject& Tile(int32_t index) const { return area->TileRenderer(index)->GetGameObject(); }
    std::string Label(int32_t index) const {
        return Tile(index).GetChild(0)->GetComponent<engine::Text>()->GetText();
    }
    std::string MaterialName(int32_t index) const {
        return area->TileRenderer(index)->GetSharedMaterial()->GetName();
    }
    // Tiles wearing the best-score look.
    std::vector<int32_t> MarkedTiles() const {
        std::vector<int32_t> marked;
        const auto total =
            area->BaseTileCount() + static_cast<int32_t>(area->AdditionalTileRenderers().size());
        for (int32_t i = 0; i < total; ++i)
            if (area->TileRenderer(i)->GetSharedMaterial() == highScore) marked.push_back(i);
        return marked;
    }

    std::vector<game::EndAreaBehaviour::Theme> themes;
    std::shared_ptr<engine::Material> highScore;
    engine::TemplatePtr bill;
    engine::TemplatePtr extraTile;
    game::EndAreaBehaviour* area = nullptr;
    engine::GameObject* hand = nullptr;
    engine::GameObject* money = nullptr;
    engine::GameObject* tower = nullptr;
};

}  // namespace endarea_testing
