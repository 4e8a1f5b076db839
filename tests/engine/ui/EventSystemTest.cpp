/*
 * Checks which graphic lies under a pointer and which handlers then get press, click and drag
 * events. The fixtures build canvases with boxes at known pixel positions, and the tests feed
 * pointer calls to an EventSystem they own, or let it read touches from Input. Results are read
 * back through the hit object's name, button listeners, or a journal filled by a recording
 * component. A press is followed from pointer down to pointer up, so the order of those calls is
 * part of each case. The last fixture adds a main camera and canvases standing in the world, which
 * are hit by a ray.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Writes every pointer event it takes into a journal.
class PointerRecorder : public Component, public PointerHandler {
public:
    // The journal is held by reference, not owned, so it must outlive the component. `events` is
    // the mask of pointer events this recorder claims to handle.
    PointerRecorder(testing_support::Journal& journal, std::string name, uint32_t events)
        : m_Journal(journal), m_Name(std::move(name)), m_Events(events) {}
    std::vector<PointerEventData> drags;

    // This mask lets two recorders share a branch of the tree: in the drag test the list claims
    // only drags and the item only down, up and click.
    uint32_t GetHandledPointerEvents() const override { return m_Events; }
    void OnPointerDown(const PointerEventData&) override { m_Journal.Add(m_Name + ".Down"); }
    void OnPointerUp(const PointerEventData&) override { m_Journal.Add(m_Name + ".Up"); }
    void OnPointerClick(const PointerEventData&) override { m_Journal.Add(m_Name + ".Click"); }
    void OnBeginDrag(const PointerEventData&) override { m_Journal.Add(m_Name + ".BeginDrag"); }
    void OnDrag(const PointerEventData& d) override {
        m_Journal.Add(m_Name + ".Drag");
        // Kept as a copy, so the test can read deltas and positions after the call has ended.
        drags.push_back(d);
    }
    void OnEndDrag(const PointerEventData&) override { m_Journal.Add(m_Name + ".EndDrag"); }

private:
    testing_support::Journal& m_Journal;
    std::string m_Name;
    uint32_t m_Events;
};

class EventSystemTest : public testing_support::EngineTest {
protected:
    EventSystemTest() {
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }

    // A box with its bottom-left corner at `min` (canvas = screen pixels here).
    GameObject* Box(const char* name, GameObject* parent, glm::vec2 min, glm::vec2 size) {
        GameObject* go = GameObject::Create(name, parent);
        auto* r = go->AddComponent<RectTransform>();
        r->SetAnchors({0, 0}, {0, 0});
        r->SetPivot({0, 0});
        // Children are placed inside their parent: undo the parent's corner.
        glm::vec2 parentMin(0.0f);
        // The canvas object has no RectTransform in this fixture, so its children keep a zero
        // offset. For an icon at (150, 150) in a panel at (100, 100), the anchored position
        // becomes (50, 50).
        if (auto* pr = parent->GetComponent<RectTransform>()) parentMin = pr->GetWorldRect({1080, 1920}).min;
        r->SetAnchoredPosition(min - parentMin);
        r->SetSizeDelta(size);
        return go;
    }

    Image* ImageBox(const char* name, GameObject* parent, glm::vec2 min, glm::vec2 size) {
        return Box(name, parent, min, size)->AddComponent<Image>();
    }

    std::string HitName(glm::vec2 p) const {
        const auto hit = events.Raycast(p);
        return hit ? hit.graphic->GetGameObject().GetName() : "none";
    }

    // Press and release at the same point with no move between, so no drag can start.
    void Tap(glm::vec2 p) {
        events.PointerDown(p);
        events.PointerUp(p);
    }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    EventSystem events;
};

TEST_F(EventSystemTest, TopMostRaycastTargetWins) {
    ImageBox("Background", canvasObject, {0, 0}, {1080, 1920});
    Image* panel = ImageBox("Panel", canvasObject, {100, 100}, {400, 400});
    ImageBox("Icon", &panel->GetGameObject(), {150, 150}, {100, 100});
    Text* label = Box("Label", &panel->GetGameObject(), {100, 100}, {400, 400})->AddComponent<Text>();
    label->SetRaycastTarget(false);
    // Hidden and Disabled are later siblings of Panel and cover (110, 110). They would win there
    // if inactive objects or disabled graphics took part in hit testing.
    Image* hidden = ImageBox("Hidden", canvasObject, {100, 100}, {50, 50});
    hidden->GetGameObject().SetActive(false);
    Image* disabled = ImageBox("Disabled", canvasObject, {100, 100}, {50, 50});
    disabled->SetEnabled(false);
    // Zero alpha must not stop a hit; the paged view test relies on the same rule for its
    // invisible hit area.
    Image* invisible = ImageBox("HitArea", canvasObject, {900, 1700}, {100, 100});
    invisible->SetAlpha(0.0f);
    // Last sibling and as large as the canvas, but with no graphic on it: if a bare RectTransform
    // could be hit, it would win at each point below.
    Box("NoGraphic", canvasObject, {0, 0}, {1080, 1920});

    struct Case {
        glm::vec2 point;
        const char* expect;
    };
    // (175, 175) is inside Icon, Panel and Background, and the deepest, last drawn one wins. Label
    // covers it too but is not a raycast target yet.
    for (const Case& c : {Case{{175, 175}, "Icon"}, Case{{110, 110}, "Panel"}, Case{{450, 450}, "Panel"},
                          Case{{600, 600}, "Background"}, Case{{950, 1750}, "HitArea"}}) {
        EXPECT_EQ(HitName(c.point), c.expect) << c.point.x << "," << c.point.y;
    }

    label->SetRaycastTarget(true);
    EXPECT_EQ(HitName({175, 175}), "Label") << "a later sibling is on top";

    GameObject* dialog = GameObject::Create("Dialog");
    // Sort order 5 beats the first canvas's 0, so the dialog wins at (175, 175) until that canvas
    // is raised to 10.
    dialog->AddComponent<Canvas>()->SetSortOrder(5);
    ImageBox("DialogBack", dialog, {0, 0}, {300, 300});
    EXPECT_EQ(HitName({175, 175}), "DialogBack");
    canvasObject->GetComponent<Canvas>()->SetSortOrder(10);
    EXPECT_EQ(HitName({175, 175}), "Label") << "higher sort order first";
    EXPECT_FALSE(events.IsPointerOverUi({-5, -5}));
}

// The event system keeps the canvases it found between raycasts: it must still see one that comes,
// goes away or is switched off.
TEST_F(EventSystemTest, RaycastsFollowCanvasesComingAndGoing) {
    ImageBox("Background", canvasObject, {0, 0}, {1080, 1920});
    // This first raycast matters: it gives the event system a set of canvases to keep, which the
    // steps below then make out of date.
    EXPECT_EQ(HitName({100, 100}), "Background");
    GameObject* dialog = GameObject::Create("Dialog");
    dialog->AddComponent<Canvas>()->SetSortOrder(5);
    ImageBox("DialogBack", dialog, {0, 0}, {300, 300});
    EXPECT_EQ(HitName({100, 100}), "DialogBack");
    dialog->SetActive(false);
    EXPECT_EQ(HitName({100, 100}), "Background");
    dialog->SetActive(true);
    EXPECT_EQ(HitName({100, 100}), "DialogBack");
    Destroy(dialog);
    // Destroy is followed by a frame before the next raycast, so the check is made once the
    // destruction has gone through.
    Frames(1);
    EXPECT_EQ(HitName({100, 100}), "Background");
    // A new canvas after a destroyed one: the count is the same as before, so noticing only a
    // changed number of canvases would not be enough.
    GameObject* again = GameObject::Create("Again");
    again->AddComponent<Canvas>()->SetSortOrder(5);
    ImageBox("AgainBack", again, {0, 0}, {300, 300});
    EXPECT_EQ(HitName({100, 100}), "AgainBack");
}

// Taps try the shown root canvases by sort order, highest first; among equal orders the canvas
// made later comes first. Switched-off and nested canvases are left out.
TEST_F(EventSystemTest, ShownCanvasesGoBySortOrderThenLaterFirst) {
    struct Case {
        const char* what;
        std::vector<int> orders;  // canvases made in this order, after the fixture's (order 0)
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {"all equal", {0, 0, 0}, {true, true, true}},
        {"rising", {1, 2, 3, 4}, {true, true, true, true}},
        {"falling", {4, 3, 2, 1}, {true, true, true, true}},
        {"ties among others", {5, -3, 5, 0, 5, -3, 7}, {true, true, true, true, true, true, true}},
        {"some switched off", {2, 2, -1, 2, 9, -1}, {true, false, true, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        struct Made {
            Canvas* canvas;
            int order;
            size_t made;
        };
        // The expected list is built apart from the event system and starts with the fixture's
        // canvas: order 0 and made first, so it comes last among canvases of order 0.
        std::vector<Made> expected{{canvas, 0, 0}};
        std::vector<GameObject*> objects;
        for (size_t i = 0; i < c.orders.size(); ++i) {
            GameObject* o = GameObject::Create("Canvas " + std::to_string(i));
            objects.push_back(o);
            Canvas* made = o->AddComponent<Canvas>();
            made->SetSortOrder(c.orders[i]);
            // A canvas inside another is not a root and never listed on its own.
            GameObject::Create("Nested", o)->AddComponent<Canvas>()->SetSortOrder(100);
            // Places are counted from 1 because the fixture's canvas holds 0. Hidden canvases stay
            // in `objects` for the clean-up but are left out of the expected list.
            if (c.shown[i])
                expected.push_back({made, c.orders[i], i + 1});
            else
                o->SetActive(false);
        }
        // No two entries share `made`, so ties are fully settled and the result does not depend on
        // std::sort being stable. For "some switched off" the order by `made` is 4, 1, 0, 6, 3.
        std::sort(expected.begin(), expected.end(), [](const Made& a, const Made& b) {
            return a.order != b.order ? a.order > b.order : a.made > b.made;
        });
        const std::vector<Canvas*>& shown = events.ShownCanvases();
        // ASSERT, not EXPECT: the loop below indexes `expected` by the size of `shown`.
        ASSERT_EQ(shown.size(), expected.size());
        for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], expected[i].canvas) << "place " << i;

        // Clears this case's canvases, nested ones included, so that the next case starts with the
        // fixture's canvas alone.
        for (GameObject* o : objects) Destroy(o);
        Frames(1);
    }
}

TEST_F(EventSystemTest, HitTestingUsesCanvasUnitsOnOtherScreens) {
    ImageBox("Corner", canvasObject, {980, 1820}, {100, 100});
    Screen::Set(540, 960, 300.0f);  // scale 0.5
    // Halved scale doubles the point: (500, 920) becomes (1000, 1840), inside the box that starts
    // at (980, 1820). The next point becomes (940, 1800) and misses.
    EXPECT_EQ(HitName({500, 920}), "Corner");
    EXPECT_EQ(HitName({470, 900}), "none");
}

TEST_F(EventSystemTest, ClickFiresOnTheButtonUnderThePointer) {
    Image* play = ImageBox("Play", canvasObject, {100, 100}, {200, 100});
    Button* playButton = play->GetGameObject().AddComponent<Button>();
    Image* shop = ImageBox("Shop", canvasObject, {400, 100}, {200, 100});
    Button* shopButton = shop->GetGameObject().AddComponent<Button>();
    // The shop's icon child has no button: its click goes up to the parent's.
    ImageBox("ShopIcon", &shop->GetGameObject(), {420, 120}, {40, 40});
    int plays = 0, shops = 0;
    playButton->OnClick.AddListener([&] { ++plays; });
    shopButton->OnClick.AddListener([&] { ++shops; });

    Tap({150, 150});
    EXPECT_EQ(plays, 1);
    // (430, 130) lies on the icon, which spans 420 to 460 by 120 to 160, so the click has to climb
    // to the shop's button.
    Tap({430, 130});
    EXPECT_EQ(shops, 1);

    // A click needs press and release on the same button. Here Play takes the press and Shop sees
    // the release, so neither count moves, yet Play must still leave the Pressed state.
    events.PointerDown({150, 150});
    EXPECT_EQ(playButton->GetState(), Button::State::Pressed);
    events.PointerUp({450, 150});  // released over another button
    EXPECT_EQ(playButton->GetState(), Button::State::Normal);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(shops, 1);

    events.PointerDown({150, 150});
    events.PointerMove({155, 152});  // under the drag threshold, no drag handler anyway
    events.PointerUp({155, 152});
    EXPECT_EQ(plays, 2);

    playButton->SetInteractable(false);
    Tap({150, 150});
    EXPECT_EQ(plays, 2);

    // Cancel ends the press without a release, so the pointer is no longer held and Shop's count
    // stays at 1.
    events.PointerDown({450, 150});
    events.PointerCancel();
    EXPECT_EQ(shops, 1) << "a cancelled press never clicks";
    EXPECT_FALSE(events.IsPressed());
}

TEST_F(EventSystemTest, DragsGoToTheNearestDragHandlerAndTakeThePressFromTheButton) {
    // The list has no graphic, so it cannot be hit itself; it gets the drag only because the
    // search climbs from the item to its parent.
    GameObject* list = Box("List", canvasObject, {0, 0}, {1080, 1000});
    auto* scroller = list->AddComponent<PointerRecorder>(journal, "list", kPointerDrag);
    Image* item = ImageBox("Item", list, {100, 100}, {200, 200});
    auto* itemRecorder = item->GetGameObject().AddComponent<PointerRecorder>(
        journal, "item", kPointerDown | kPointerUp | kPointerClick);

    events.PointerDown({150, 150});
    // 5 px from the press is still within the threshold; the total of 20 px after the next move is
    // past it.
    events.PointerMove({145, 150});
    EXPECT_FALSE(events.IsDragging());
    events.PointerMove({130, 150});  // 20 px from the press
    EXPECT_TRUE(events.IsDragging());
    events.PointerMove({100, 160});
    events.PointerUp({100, 160});
    // The item gets its Up before the list's BeginDrag, so a pressed button is let go when
    // scrolling starts. No item.Click follows, although the release point is still on the item.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"item.Down", "item.Up", "list.BeginDrag", "list.Drag",
                                                       "list.Drag", "list.EndDrag"}));
    ASSERT_EQ(scroller->drags.size(), 2u);
    // Deltas run from the previous move, not from the press: 130 - 145 = -15, then (100 - 130, 160
    // - 150) = (-30, 10). pressPosition stays at the start throughout.
    EXPECT_EQ(scroller->drags[0].delta, glm::vec2(-15, 0));
    EXPECT_EQ(scroller->drags[1].delta, glm::vec2(-30, 10));
    EXPECT_EQ(scroller->drags[1].pressPosition, glm::vec2(150, 150));
    EXPECT_EQ(scroller->drags[1].position, glm::vec2(100, 160));

    journal.lines.clear();
    events.PointerDown({150, 150});
    // The handler goes away while it holds the press; the later release must neither reach it nor
    // record an Up.
    Destroy(&item->GetGameObject());
    Frames(1);
    events.PointerUp({150, 150});
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"item.Down"})) << "a destroyed handler is dropped";
    (void)itemRecorder;
}

TEST_F(EventSystemTest, TouchesFromInputArePointers) {
    Image* play = ImageBox("Play", canvasObject, {100, 100}, {200, 100});
    int clicks = 0;
    play->GetGameObject().AddComponent<Button>()->OnClick.AddListener([&] { ++clicks; });
    // The touch is put into Input, a frame is run, and only then does ProcessInput turn it into a
    // pointer press; the release takes the same steps. The touch's id, 3, serves as the pointer
    // id.
    Input::PressTouch(3, {150, 150});
    Frames(1);
    events.ProcessInput();
    EXPECT_TRUE(events.IsPressed(3));
    Input::ReleaseTouch(3);
    Frames(1);
    events.ProcessInput();
    EXPECT_FALSE(events.IsPressed(3));
    EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

// Adds a main camera to the inherited fixture, whose screen canvas stays in place, so world and
// screen canvases can compete for one pointer.
class WorldCanvasHitTest : public EventSystemTest {
protected:
    WorldCanvasHitTest() {
        GameObject* eye = GameObject::Create("Eye");
        eye->SetTag(Camera::kMainCameraTag);
        eye->AddComponent<Camera>();
    }

    // A 2 m by 1 m sign facing the camera, `z` metres ahead and `x` to the side, wholly one image.
    GameObject* Sign(const char* name, float x, float z) {
        GameObject* root = GameObject::Create(std::string(name) + "Canvas");
        auto* world = root->AddComponent<Canvas>();
        world->SetRenderMode(Canvas::RenderMode::WorldSpace);
        world->SetReferenceResolution({200.0f, 100.0f});
        root->AddComponent<RectTransform>()->SetSizeDelta({200.0f, 100.0f});
        // 200 by 100 canvas units at 0.01 give the 2 m by 1 m sign.
        root->GetTransform().SetLocalScale(glm::vec3(0.01f));
        root->GetTransform().SetPosition({x, 0.0f, z});
        GameObject* image = GameObject::Create(name, root);
        auto* rect = image->AddComponent<RectTransform>();
        // Anchors at both corners with a zero size delta make the image fill the sign, so a hit
        // anywhere on it reports `name`.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        image->AddComponent<Image>();
        return root;
    }
};

TEST_F(WorldCanvasHitTest, ThePointerRayFindsTheNearestSignUnderTheScreenCanvases) {
    Screen::Set(1080, 1920, 440.0f);
    const glm::vec2 centre(540.0f, 960.0f);
    GameObject* far = Sign("Far", 0.0f, 10.0f);
    EXPECT_EQ(HitName(centre), "Far");
    EXPECT_EQ(HitName({20.0f, 960.0f}), "none") << "beside the sign";

    GameObject* near = Sign("Near", 0.0f, 5.0f);
    EXPECT_EQ(HitName(centre), "Near");
    // Still 5 m away and closer than Far, but behind the eye, so distance alone must not pick it.
    near->GetTransform().SetPosition({0.0f, 0.0f, -5.0f});
    EXPECT_EQ(HitName(centre), "Far") << "a sign behind the camera is never hit";

    ImageBox("Overlay", canvasObject, {440.0f, 860.0f}, {200.0f, 200.0f});
    EXPECT_EQ(HitName(centre), "Overlay");

    // A click reaches a button on the sign.
    far->GetChild(0)->AddComponent<Button>();
    int clicks = 0;
    far->GetChild(0)->GetComponent<Button>()->OnClick.AddListener([&] { ++clicks; });
    // The overlay spans x 440 to 640, so a tap at 700 passes beside it and reaches Far; Near is
    // still behind the camera.
    Tap({700.0f, 910.0f});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
