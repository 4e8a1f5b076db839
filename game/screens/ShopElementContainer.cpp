/*
 * Builds the shop grid for one list of items and answers questions about it by page. CreateItems
 * measures the page once, lays out pages and cells under a pager, then picks the item to select
 * and the page to start on. Cells are kept in item order in one flat list, and page lookups divide
 * or multiply an index by the cells per page. CreateItems appends to that list, so ClearItems has
 * to run before each rebuild. The unlock helpers all work on the unowned cells of a page.
 */
#include "game/screens/ShopElementContainer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/input/Input.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Extensions.h"
#include "game/core/GameManager.h"
#include "game/screens/GuiManager.h"
#include "game/screens/ShopPanelElement.h"
#include "game/screens/Shown.h"

namespace game {
namespace {

// Page geometry, measured once per run.
struct PageGeometry {
    // Empty until the first measurement; this is also the mark that tells CalculatePageItemCount
    // its work is done.
    std::optional<int32_t> itemCount;
    std::optional<float> buttonWidth;
    // Starts at one so that a grid always has a column to place cells in.
    int32_t columns = 1;
};

PageGeometry& Geometry() {
    static PageGeometry geometry;
    return geometry;
}

// Puts the geometry back to unmeasured, so the next grid built after a static reset measures the
// canvas and template again.
const engine::StaticReset s_shopElementContainerReset{"game.ShopElementContainer",
                                                      [] { Geometry() = PageGeometry{}; }};

template <class T>
T* FindIn(engine::GameObject& object) {
    return object.GetComponentInChildren<T>(true);
}

// Hides the object before destroying it, and empties the caller's ref even when the object is
// already gone, so a second call does nothing.
void DestroyObject(engine::Ref<engine::GameObject>& object) {
    if (engine::GameObject* o = object.Get()) {
        o->SetActive(false);
        engine::Destroy(o);
    }
    object.Reset();
}

}  // namespace

std::optional<int32_t> ShopElementContainer::PageItemCount() {
    return Geometry().itemCount;
}

std::optional<float> ShopElementContainer::PageButtonWidth() {
    return Geometry().buttonWidth;
}

// Finds how many cells fit on a page and stores the result for all containers. Later calls return
// at once, so a canvas whose size changes afterwards is not measured again until the static reset.
void ShopElementContainer::CalculatePageItemCount() {
    PageGeometry& geometry = Geometry();
    if (geometry.itemCount) return;

    // The screen width is only the last resort: the screen manager's canvas size comes first, then
    // that of a parent canvas, since the cell sizes are compared with it.
    float width = float(engine::Screen::Width());
    if (const GuiManager* gui = GuiManager::Instance())
        width = gui->CanvasSize().x;
    else if (const auto* canvas = GetGameObject().GetComponentInParent<engine::Canvas>())
        width = canvas->GetCanvasSize().x;

    // The page template is measured on a throwaway copy.
    engine::GridLayout::Padding padding;
    glm::vec2 spacing(0.0f), cell(0.0f);
    bool measured = false;
    if (ElementParentPrefab && ElementParentPrefab->IsValid()) {
        // The copy is needed only to read the grid layout's numbers and is removed again within
        // this call.
        engine::GameObject* scratch = engine::Instantiate(*ElementParentPrefab, &GetGameObject());
        if (const engine::GridLayout* grid = FindIn<engine::GridLayout>(*scratch)) {
            padding = grid->GetPadding();
            spacing = grid->GetSpacing();
            cell = grid->GetCellSize();
            measured = true;
        }
        scratch->SetActive(false);
        engine::Destroy(scratch);
    }
    if (!measured)
        engine::Debug::LogError(
            "ShopElementContainer: the page template has no grid layout; one column per page");

    // The distance from one column's left edge to the next.
    const float step = spacing.x + cell.x;
    // The last column needs no gap after it, so one spacing is added back before dividing. A
    // canvas 1080 wide with padding 40 + 40, spacing 20 and cells 300 wide gives (1080 - 80 + 20)
    // / 320 = 3.19, so three columns. The step test also guards the division against zero.
    int32_t columns = measured && step > 0.0f
                          ? int32_t(std::floor((width - (padding.left + padding.right) + spacing.x) / step))
                          : 1;
    // A canvas too narrow for one cell would give zero here, and CreateItems later divides by the
    // cells per page.
    if (columns < 1) {
        engine::Debug::LogError(engine::Format(
            "ShopElementContainer: a canvas {0} wide holds no column of cells {1} wide; one column per page",
            width, cell.x));
        columns = 1;
    }
    geometry.columns = columns;
    // Each page has two rows, so three columns make six cells.
    geometry.itemCount = 2 * columns;
    // Half of what the columns and their gaps leave free, one half for each side: with the numbers
    // above, (1080 - 960 - 20) / 2 = 50.
    geometry.buttonWidth = (width - step * float(columns) - spacing.x) * 0.5f;
}

// Builds the pager first, then page by page the toggles and cells, then the page buttons, and last
// the selection. A missing template or unusable pager ends the build with an error and no grid.
void ShopElementContainer::CreateItems(const std::vector<ShopItemPtr>& items) {
    CalculatePageItemCount();
    const int64_t perPage = *Geometry().itemCount;
    const auto n = int64_t(items.size());
    // Rounds up: with six cells per page, 12 items give 11 / 6 + 1 = 2 pages and 13 give 3. An
    // empty list still gets one blank page, because -1 / 6 is 0 in integer division.
    const int64_t pages = (n - 1) / perPage + 1;

    if (!HorizontalScrollPrefab || !HorizontalScrollPrefab->IsValid() || !ElementParentPrefab ||
        !ShopElementPrefab) {
        engine::Debug::LogError("ShopElementContainer: a pager, page or cell template is missing; no grid");
        return;
    }
    engine::GameObject* pagerObject = engine::Instantiate(*HorizontalScrollPrefab, &GetGameObject());
    engine::PagedScrollView* pager = FindIn<engine::PagedScrollView>(*pagerObject);
    engine::RectTransform* content = pager ? pager->GetContent() : nullptr;
    // When the pager names no content of its own, the first child of its object is taken instead.
    if (!content && pager && pagerObject->GetChildCount() > 0)
        content = pagerObject->GetChild(0)->GetComponent<engine::RectTransform>();
    if (!pager || !content) {
        engine::Debug::LogError(
            "ShopElementContainer: the pager template has no scroll view with content; no grid");
        // A pager that can't be used is taken away again, and m_HorizontalSnap stays unset, so
        // HasGrid remains false.
        pagerObject->SetActive(false);
        engine::Destroy(pagerObject);
        return;
    }
    pager->SetContent(content);
    m_HorizontalSnap = pager;
    if (ToggleParentPrefab && ToggleParentPrefab->IsValid())
        m_ToggleParent = engine::Instantiate(*ToggleParentPrefab, &GetGameObject());

    const float pageWidth = pager->GetPageWidth();
    std::vector<engine::Ref<engine::GameObject>> indicators;
    int64_t next = 0;
    for (int64_t p = 0; p < pages; ++p) {
        engine::GameObject* page = engine::Instantiate(*ElementParentPrefab, &content->GetGameObject());
        // The column count has to match the measured one, or the rows would not agree with the
        // cells per page.
        if (auto* grid = FindIn<engine::GridLayout>(*page)) grid->SetConstraintCount(Geometry().columns);
        if (auto* rect = page->GetComponent<engine::RectTransform>()) {
            // Anchors and pivot at the top left make the position a plain offset: page 2 with a
            // page width of 1000 starts at x = 2000.
            rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            rect->SetPivot({0.0f, 1.0f});
            rect->SetAnchoredPosition({float(p) * pageWidth, 0.0f});
            rect->SetSizeDelta({pageWidth, rect->GetSizeDelta().y});
        }
        if (engine::GameObject* row = m_ToggleParent.Get(); row && TogglePrefab && TogglePrefab->IsValid()) {
            engine::GameObject* toggle = engine::Instantiate(*TogglePrefab, row);
            indicators.emplace_back(toggle->GetChildCount() > 0 ? toggle->GetChild(0) : toggle);
        }
        // A remainder of zero means the last page is full, not empty: 12 items at six per page
        // leave 0, and the last page takes six cells; 14 items leave 2.
        const int64_t rest = n % perPage;
        const int64_t cells = p == pages - 1 && rest != 0 ? rest : perPage;
        for (int64_t c = 0; c < cells && next < n; ++c, ++next) {
            engine::GameObject* cell = engine::Instantiate(*ShopElementPrefab, page);
            ShopPanelElement* element = FindIn<ShopPanelElement>(*cell);
            if (!element) {
                engine::Debug::LogError("ShopElementContainer: the cell template has no ShopPanelElement");
                continue;
            }
            element->Load(items[size_t(next)]);
            m_ShopElements.emplace_back(element);
        }
    }
    m_PageCount = int(pages);
    pager->SetPageCount(m_PageCount);
    // The content is as wide as all its pages side by side.
    content->SetSizeDelta({float(pages) * pageWidth, content->GetSizeDelta().y});
    if (engine::GameObject* row = m_ToggleParent.Get())
        if (auto* layout = row->GetComponent<engine::GridLayout>()) {
            // The row is arranged after all toggles are in it, so the content size read next
            // covers every one of them.
            layout->Arrange();
            if (auto* rect = row->GetComponent<engine::RectTransform>())
                rect->SetSizeDelta(layout->GetContentSize());
        }
    pager->SetIndicators(std::move(indicators));

    // With a single page there is nowhere to go, so no page buttons are made. The new grid starts
    // at page 0, hence the left button hidden and the right one shown.
    if (m_PageCount > 1 && LeftPageButtonPrefab && RightPageButtonPrefab) {
        m_LeftPageButton = MakePageButton(LeftPageButtonPrefab, &ShopElementContainer::LeftPageButtonClicked);
        m_RightPageButton =
            MakePageButton(RightPageButtonPrefab, &ShopElementContainer::RightPageButtonClicked);
        SetShown(m_LeftPageButton, false);
        SetShown(m_RightPageButton, true);
    }
    // The listener holds a weak ref and does nothing once the container is gone. It is added
    // before the starting page is set below, so a page change made there also reaches the buttons.
    m_PageListener =
        pager->OnPageChanged.AddListener([self = engine::Ref<ShopElementContainer>(this)](int page) {
            if (ShopElementContainer* container = self.Get()) container->OnPageChanged(page);
        });

    // A last received gift that is in this list wins over the equipped item. If neither is found,
    // nothing is selected and the pager stays where it is.
    const GameManager* manager = GameManager::Instance();
    const ShopItemPtr gift = manager ? manager->LastReceivedGift() : nullptr;
    if (gift && std::find(items.begin(), items.end(), gift) != items.end()) SetSelectedShopItem(gift);
    if (!m_SelectedShopItem) {
        auto equipped =
            std::find_if(items.begin(), items.end(), [](const ShopItemPtr& i) { return i && i->IsEquipped; });
        if (equipped != items.end()) SetSelectedShopItem(*equipped);
    }
    if (m_SelectedShopItem) SetStartingScreen(m_SelectedShopItem);
}

// The handler is a member function pointer, so both page buttons share this code. An invalid
// template gives no button, and callers keep a null ref.
engine::GameObject* ShopElementContainer::MakePageButton(const engine::TemplatePtr& prefab,
                                                         void (ShopElementContainer::*handler)()) {
    if (!prefab->IsValid()) return nullptr;
    engine::GameObject* object = engine::Instantiate(*prefab, &GetGameObject());
    if (auto* rect = object->GetComponent<engine::RectTransform>())
        rect->SetSizeDelta({*Geometry().buttonWidth, rect->GetSizeDelta().y});
    if (auto* button = FindIn<engine::Button>(*object)) {
        // Listeners that came with the template are dropped, so a click runs the given handler
        // alone.
        button->OnClick.RemoveAllListeners();
        button->OnClick.AddListener([self = engine::Ref<ShopElementContainer>(this), handler] {
            if (ShopElementContainer* container = self.Get()) (container->*handler)();
        });
    }
    return object;
}

// Takes down everything CreateItems made and can be called when there is no grid. Pages and cells
// were created under the pager's object and go with it.
void ShopElementContainer::ClearItems() {
    DestroyObject(m_ToggleParent);
    if (engine::PagedScrollView* pager = m_HorizontalSnap.Get()) {
        // The listener is removed while the pager can still be reached; its id is cleared below.
        pager->OnPageChanged.RemoveListener(m_PageListener);
        engine::Ref<engine::GameObject> object(&pager->GetGameObject());
        DestroyObject(object);
    }
    m_HorizontalSnap.Reset();
    m_PageListener = 0;
    for (engine::Ref<engine::GameObject>* button : {&m_LeftPageButton, &m_RightPageButton}) {
        if (engine::GameObject* o = button->Get())
            if (auto* b = FindIn<engine::Button>(*o)) b->OnClick.RemoveAllListeners();
        DestroyObject(*button);
    }
    // The selection is dropped before the cell list, because SetSelectedShopItem looks through
    // that list for the cell whose border it turns off.
    SetSelectedShopItem(nullptr);
    m_ShopElements.clear();
    m_PageCount = 0;
}

void ShopElementContainer::Refresh() {
    for (const engine::Ref<ShopPanelElement>& element : m_ShopElements)
        if (ShopPanelElement* e = element.Get()) e->Refresh();
}

ShopPanelElement* ShopElementContainer::FindElement(const ShopItemPtr& item) const {
    if (!item) return nullptr;
    for (const engine::Ref<ShopPanelElement>& element : m_ShopElements)
        if (ShopPanelElement* e = element.Get(); e && e->ShopItem == item) return e;
    return nullptr;
}

// Choosing the same item again does nothing. Null is allowed and only clears the old border, as
// FindElement returns no cell for it.
void ShopElementContainer::SetSelectedShopItem(const ShopItemPtr& item) {
    if (item == m_SelectedShopItem) return;
    if (ShopPanelElement* previous = FindElement(m_SelectedShopItem)) previous->SetEnableBorder(false);
    m_SelectedShopItem = item;
    if (ShopPanelElement* current = FindElement(m_SelectedShopItem)) current->SetEnableBorder(true);
}

// The cell's index divided by the cells per page: at six per page, index 7 is on page 1. Gives -1
// for a null item, one without a cell, or when nothing is measured yet; callers then leave the
// pager alone.
int ShopElementContainer::PageOf(const ShopItemPtr& item) const {
    if (!item || !Geometry().itemCount) return -1;
    for (size_t i = 0; i < m_ShopElements.size(); ++i)
        if (const ShopPanelElement* e = m_ShopElements[i].Get(); e && e->ShopItem == item)
            return int(int64_t(i) / *Geometry().itemCount);
    return -1;
}

int ShopElementContainer::CurrentPage() const {
    const engine::PagedScrollView* pager = m_HorizontalSnap.Get();
    return pager ? pager->GetCurrentPage() : 0;
}

// Jumps without scrolling, unlike GoToScreen.
void ShopElementContainer::SetStartingScreen(const ShopItemPtr& item) {
    const int page = PageOf(item);
    if (engine::PagedScrollView* pager = m_HorizontalSnap.Get(); pager && page >= 0)
        pager->GoToPage(page, false);
}

void ShopElementContainer::GoToScreen(const ShopItemPtr& item) {
    const int page = PageOf(item);
    if (engine::PagedScrollView* pager = m_HorizontalSnap.Get(); pager && page >= 0)
        pager->GoToPage(page, true);
}

// Page 2 at six per page covers indices 12 to 17, cut off at the end of the list, so a page past
// the last one gives an empty result.
std::vector<ShopPanelElement*> ShopElementContainer::UnownedCellsOf(int page) const {
    std::vector<ShopPanelElement*> cells;
    if (!Geometry().itemCount || page < 0) return cells;
    const int64_t perPage = *Geometry().itemCount;
    const int64_t first = int64_t(page) * perPage;
    for (int64_t i = first; i < first + perPage && i < int64_t(m_ShopElements.size()); ++i)
        if (ShopPanelElement* e = m_ShopElements[size_t(i)].Get(); e && e->ShopItem && !e->ShopItem->IsOwned)
            cells.push_back(e);
    return cells;
}

bool ShopElementContainer::GoToNextRandomItemPage() {
    engine::PagedScrollView* pager = m_HorizontalSnap.Get();
    if (!pager || m_PageCount <= 0) return false;
    const int current = pager->GetCurrentPage();
    // Starts at the current page itself: with three pages and page 2 showing, the order is 2, 0,
    // 1.
    for (int k = 0; k < m_PageCount; ++k) {
        const int page = (current + k) % m_PageCount;
        if (UnownedCellsOf(page).empty()) continue;
        if (page != current) pager->GoToPage(page, true);
        return true;
    }
    return false;
}

ShopItemPtr ShopElementContainer::GetRandomAccessory() {
    const std::vector<ShopPanelElement*> cells = UnownedCellsOf(CurrentPage());
    // An empty page has to leave here, since the draw below needs at least one cell to index.
    if (cells.empty()) return nullptr;
    return cells[size_t(engine::Random::Range(0, int(cells.size())))]->ShopItem;
}

// Runs the border over the shuffled unowned cells. It is for show only: it neither picks nor
// returns an item.
engine::Routine ShopElementContainer::PlayUnlockAnimations() {
    // Weak refs, because cells can be destroyed by a rebuild while the routine waits.
    std::vector<engine::Ref<ShopPanelElement>> cells;
    for (ShopPanelElement* cell : UnownedCellsOf(CurrentPage())) cells.emplace_back(cell);
    Extensions::Shuffle(cells);
    // With one cell or none there is nothing to run between, so it ends after a single frame.
    if (cells.size() <= 1) {
        co_await engine::NextFrame{};
        co_return;
    }
    // The number of steps is the page's capacity, not its unowned cells, so the run lasts equally
    // long however many are left.
    const int32_t n = Geometry().itemCount.value_or(1);
    // Linearly growing waits that add up to the whole highlight time.
    const double step = n > 1 ? (kHighlightTime - kFirstWait * n) * 2.0 / (double(n) * n - n) : 0.0;
    for (int32_t i = 0; i < n; ++i) {
        // Wraps around when there are fewer cells than steps: with four cells and six steps, the
        // first two light up twice.
        const engine::Ref<ShopPanelElement>& cell = cells[size_t(i) % cells.size()];
        if (ShopPanelElement* e = cell.Get()) e->SetEnableBorder(true);
        co_await engine::Seconds{kFirstWait + step * i};
        if (ShopPanelElement* e = cell.Get()) e->SetEnableBorder(false);
    }
}

void ShopElementContainer::LeftPageButtonClicked() {
    engine::PagedScrollView* pager = m_HorizontalSnap.Get();
    if (pager && pager->GetCurrentPage() > 0) pager->PreviousPage();
}

void ShopElementContainer::RightPageButtonClicked() {
    engine::PagedScrollView* pager = m_HorizontalSnap.Get();
    if (pager && pager->GetCurrentPage() < m_PageCount - 1) pager->NextPage();
}

// Hides the button that would lead past the first or last page; the click handlers check the same
// limits themselves.
void ShopElementContainer::OnPageChanged(int page) {
    SetShown(m_LeftPageButton, page > 0);
    SetShown(m_RightPageButton, page < m_PageCount - 1);
}

}  // namespace game
