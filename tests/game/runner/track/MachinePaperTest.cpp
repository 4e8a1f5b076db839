/*
 * Checks the paper machine on its own, by calling it directly instead of through contacts. The
 * fixture builds a tagged object with a head and a paper template, and each call to the machine
 * stands for one donut. The first call starts the head's turn, so the tests step frames afterwards
 * and read the head's yaw.
 */
#include "game/runner/track/DonutPaperMachineBehaviour.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace {

using game::DonutPaperMachineBehaviour;

class MachinePaperTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::GameObject* object = engine::GameObject::Create("PaperMachine");
        object->SetTag("PaperMachine");
        header = engine::GameObject::Create("Head", object);
        header->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 0.0f));
        machine = object->AddComponent<DonutPaperMachineBehaviour>();
        machine->m_Header = header;
        machine->m_DonutPaper = paper;
    }
    // Angles read back from 0 up to 360, so a head turned to -90 gives 270.
    float Yaw() const { return header->GetTransform().GetLocalEulerAngles().y; }

    // Built with the fixture, before SetUp hands it to the machine. Tests compare pointers, so the
    // machine must return this very template and not an equal one.
    engine::TemplatePtr paper = std::make_shared<engine::Template>("Paper", [](engine::GameObject&) {});
    engine::GameObject* header = nullptr;
    DonutPaperMachineBehaviour* machine = nullptr;
};

TEST_F(MachinePaperTest, OnlyTheFirstDonutTurnsTheHeadAndEveryOneGetsPaper) {
    EXPECT_EQ(machine->GetDonutPaper(), paper);
    EXPECT_FALSE(machine->m_FirstInteraction);
    Frames(15);
    EXPECT_GT(Yaw(), 270.0f);  // on its way from 0 to -90
    EXPECT_LT(Yaw(), 360.0f);
    // With the 15 frames before, this makes 31, one more than the half-second turn needs.
    Frames(16);
    EXPECT_NEAR(Yaw(), 270.0f, 1e-2f);
    EXPECT_FALSE(engine::Tweens::IsTweening(header->GetTransform()));

    // Turned back by hand: a later donut gets its paper without the head moving.
    header->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f));
    for (int donut = 0; donut < 3; ++donut) EXPECT_EQ(machine->GetDonutPaper(), paper);
    Frames(40);
    EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);
}

TEST_F(MachinePaperTest, TheAngleIsAnAbsoluteTurnAboutTheUpAxis) {
    machine->m_Angle = 45.0f;
    // Starting from 10 tells the two readings apart: an absolute turn ends at 45, a relative one
    // would end at 55.
    header->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, 10.0f, 0.0f));
    machine->GetDonutPaper();
    Frames(40);
    EXPECT_NEAR(Yaw(), 45.0f, 1e-2f);
    EXPECT_NEAR(header->GetTransform().GetLocalEulerAngles().x, 0.0f, 1e-2f);
}

TEST_F(MachinePaperTest, AMachineWithoutItsHeadOrPaperIsReported) {
    // Both parts are missing at once, so one call has to report each of them and still return
    // null.
    machine->m_Header.Reset();
    machine->m_DonutPaper.reset();
    EXPECT_EQ(machine->GetDonutPaper(), nullptr);
    EXPECT_TRUE(engine::Debug::Contains("PaperMachine 'PaperMachine' has no head to turn"));
    EXPECT_TRUE(engine::Debug::Contains("PaperMachine 'PaperMachine' has no paper template"));
}

}  // namespace
