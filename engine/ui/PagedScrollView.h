#pragma once
// A horizontal scroll view that rests on whole pages, with page indicators. Owned by its
// GameObject; the content it moves is a RectTransform given by SetContent (usually a child),
// placed at x = -page * pageWidth. Pages are the content's active children unless a count is set.
//
// Dragging moves the content with the pointer (clamped to the first and last page). On release
// it settles on the nearest page, or on the next page in the drag's direction when the drag was
// a flick: at least FlickDistance canvas units within FlickTime seconds. Animated moves approach
// the target each Update by a SnapSpeed-per-second share of the remaining distance, in unscaled
// time so paused menus still scroll. The current page, its indicators and OnPageChanged change
// when a target page is chosen, not when the content arrives.
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/ListenerList.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class PagedScrollView : public Component, public PointerHandler {
public:
    ListenerList<int> OnPageChanged;  // the new page

    RectTransform* GetContent() const { return m_Content.Get(); }
    void SetContent(RectTransform* content) { m_Content = content; }

    // -1 (default): the content's active children.
    int GetPageCount() const;
    void SetPageCount(int count) { m_PageCount = count < 0 ? -1 : count; }
    int GetCurrentPage() const { return m_CurrentPage; }
    // A page outside 0..count-1 is reported and ignored.
    void GoToPage(int page, bool animate = true);
    void NextPage(bool animate = true) { GoToPage(m_CurrentPage + 1, animate); }
    void PreviousPage(bool animate = true) { GoToPage(m_CurrentPage - 1, animate); }

    // Canvas units; 0 or less (default): this object's own rectangle width.
    float GetPageWidth() const;
    void SetPageWidth(float width) { m_PageWidth = width; }
    float GetSnapSpeed() const { return m_SnapSpeed; }
    void SetSnapSpeed(float perSecond) { m_SnapSpeed = perSecond > 0.0f ? perSecond : m_SnapSpeed; }
    float GetFlickDistance() const { return m_FlickDistance; }
    void SetFlickDistance(float units) { m_FlickDistance = units; }
    float GetFlickTime() const { return m_FlickTime; }
    void SetFlickTime(float seconds) { m_FlickTime = seconds; }

    bool IsAnimating() const { return m_Animating; }
    bool IsDragging() const { return m_Dragging; }
    float GetContentPosition() const;  // the content's anchored x

    // Objects shown only for their page (index = page); the rest are deactivated.
    void SetIndicators(std::vector<Ref<GameObject>> indicators);
    bool IsIndicatorOn(int page) const { return page == m_CurrentPage; }

    uint32_t GetHandledPointerEvents() const override { return kPointerDrag; }
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

protected:
    void Start() override;
    void Update() override;

private:
    void SetContentPosition(float x);
    float PageX(int page) const { return -float(page) * GetPageWidth(); }
    float PixelsToUnits() const;
    void SelectPage(int page);
    void RefreshIndicators();

    Ref<RectTransform> m_Content;
    std::vector<Ref<GameObject>> m_Indicators;
    int m_PageCount = -1;
    int m_CurrentPage = 0;
    int m_DragStartPage = 0;
    float m_PageWidth = 0.0f;
    float m_SnapSpeed = 10.0f;
    float m_FlickDistance = 50.0f;
    float m_FlickTime = 0.3f;
    float m_TargetX = 0.0f;
    float m_DragStartX = 0.0f;
    double m_DragStartTime = 0.0;
    bool m_Animating = false;
    bool m_Dragging = false;
};

}  // namespace engine
