/*
 * Moves the content by writing its anchored x, from two sources that must not overlap: the drag
 * handlers while m_Dragging is set, and Update while m_Animating is set. A drag's end picks a page
 * and hands it to GoToPage, which sets the target x and the flags, then selects the page. Update
 * then eases the content towards that target and snaps once it is close. Page count and width are
 * worked out anew at each use, so they follow changes in the children or the layout.
 */
#include "engine/ui/PagedScrollView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

constexpr float kArriveDistance = 0.5f;  // canvas units: close enough to snap

}  // namespace

int PagedScrollView::GetPageCount() const {
    // An explicit count wins even when it is 0; only -1 falls through to the children.
    if (m_PageCount >= 0) return m_PageCount;
    const RectTransform* content = m_Content.Get();
    if (!content) return 0;
    const GameObject& go = content->GetGameObject();
    int n = 0;
    for (size_t i = 0; i < go.GetChildCount(); ++i) n += go.GetChild(i)->IsActiveSelf() ? 1 : 0;
    return n;
}

// Without a set width this needs both a RectTransform here and a Canvas on this object or above.
// Otherwise it is 0, which puts every page at x = 0 and makes OnEndDrag stop without settling.
float PagedScrollView::GetPageWidth() const {
    if (m_PageWidth > 0.0f) return m_PageWidth;
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    const Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
    if (!rect || !canvas) return 0.0f;
    return rect->GetLocalRect(canvas->GetCanvasSize()).size.x;
}

float PagedScrollView::GetContentPosition() const {
    const RectTransform* content = m_Content.Get();
    return content ? content->GetAnchoredPosition().x : 0.0f;
}

void PagedScrollView::SetContentPosition(float x) {
    if (RectTransform* content = m_Content.Get()) {
        // Goes through the 3D position so that y and z survive.
        glm::vec3 p = content->GetAnchoredPosition3D();
        p.x = x;
        content->SetAnchoredPosition3D(p);
    }
}

float PagedScrollView::PixelsToUnits() const {
    const Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->GetScaleFactor() : 1.0f;
    // At a scale factor of 2, a drag of 100 pixels moves the content 50 units.
    return scale > 0.0f ? 1.0f / scale : 1.0f;
}

void PagedScrollView::GoToPage(int page, bool animate) {
    const int count = GetPageCount();
    if (page < 0 || page >= count) {
        Debug::LogError("PagedScrollView on '" + GetGameObject().GetName() + "': page " +
                        std::to_string(page) + " out of range (" + std::to_string(count) + " pages)");
        return;
    }
    // Ends any drag in progress: the later OnDrag and OnEndDrag of that press return at once and
    // cannot pull the content off this page.
    m_Dragging = false;
    m_TargetX = PageX(page);
    if (animate) {
        m_Animating = std::fabs(GetContentPosition() - m_TargetX) > kArriveDistance;
        if (!m_Animating) SetContentPosition(m_TargetX);
    } else {
        m_Animating = false;
        SetContentPosition(m_TargetX);
    }
    // Comes last because listeners run inside it. One that calls GoToPage again finds the target
    // and flags settled, and its own choice stands.
    SelectPage(page);
}

void PagedScrollView::SelectPage(int page) {
    if (page == m_CurrentPage) return;
    m_CurrentPage = page;
    RefreshIndicators();
    OnPageChanged.Invoke(page);
}

void PagedScrollView::SetIndicators(std::vector<Ref<GameObject>> indicators) {
    m_Indicators = std::move(indicators);
    RefreshIndicators();
}

void PagedScrollView::RefreshIndicators() {
    for (size_t i = 0; i < m_Indicators.size(); ++i)
        if (GameObject* o = m_Indicators[i].Get()) o->SetActive(int(i) == m_CurrentPage);
}

void PagedScrollView::Start() {
    RefreshIndicators();
    // A GoToPage animation or a drag begun before Start is left to run its course.
    if (!m_Animating && !m_Dragging && GetPageCount() > 0) SetContentPosition(PageX(m_CurrentPage));
}

void PagedScrollView::Update() {
    if (!m_Animating || m_Dragging) return;
    const float x = GetContentPosition();
    // The cap prevents overshoot: at speed 10 a 0.05 s frame covers half the distance, while a 0.2
    // s frame would give a share of 2.
    const float share = std::min(1.0f, m_SnapSpeed * Time::UnscaledDeltaTime());
    const float next = x + (m_TargetX - x) * share;
    if (std::fabs(m_TargetX - next) <= kArriveDistance) {
        SetContentPosition(m_TargetX);
        m_Animating = false;
    } else {
        SetContentPosition(next);
    }
}

void PagedScrollView::OnBeginDrag(const PointerEventData& data) {
    m_Dragging = true;
    m_Animating = false;
    m_DragStartPage = m_CurrentPage;
    // The content follows the pointer from where it went down, threshold included.
    m_DragStartX = GetContentPosition();
    m_DragStartTime = Time::UnscaledTimeAsDouble();
    OnDrag(data);
}

void PagedScrollView::OnDrag(const PointerEventData& data) {
    if (!m_Dragging) return;
    const int count = GetPageCount();
    const float lowest = count > 0 ? PageX(count - 1) : 0.0f;
    const float x = m_DragStartX + (data.position - data.pressPosition).x * PixelsToUnits();
    // std::clamp needs its low bound no higher than its high one, so the min with 0 holds even if
    // the page width comes out negative.
    SetContentPosition(std::clamp(x, std::min(lowest, 0.0f), 0.0f));
}

void PagedScrollView::OnEndDrag(const PointerEventData& data) {
    if (!m_Dragging) return;
    OnDrag(data);
    m_Dragging = false;
    const int count = GetPageCount();
    const float width = GetPageWidth();
    if (count <= 0 || width <= 0.0f) return;
    // With pages 300 wide and the content at -460, 460 / 300 = 1.53 rounds to page 2.
    int target = std::clamp(int(std::lround(-GetContentPosition() / width)), 0, count - 1);
    const float moved = (data.position - data.pressPosition).x * PixelsToUnits();
    const double took = Time::UnscaledTimeAsDouble() - m_DragStartTime;
    // With the default limits and pages 300 wide, a drag of -60 units from page 1 within 0.2 s
    // leaves page 1 nearest, yet the flick picks page 2.
    if (std::fabs(moved) >= m_FlickDistance && took <= m_FlickTime) {
        // A flick turns at least one page, more if the drag already went further.
        target = moved < 0.0f ? std::max(target, m_DragStartPage + 1) : std::min(target, m_DragStartPage - 1);
        target = std::clamp(target, 0, count - 1);
    }
    // Needed even when the page is unchanged, since the content still has to slide back into
    // place.
    GoToPage(target, true);
}

}  // namespace engine
