#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float amount) {
    // NaN would poison the drawn shape; treat it as empty.
    m_FillAmount = amount == amount ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

}  // namespace engine
