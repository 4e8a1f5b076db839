#pragma once
// Implemented by components that react to the pointer (mixed in beside engine::Component). The
// EventSystem sends each kind of event to the nearest handler of that kind on the object under
// the pointer or its parents, so a button inside a scroll view gets clicks while the scroll view
// gets drags. Not owned by anything itself: it is part of the component implementing it.
#include <cstdint>

#include "engine/ui/PointerEventData.h"

namespace engine {

enum PointerEvents : uint32_t {
    kPointerDown = 1u << 0,
    kPointerUp = 1u << 1,
    kPointerClick = 1u << 2,
    kPointerDrag = 1u << 3,  // begin, drag and end go together
    kAllPointerEvents = kPointerDown | kPointerUp | kPointerClick | kPointerDrag,
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    // Which events this handler takes; the others pass on to handlers further up.
    virtual uint32_t GetHandledPointerEvents() const { return kAllPointerEvents; }

    virtual void OnPointerDown(const PointerEventData& /*data*/) {}
    virtual void OnPointerUp(const PointerEventData& /*data*/) {}
    virtual void OnPointerClick(const PointerEventData& /*data*/) {}
    virtual void OnBeginDrag(const PointerEventData& /*data*/) {}
    virtual void OnDrag(const PointerEventData& /*data*/) {}
    virtual void OnEndDrag(const PointerEventData& /*data*/) {}
};

}  // namespace engine
