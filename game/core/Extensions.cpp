#include "game/core/Extensions.h"

namespace game {

// The level pool and the shop's lists shuffle these; build them once here.
template void Extensions::Shuffle<int32_t>(std::vector<int32_t>&);
template void Extensions::Shuffle<std::string>(std::vector<std::string>&);

}  // namespace game
