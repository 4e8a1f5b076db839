/*
 * Checks that each play operation of the audio manager reaches its own sound source. A table pairs
 * the operations with their source fields through member pointers, and a recording audio service
 * writes the resulting stops and plays into the fixture's list. Playing stops the clip first, so
 * it restarts from the beginning, while an empty source makes no call at all. The manager's
 * instance pointer is followed from creation to destruction.
 */
#include "game/services/AudioManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "support/EngineFixture.h"

using game::AudioManager;
using game::SoundSource;

namespace {

// Keeps plays and stops in one journal, so a restart reads as "stop" then "play".
class JournalAudio final : public engine::AudioService {
public:
    // The journal is held by reference and not copied, so the fixture reads what the service
    // writes; the list must outlive any call to the service.
    explicit JournalAudio(std::vector<std::string>& journal) : m_Journal(journal) {}
    void PlayOneShot(std::string_view clip, float volume) override {
        // std::to_string writes six decimals, and the first four characters are kept: 0.5 becomes
        // "0.500000" and then "0.50".
        m_Journal.push_back("play " + std::string(clip) + " " + std::to_string(volume).substr(0, 4));
    }
    void Stop(std::string_view clip) override { m_Journal.push_back("stop " + std::string(clip)); }
    float MasterVolume() const override { return 1.0f; }
    void SetMasterVolume(float) override {}
    bool IsMuted() const override { return false; }
    void SetMuted(bool) override {}

private:
    std::vector<std::string>& m_Journal;
};

// Ties a play operation to the field it should read. Both are member pointers, so one loop can set
// the field and call the operation for each sound.
struct SoundPlayCase {
    void (AudioManager::*operation)();
    SoundSource AudioManager::*source;
};

// The position in this table gives the clip number, so the third row plays "clip2". A new sound
// needs a row here to be covered by the tests.
const SoundPlayCase kSounds[] = {
    {&AudioManager::PlaySuccessSound, &AudioManager::SuccessSound},
    {&AudioManager::PlayBakeSound, &AudioManager::BakeSound},
    {&AudioManager::PlayPaperSound, &AudioManager::PaperSound},
    {&AudioManager::PlayCollectSound, &AudioManager::CollectSound},
    {&AudioManager::PlayHotdogOpenerSound, &AudioManager::HotdogOpenerSound},
    {&AudioManager::PlayMoneyStackSound, &AudioManager::MoneyStackSound},
    {&AudioManager::PlayObstacleSound, &AudioManager::ObstacleSound},
    {&AudioManager::PlayPizzaSaverSound, &AudioManager::PizzaSaverSound},
    {&AudioManager::PlayRegularDoughOpenSound, &AudioManager::RegularDoughOpenSound},
    {&AudioManager::PlaySellSound, &AudioManager::SellSound},
    {&AudioManager::PlayServeSound, &AudioManager::ServeSound},
    {&AudioManager::PlaySprinklerSound, &AudioManager::SprinklerSound},
    {&AudioManager::PlayThumbsUpSound, &AudioManager::ThumbsUpSound},
    {&AudioManager::PlayUpgradeSound, &AudioManager::UpgradeSound},
};

class AudioManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The recording service is installed before the manager is created, so its calls go to the
        // journal from the start.
        engine::Services::SetAudio(std::make_unique<JournalAudio>(sounds));
        audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
    }

    // Each source gets its own clip: "clip0", "clip1", ... in table order.
    void SetEverySource() {
        for (size_t i = 0; i < std::size(kSounds); ++i)
            audio->*kSounds[i].source = SoundSource("clip" + std::to_string(i), 0.5f);
    }

    // Through a local: this compiler's UBSan misreads a member-pointer call on a fixture member.
    void Call(void (AudioManager::*operation)()) {
        AudioManager* manager = audio;
        (manager->*operation)();
    }

    std::vector<std::string> sounds;
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, EachOperationPlaysItsOwnSourceFromTheStart) {
    SetEverySource();
    for (size_t i = 0; i < std::size(kSounds); ++i) {
        SCOPED_TRACE(i);
        // Without this the list would also hold the earlier rows, and the exact comparison below
        // would fail from the second row on.
        sounds.clear();
        Call(kSounds[i].operation);
        const std::string clip = "clip" + std::to_string(i);
        // The clip number shows that the right field was used, and the stop ahead of the play
        // shows the restart.
        EXPECT_EQ(sounds, (std::vector<std::string>{"stop " + clip, "play " + clip + " 0.50"}));
    }
}

TEST_F(AudioManagerTest, EmptySourcesAreSkippedSilently) {
    // Drops the lines logged during set-up, so the empty log at the end speaks for the calls made
    // here.
    engine::Debug::ClearLines();
    for (const auto& c : kSounds) Call(c.operation);
    audio->StopMoneyStackSound();
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(engine::Debug::Lines().empty());
}

TEST_F(AudioManagerTest, MoneyStackSoundRestartsWhenPlayedAgainAndStopsLongAfterItStarted) {
    audio->MoneyStackSound = SoundSource("money_stack");
    audio->PlayMoneyStackSound();
    // Frames pass between the calls to show that the second play stops a sound begun earlier, and
    // that the final stop still works 600 frames, or 10 s, later.
    Frames(30);
    audio->PlayMoneyStackSound();
    Frames(600);
    audio->StopMoneyStackSound();
    // Each play writes two entries and the last stop one, 2 + 2 + 1 = 5. The volume is 1.00
    // because the source was given none.
    EXPECT_EQ(sounds,
              (std::vector<std::string>{"stop money_stack", "play money_stack 1.00", "stop money_stack",
                                        "play money_stack 1.00", "stop money_stack"}));
}

TEST_F(AudioManagerTest, InstanceIsSetAtCreationAndClearedWhenDestroyed) {
    EXPECT_EQ(AudioManager::Instance(), audio);
    engine::Destroy(&audio->GetGameObject());
    Frames(1);
    EXPECT_EQ(AudioManager::Instance(), nullptr);
}

}  // namespace
