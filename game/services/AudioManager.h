#pragma once
// Plays the game's fixed set of sound effects. One component in the game scene; it is the
// Instance from its creation until it is destroyed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/SoundSource.h"

namespace game {

class AudioManager : public engine::Component {
public:
    static AudioManager* Instance();

    // Set in the editor; any of them may be empty.
    SoundSource SuccessSound;
    SoundSource BakeSound;
    SoundSource CollectSound;
    SoundSource HotdogOpenerSound;
    SoundSource MoneyStackSound;
    SoundSource ObstacleSound;
    SoundSource PizzaSaverSound;
    SoundSource RegularDoughOpenSound;
    SoundSource SellSound;
    SoundSource ServeSound;
    SoundSource SprinklerSound;
    SoundSource ThumbsUpSound;
    SoundSource UpgradeSound;
    SoundSource PaperSound;

    void PlaySuccessSound() { SuccessSound.Play(); }
    void PlayBakeSound() { BakeSound.Play(); }
    void PlayPaperSound() { PaperSound.Play(); }
    void PlayCollectSound() { CollectSound.Play(); }
    void PlayHotdogOpenerSound() { HotdogOpenerSound.Play(); }
    void PlayMoneyStackSound() { MoneyStackSound.Play(); }
    void StopMoneyStackSound() { MoneyStackSound.Stop(); }
    void PlayObstacleSound() { ObstacleSound.Play(); }
    void PlayPizzaSaverSound() { PizzaSaverSound.Play(); }
    void PlayRegularDoughOpenSound() { RegularDoughOpenSound.Play(); }
    void PlaySellSound() { SellSound.Play(); }
    void PlayServeSound() { ServeSound.Play(); }
    void PlaySprinklerSound() { SprinklerSound.Play(); }
    void PlayThumbsUpSound() { ThumbsUpSound.Play(); }
    void PlayUpgradeSound() { UpgradeSound.Play(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend struct AudioManagerStatics;
    static engine::Ref<AudioManager> m_Instance;
};

// Plays through the scene's audio manager; nothing when there is none (a bare test world).
template <class F>
void WithAudio(F play) {
    if (AudioManager* audio = AudioManager::Instance()) play(*audio);
}

}  // namespace game
