/*
 * One tree is built and then switched off piece by piece, so each lookup by name has to settle on
 * a different object, or on none. The deactivations add up, so every expectation depends on those
 * made before it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

class HierarchySearchTest : public testing_support::EngineTest {};

// Screens find their buttons by name: the first shown one, depth first, wins.
TEST_F(HierarchySearchTest, FindsTheFirstActiveObjectOfTheNameDepthFirst) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* hidden = engine::GameObject::Create("Panel", root);
    engine::GameObject* hiddenButton = engine::GameObject::Create("Button", hidden);
    engine::GameObject* shown = engine::GameObject::Create("Panel", root);
    engine::GameObject* deep = engine::GameObject::Create("Row", shown);
    engine::GameObject* deepButton = engine::GameObject::Create("Button", deep);
    engine::GameObject* laterButton = engine::GameObject::Create("Button", root);

    EXPECT_EQ(root->FindActiveInChildren("Root"), root);
    // This button sits two levels down yet beats laterButton, a direct child of root, because the
    // search finishes the first Panel's subtree before going on.
    EXPECT_EQ(root->FindActiveInChildren("Button"), hiddenButton);
    hidden->SetActive(false);
    EXPECT_EQ(root->FindActiveInChildren("Panel"), shown);
    EXPECT_EQ(root->FindActiveInChildren("Button"), deepButton);
    deepButton->SetActive(false);
    EXPECT_EQ(root->FindActiveInChildren("Button"), laterButton);
    EXPECT_EQ(root->FindActiveInChildren("Missing"), nullptr);
    // The starting object must be active too.
    root->SetActive(false);
    EXPECT_EQ(root->FindActiveInChildren("Root"), nullptr);
}

}  // namespace
