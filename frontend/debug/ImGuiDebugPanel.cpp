/*
 * Turns the options registry into widgets and writes edits straight back to it. Draw copies the
 * registry's layout, groups the copy by category and hands each entry to DrawOption, which draws
 * it through DrawWidget and records its rectangle. Current values are not in the copy: they are
 * looked up by name as each widget is drawn. The record is cleared at the start of Draw, open or
 * closed, so a call leaves no rectangles from an earlier frame.
 */
#include "frontend/debug/ImGuiDebugPanel.h"

#include <string>
#include <vector>

#include "engine/platform/HeadlessDebugOptions.h"
#include "imgui.h"

namespace frontend {
namespace {

// A copy per frame: setting an option or pressing an action may add or remove options.
struct Entry {
    std::string Category;
    std::string Name;
    engine::DebugOptionKind Kind;
    std::vector<std::string> Choices;
};

std::vector<Entry> Snapshot(const engine::HeadlessDebugOptions& options) {
    std::vector<Entry> entries;
    for (const engine::DebugOption& o : options.Options())
        entries.push_back({o.Category, o.Name, o.Kind, o.Choices});
    return entries;
}

// Keeps the order of first appearance, so options in categories B, A, B give the sections B, A.
std::vector<std::string> Categories(const std::vector<Entry>& entries) {
    std::vector<std::string> out;
    for (const Entry& e : entries) {
        bool seen = false;
        for (const std::string& c : out) seen = seen || c == e.Category;
        if (!seen) out.push_back(e.Category);
    }
    return out;
}

// Without a default case a compiler can warn when a new kind has no name here; "?" is left for
// values outside the listed enumerators.
const char* KindName(engine::DebugOptionKind kind) {
    switch (kind) {
        case engine::DebugOptionKind::IntSlider:
            return "int range";
        case engine::DebugOptionKind::FloatSlider:
            return "float range";
        case engine::DebugOptionKind::Toggle:
            return "bool";
        case engine::DebugOptionKind::Action:
            return "action";
        case engine::DebugOptionKind::Choice:
            return "enum";
        case engine::DebugOptionKind::IntField:
            return "int";
    }
    return "?";
}

// True when the option changed something (an action may have changed the list).
bool DrawWidget(engine::HeadlessDebugOptions& options, const Entry& e) {
    const char* label = e.Name.c_str();
    switch (e.Kind) {
        case engine::DebugOptionKind::IntSlider: {
            const auto range = options.EffectiveRange(e.Name);
            int value = options.GetInt(e.Name).value_or(0);
            if (range && ImGui::SliderInt(label, &value, int(range->Min), int(range->Max)))
                return options.SetInt(e.Name, value);
            return false;
        }
        case engine::DebugOptionKind::IntField: {
            int value = options.GetInt(e.Name).value_or(0);
            // EnterReturnsTrue keeps half-typed numbers out of the registry: typing 120 does not
            // set 1 and 12 on the way. The buttons step by 1, or by 10 with Ctrl held.
            if (ImGui::InputInt(label, &value, 1, 10, ImGuiInputTextFlags_EnterReturnsTrue))
                return options.SetInt(e.Name, value);
            return false;
        }
        case engine::DebugOptionKind::FloatSlider: {
            const auto range = options.EffectiveRange(e.Name);
            float value = options.GetFloat(e.Name).value_or(0.0f);
            if (range && ImGui::SliderFloat(label, &value, float(range->Min), float(range->Max)))
                return options.SetFloat(e.Name, value);
            return false;
        }
        case engine::DebugOptionKind::Toggle: {
            bool value = options.GetToggle(e.Name).value_or(false);
            if (ImGui::Checkbox(label, &value)) return options.SetToggle(e.Name, value);
            return false;
        }
        case engine::DebugOptionKind::Choice: {
            // -1 stands for no value. With it, or with an index past the choices, the preview
            // reads "-" and no row is marked as selected.
            const int index = options.GetInt(e.Name).value_or(-1);
            const bool valid = index >= 0 && size_t(index) < e.Choices.size();
            bool changed = false;
            if (ImGui::BeginCombo(label, valid ? e.Choices[size_t(index)].c_str() : "-")) {
                for (size_t i = 0; i < e.Choices.size(); ++i)
                    if (ImGui::Selectable(e.Choices[i].c_str(), int(i) == index))
                        changed = options.Choose(e.Name, int(i));
                // EndCombo may only follow a BeginCombo that returned true, that is, while the
                // list is open.
                ImGui::EndCombo();
            }
            return changed;
        }
        case engine::DebugOptionKind::Action:
            // The button is tested first, so Press runs only in the frame of the click.
            return ImGui::Button(label) && options.Press(e.Name);
    }
    return false;
}

// Draws the option and notes where it went.
bool DrawOption(engine::HeadlessDebugOptions& options, const Entry& e, std::vector<DebugPanelItem>& drawn) {
    DebugPanelItem item;
    item.Name = e.Name;
    item.Kind = e.Kind;
    item.FrameWidth = ImGui::CalcItemWidth();
    // Read before DrawWidget, because an edit made there may change the registry and the item must
    // hold the range the widget was drawn with.
    if (e.Kind == engine::DebugOptionKind::IntSlider || e.Kind == engine::DebugOptionKind::FloatSlider)
        item.Range = options.EffectiveRange(e.Name);
    const bool changed = DrawWidget(options, e);
    // These calls ask about the last item submitted, so no other widget may come between
    // DrawWidget and here.
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    item.Min = glm::vec2(min.x, min.y);
    item.Max = glm::vec2(max.x, max.y);
    // A button is sized by its text and ignores the pushed item width, so its width comes from the
    // rectangle.
    if (e.Kind == engine::DebugOptionKind::Action) item.FrameWidth = max.x - min.x;
    item.Visible = ImGui::IsItemVisible();
    drawn.push_back(std::move(item));
    return changed;
}

}  // namespace

void ImGuiDebugPanel::Draw(engine::HeadlessDebugOptions& options, int width, int height) {
    m_Drawn.clear();
    if (!m_Open) return;
    // FirstUseEver places the window once and then leaves it where the user drags it. On a width
    // of 1000 it starts at x = 40 and is 920 wide.
    ImGui::SetNextWindowPos(ImVec2(float(width) * 0.04f, float(height) * 0.04f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(float(width) * 0.92f, float(height) * 0.6f), ImGuiCond_FirstUseEver);
    // Begin returns false for a collapsed window, yet End is still due. The window's close button
    // clears m_Open through the pointer.
    if (!ImGui::Begin("Debug options (F1)", &m_Open)) {
        ImGui::End();
        return;
    }
    // Room on the right for the option's name.
    ImGui::PushItemWidth(ImGui::GetWindowWidth() * 0.5f);
    const std::vector<Entry> entries = Snapshot(options);
    if (entries.empty()) ImGui::TextUnformatted("No options registered.");
    bool listChanged = false;
    for (const std::string& category : Categories(entries)) {
        // The break in the inner loop leaves only one category; this one stops the remaining
        // sections too.
        if (listChanged) break;
        if (!ImGui::CollapsingHeader(category.empty() ? "General" : category.c_str(),
                                     ImGuiTreeNodeFlags_DefaultOpen))
            continue;
        for (const Entry& e : entries) {
            if (e.Category != category) continue;
            ImGui::PushID(e.Name.c_str());
            ImGui::TextDisabled("[%s]", KindName(e.Kind));
            ImGui::SameLine();
            // After an action the snapshot may be stale: draw the rest next frame.
            listChanged = DrawOption(options, e, m_Drawn) && e.Kind == engine::DebugOptionKind::Action;
            // Popped before the break, so the ID stack stays balanced when an action ends the loop
            // early.
            ImGui::PopID();
            if (listChanged) break;
        }
    }
    ImGui::PopItemWidth();
    ImGui::End();
}

}  // namespace frontend
