/*
 * Passes each Update on to the event system, when set.
 */
#include "frontend/app/UiInputRouter.h"

#include "engine/ui/EventSystem.h"

namespace frontend {

void UiInputRouter::Update() {
    if (Events) Events->ProcessInput();
}

}  // namespace frontend
