// The tour's step machine: one input a frame in order, taps at the element's tap point in window
// coordinates, waits that end in a failure naming the step, and the finger that acts while a step
// waits.
#include "frontend/app/Tour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "frontend/app/UiInputRouter.h"
#include "frontend/platform/PointerInput.h"
#include "support/EngineFixture.h"

namespace frontend_testing {
namespace {

using frontend::DebugPanelItem;
using frontend::Tour;
using frontend::TourKey;

// Writes down every input with the frame it came in.
class FakeHost : public frontend::TourHost {
public:
    // One line per input, such as "4: press 50,62", so a single comparison checks kind, place,
    // order and frame.
    std::vector<std::string> inputs;
    std::vector<std::string> notes;
    // Set by the loop in Run, not by the host; a test that drives the tour in another way leaves
    // it at 0.
    int frame = 0;
    float ratio = 1.0f;

    void Hover(glm::vec2 at) override { Add("hover", at); }
    void Press(glm::vec2 at) override { Add("press", at); }
    void Move(glm::vec2 at) override { Add("move", at); }
    void Release(glm::vec2 at) override { Add("release", at); }
    void Key(TourKey key, bool down) override {
        // Any key but Enter is written as "panel".
        inputs.push_back(Frame() + (key == TourKey::Enter ? "enter" : "panel") + (down ? " down" : " up"));
    }
    void Type(std::string_view text) override { inputs.push_back(Frame() + "type " + std::string(text)); }
    void Shoot(std::string_view name) override { inputs.push_back(Frame() + "shoot " + std::string(name)); }
    void Note(std::string_view line) override { notes.emplace_back(line); }
    float PixelRatio() const override { return ratio; }
    // Window units, not pixels: half of the 540 x 960 drawable that SetUp sets, in keeping with
    // the ratio of 2.
    glm::vec2 WindowSize() const override { return {270.0f, 480.0f}; }
    bool VideoShowing() const override { return false; }
    bool DebugPanelOpen() const override { return false; }
    const std::vector<DebugPanelItem>& DebugPanelItems() const override { return items; }

private:
    std::string Frame() const { return std::to_string(frame) + ": "; }
    void Add(const char* what, glm::vec2 at) {
        // The cast cuts the fraction off, so a tap at y 62.5 is written as 62.
        inputs.push_back(Frame() + what + " " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
    }
    std::vector<DebugPanelItem> items;
};

// A canvas with one button, "Go", on an engine screen, and a host that records what the tour does
// to it. The button counts its clicks, which stay at 0 unless a host passes the taps on to the
// engine.
class TourTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // A 540 x 960 drawable behind a window half as big: a pixel ratio of 2.
        engine::Screen::Set(540, 960, 440.0f);
        host.ratio = 2.0f;
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // In canvas units, two to a drawable pixel: a corner at (100, 200) and a size of 200 x 100
        // become a rectangle from (50, 100) to (150, 150) in pixels.
        auto* rect = content::ui::Element(
            "Go", *canvas, content::ui::At({0.0f, 1.0f}, {0.0f, 1.0f}, {100.0f, -200.0f}, {200.0f, 100.0f}));
        content::ui::AddImage(*rect, "");
        button = content::ui::AddButton(*rect, [this] { ++clicks; });
    }
    // The screen size is shared by the whole engine, so it is put back for the tests that follow.
    void TearDown() override { engine::Screen::Reset(); }

    // Runs the tour a frame at a time until it ends or `frames` have gone.
    Tour::Status Run(Tour& tour, int frames) {
        // Each frame counts as half a second, so a timeout of 2.0 s passes within a handful of
        // frames. The break skips the increment, which leaves host.frame at the frame that ended
        // the tour.
        for (host.frame = 0; host.frame < frames; ++host.frame)
            if (tour.Frame(host, 0.5) != Tour::Status::Running) break;
        return tour.GetStatus();
    }

    FakeHost host;
    engine::GameObject* canvas = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
};

// Frames 0 and 6, in which the steps begin, carry no input of their own. A tap spreads over four
// frames, hover twice, press, release, and the second step starts only when the first one's inputs
// have all gone out.
TEST_F(TourTest, InputsComeOneAFrameInOrderAndTapsLandInWindowCoordinates) {
    std::vector<Tour::Step> steps;
    // The second member is the condition to wait for and the last is what to do once it holds. An
    // empty condition holds at once, as in the second step below.
    steps.push_back({"tap go",
                     [](Tour::Context& c) { return c.Tappable({"Go"}); },
                     {},
                     [](Tour::Context& c) {
                         // Shoot, Tap, Type and Key only queue their inputs here; Frame hands them
                         // to the host one at a time afterwards.
                         c.Shoot("before");
                         c.Tap({"Go"});
                     }});
    steps.push_back({"type and enter", {}, {}, [](Tour::Context& c) {
                         c.Type("500");
                         c.Key(TourKey::Enter);
                     }});
    Tour tour(std::move(steps));
    EXPECT_EQ(Run(tour, 20), Tour::Status::Done);
    // The button's middle is at (100, 125) drawable pixels from the top left: (50, 62) in the window.
    const std::vector<std::string> expected{"1: shoot before", "2: hover 50,62",   "3: hover 50,62",
                                            "4: press 50,62",  "5: release 50,62", "7: type 500",
                                            "8: enter down",   "9: enter up"};
    EXPECT_EQ(host.inputs, expected);
    EXPECT_EQ(host.notes, (std::vector<std::string>{"step 1 of 2: tap go", "step 2 of 2: type and enter"}));
    // A finished tour points one past its last step.
    EXPECT_EQ(tour.StepIndex(), 2u);
}

// Each case puts the failing step between two others, so the message must say "step 2 of 3", and
// any input from the third step would show that the tour ran on.
TEST_F(TourTest, AStepThatCannotBeDoneEndsTheTourNamingIt) {
    enum class Arrange { None, Disable, Cover, Hide };
    struct Case {
        const char* what;
        Arrange arrange;
        const char* path;
        bool wait;  // the step waits for the button instead of tapping at once
        const char* says;
    };
    const Case cases[] = {
        {"tap a missing element", Arrange::None, "Nowhere", false, "Nowhere is not on screen"},
        {"tap a disabled button", Arrange::Disable, "Go", false, "Go takes no clicks"},
        {"tap a covered button", Arrange::Cover, "Go", false, "Go is covered"},
        {"wait for a button that never comes", Arrange::Hide, "Go", true,
         "did not come about within 2.0 s: Go is not on screen"},
        {"wait for a button that stays covered", Arrange::Cover, "Go", true,
         "did not come about within 2.0 s: Go is covered by Cover"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* cover = nullptr;
        // The button is shared by all cases, so both switches are set anew each time; otherwise
        // the disabled or hidden button of one case would leak into the next.
        button->SetInteractable(c.arrange != Arrange::Disable);
        button->GetGameObject().SetActive(c.arrange != Arrange::Hide);
        if (c.arrange == Arrange::Cover) {
            // Made after "Go" on the same canvas and stretched over all of it, so it is drawn on
            // top and leaves no free spot to tap.
            cover = &content::ui::Element("Cover", *canvas, content::ui::Stretch())->GetGameObject();
            content::ui::AddImage(*cover->GetComponent<engine::RectTransform>(), "");
        }
        const std::string path = c.path;
        Tour::Step step;
        step.What = c.what;
        // At 0.5 s a frame this runs out well before the 20 frames given to Run, so a waiting case
        // ends by its timeout and not by the loop's limit.
        step.TimeoutSeconds = 2.0;
        if (c.wait) {
            step.Until = [path](Tour::Context& ctx) { return ctx.Tappable({path}); };
            // Supplies the words after "did not come about within 2.0 s: ", so a timeout tells why
            // the button could not be tapped.
            step.Explain = [path](Tour::Context& ctx) { return ctx.WhyNotTappable({path}); };
        } else
            step.Then = [path](Tour::Context& ctx) { ctx.Tap({path}); };
        Tour tour({{"first", {}, {}, {}}, step, {"never reached", {}, {}, [](Tour::Context& ctx) {
                                                     ctx.Shoot("late");
                                                 }}});
        // The host is shared by the cases too; without this the check for no inputs would not be
        // about this case alone.
        host.inputs.clear();
        // Told before the first frame, while the tour still stands at its first step, so the
        // failure lists it under step 1 although step 2 is the one that fails.
        tour.Hear("mouse press at (3, 4): taken by an overlay");
        EXPECT_EQ(Run(tour, 20), Tour::Status::Failed);
        EXPECT_NE(tour.Failure().find("\n  step 1: mouse press at (3, 4): taken by an overlay"),
                  std::string::npos)
            << "what the window did with the inputs is told: " << tour.Failure();
        // rfind with position 0 can match only at the start, so this asks whether the message
        // begins with the step's number and name.
        EXPECT_EQ(tour.Failure().rfind("step 2 of 3 (" + std::string(c.what) + "): ", 0), 0u)
            << tour.Failure();
        EXPECT_NE(tour.Failure().find(c.says), std::string::npos) << tour.Failure();
        EXPECT_TRUE(host.inputs.empty()) << "nothing after a failure";
        EXPECT_EQ(tour.Frame(host, 0.5), Tour::Status::Failed) << "a failed tour stays failed";
        // Removed at once, since a cover left behind would bury the button in the cases after it.
        if (cover) engine::DestroyImmediate(cover);
    }
}

TEST_F(TourTest, TheFingerActsWhileAStepWaitsAndStopsOnceItHolds) {
    int waited = 0;
    Tour::Step steer;
    steer.What = "steer until three frames went";
    // The condition is checked before the finger acts. Frames 0, 1 and 2 see 0, 1 and 2 and move
    // to 10, 20 and 30; frame 3 sees 3 and releases without another move.
    steer.Until = [&waited](Tour::Context&) { return waited == 3; };
    // Going through Host skips the queue, so the input reaches the host in the very frame the step
    // runs, where a queued Tap would begin a frame later.
    steer.While = [&waited](Tour::Context& c) { c.Host().Move({float(10 * ++waited), 0.0f}); };
    steer.Then = [](Tour::Context& c) { c.Host().Release({0.0f, 0.0f}); };
    Tour tour({steer});
    EXPECT_EQ(Run(tour, 10), Tour::Status::Done);
    EXPECT_EQ(host.inputs,
              (std::vector<std::string>{"0: move 10,0", "1: move 20,0", "2: move 30,0", "3: release 0,0"}));
}

// Its taps reach the game only through the app's pointer path: window coordinates back to
// drawable pixels, the pointer mapping, the engine's touches, the event system in the frame.
TEST_F(TourTest, ATapThroughThePointerPathClicksTheButtonOnce) {
    // Sends press, move and release on to a real PointerInput; a hover is still only written down
    // by the base class.
    struct PointerHost final : FakeHost {
        frontend::PointerInput pointers;
        void Feed(frontend::PointerInput::Kind kind, glm::vec2 at) {
            frontend::PointerInput::Event e;
            e.kind = kind;
            // Undoes the tour's division by the pixel ratio: 50 in the window is 100 in the
            // drawable.
            e.position = at * ratio;
            pointers.Handle(e, engine::Screen::Height());
        }
        void Press(glm::vec2 at) override { Feed(frontend::PointerInput::Kind::Press, at); }
        void Move(glm::vec2 at) override { Feed(frontend::PointerInput::Kind::Move, at); }
        void Release(glm::vec2 at) override { Feed(frontend::PointerInput::Kind::Release, at); }
    };
    PointerHost pointerHost;
    pointerHost.ratio = 2.0f;
    engine::EventSystem events;
    engine::GameObject::Create("Input")->AddComponent<frontend::UiInputRouter>()->Events = &events;
    Tour tour({{"tap go", {}, {}, [](Tour::Context& c) { c.Tap({"Go"}); }}});
    // The tour puts its input in first and the engine frame then handles it, so press and release
    // fall in separate engine frames. The tour is Done only in a frame after the release, which
    // therefore still gets its engine frame before the loop stops.
    for (int i = 0; i < 10 && tour.Frame(pointerHost, 1.0 / 60.0) == Tour::Status::Running; ++i) Frames(1);
    EXPECT_EQ(tour.GetStatus(), Tour::Status::Done);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace frontend_testing
