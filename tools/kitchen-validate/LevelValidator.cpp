/*
 * Checks the level files of each set in the data folder and can have the autoplay bot play them.
 * Each file goes through the game's own loader, whose error lines are picked out of the shared
 * engine log and turned back into problems; a second look at the raw JSON then judges the layout,
 * which the loader may accept and the run still suffer from. All the checks share one engine,
 * which is gone before playing starts. Playing takes a fresh session for each level and covers
 * only files without errors, so the reports are filled in two passes.
 */
#include "tools/kitchen-validate/LevelValidator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "content/Boot.h"
#include "content/levels/LevelLoader.h"
#include "content/levels/LevelSets.h"
#include "content/templates/EndAreaTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "game/config/LevelCatalogue.h"

namespace validate {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Severity = Problem::Severity;

// The set whose playable length is the length of the game's catalogue. It is played as it is;
// other sets have to be named in the remote level configuration.
constexpr const char* kDefaultSet = "FoodLevels";
// Past the finish line the store keeps the stack waiting; the platform must lie beyond it.
constexpr float kPlatformGap = 24.0f;
// The least distance in z from the end platform to the end area that passes without a warning.
constexpr float kAreaGap = 22.0f;
// Items lying further out than this fall off a full-width track.
constexpr float kTrackHalf = 2.4f;
// A sold item slides this far to its side from wherever it met the door, 2.3 wide.
constexpr float kSellSlide = 2.0f;
constexpr float kDoorHalf = 1.15f;

// Food item templates by the food type they belong to.
const std::map<std::string, int, std::less<>> kItems{
    {"Pizza", 0}, {"Donut", 1}, {"HotDog", 2}, {"Hamburger", 3}};
// Pieces that serve one food only: the types they serve (bits by food type).
const std::map<std::string, int, std::less<>> kServes{
    {"CrustDoor", 1 << 0},
    {"TomatoSprinkler", 1 << 0},
    {"PizzaSaverStand", 1 << 0},
    {"FruitMachine", 1 << 1},
    {"PaperMachine", 1 << 1},
    {"KetchupSprinkler", (1 << 2) | (1 << 3)},
    {"MustardSprinkler", (1 << 2) | (1 << 3)},
    {"FlagMachine", (1 << 2) | (1 << 3)},
    {"StealerPolice", (1 << 1) | (1 << 2) | (1 << 3)},
};
// CheckLayout takes three found pieces to mean that all of them are there, so a change to this
// list must be matched in its `ends.size() == 3` test.
const char* const kEndPieces[] = {"FinishLine", "EndPlatform", "EndArea"};

// Nothing comes back when the file cannot be opened, while an empty file gives an empty text,
// which goes on to the loader as any other. Binary mode hands over the bytes as stored.
std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// "Level <path>: entry 4 ("Sawx"): unknown template" back into its parts.
Problem FromLoaderLine(const std::string& path, const std::string& line) {
    // Each part is cut off the front only where it matches, so a line in another form is not lost:
    // whatever remains becomes the message, and an entry number that was not found keeps its
    // default.
    Problem p;
    std::string rest = line;
    const std::string prefix = "Level " + path + ": ";
    if (rest.rfind(prefix, 0) == 0) rest = rest.substr(prefix.size());
    if (rest.rfind("entry ", 0) == 0) {
        // Starts at 6, the length of "entry ". In the example above one digit is read, giving
        // entry 4, and the rest goes on from the space before the bracket.
        size_t i = 6, digits = 0;
        while (i + digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i + digits])))
            ++digits;
        if (auto n = engine::ParseInt(rest.substr(i, digits))) p.entry = *n;
        rest = rest.substr(i + digits);
        if (rest.rfind(" (\"", 0) == 0) {
            // In ` ("Sawx"): unknown template` the name starts at 3 and the closing quote is at 7,
            // so 7 - 3 = 4 characters are the name. Cutting at 7 + 2 leaves the colon and the
            // message.
            const size_t close = rest.find("\")");
            if (close != std::string::npos) {
                p.templateName = rest.substr(3, close - 3);
                rest = rest.substr(close + 2);
            }
        }
        if (rest.rfind(": ", 0) == 0) rest = rest.substr(2);
    }
    p.message = rest;
    return p;
}

// Asking the JSON library for a float from a string or null would throw, so a value of the wrong
// kind becomes the fallback here.
float Number(const Json& value, float fallback) {
    return value.is_number() ? value.get<float>() : fallback;
}

// `values` points into the parsed JSON, so the root must outlive the entry. It is null when the
// entry has no values object. `index` is the place in the whole "objects" array, counting those
// that Entries leaves out.
struct Placed {
    int index;
    std::string templateName;
    float x = 0.0f, z = 0.0f;
    const Json* values = nullptr;
};

// Entries that are not objects or have no template name are left out silently, and a position that
// is not a list of three leaves the entry at 0, 0. The height, the middle number, is not read.
std::vector<Placed> Entries(const Json& root) {
    std::vector<Placed> entries;
    const auto objects = root.find("objects");
    if (objects == root.end() || !objects->is_array()) return entries;
    for (size_t i = 0; i < objects->size(); ++i) {
        const Json& item = (*objects)[i];
        if (!item.is_object()) continue;
        const auto tmpl = item.find("template");
        if (tmpl == item.end() || !tmpl->is_string()) continue;
        Placed placed{int(i), tmpl->get<std::string>()};
        if (auto position = item.find("position");
            position != item.end() && position->is_array() && position->size() == 3) {
            placed.x = Number((*position)[0], 0.0f);
            placed.z = Number((*position)[2], 0.0f);
        }
        if (auto values = item.find("values"); values != item.end() && values->is_object())
            placed.values = &*values;
        entries.push_back(std::move(placed));
    }
    return entries;
}

// Adds layout problems to those already found. Without a food type the loader knows nothing is
// checked, since items and machines are judged against that type.
void CheckLayout(const Json& root, std::vector<Problem>& problems) {
    const auto typeIt = root.find("type");
    if (typeIt == root.end() || !typeIt->is_string()) return;
    const std::optional<int32_t> type = content::LevelLoader::ParseFoodType(typeIt->get<std::string>());
    if (!type) return;
    const std::string food = typeIt->get<std::string>();
    const std::vector<Placed> entries = Entries(root);
    // A null `at` marks a problem of the whole level: the entry becomes -1, which Describe shows
    // as the bare message.
    auto add = [&problems](Severity severity, const Placed* at, std::string message) {
        problems.push_back(
            {severity, at ? at->index : -1, at ? at->templateName : std::string(), std::move(message)});
    };

    // The end pieces: each once, in order, far enough apart.
    std::map<std::string, const Placed*> ends;
    for (const Placed& e : entries) {
        for (const char* piece : kEndPieces) {
            if (e.templateName != piece) continue;
            // The first of each end piece is the one measured below; a second is an error and does
            // not replace it.
            if (ends.count(piece))
                add(Severity::Error, &e,
                    engine::Format("a second {0}: a level ends once", std::string(piece)));
            else
                ends[piece] = &e;
            if (e.x != 0.0f)
                add(Severity::Warning, &e, engine::Format("stands at x = {0}, off the runner's line", e.x));
        }
    }
    for (const char* piece : kEndPieces)
        if (!ends.count(piece))
            add(Severity::Error, nullptr, engine::Format("missing end piece \"{0}\"", std::string(piece)));
    // Distances make sense only with all three pieces present; a missing one has just been
    // reported.
    if (ends.size() == 3) {
        const Placed& line = *ends["FinishLine"];
        const Placed& platform = *ends["EndPlatform"];
        const Placed& area = *ends["EndArea"];
        // Strict, so two pieces at the same z are out of order too. The gaps are measured only
        // when the order holds, which keeps them positive. With the line at z = 100, a platform
        // from 124 and, for a platform at 124, an area from 146 pass without a warning.
        if (!(line.z < platform.z && platform.z < area.z)) {
            add(Severity::Error, &platform,
                "the finish line, the end platform and the end area are out of order");
        } else {
            if (platform.z - line.z < kPlatformGap)
                add(Severity::Warning, &platform,
                    engine::Format("only {0} past the finish line: the stack waiting in the store reaches it "
                                   "({1} wanted)",
                                   platform.z - line.z, kPlatformGap));
            if (area.z - platform.z < kAreaGap)
                add(Severity::Warning, &area,
                    engine::Format("only {0} past the end platform ({1} wanted)", area.z - platform.z,
                                   kAreaGap));
        }
    }
    // Without a finish line the limit lies so far out that no entry is reported as past it.
    const float finishZ = ends.count("FinishLine") ? ends["FinishLine"]->z : 1e9f;

    // Food and machines of the level's own kind, on the track, before the line.
    std::vector<std::pair<float, float>> track;
    for (const Placed& e : entries) {
        if (auto item = kItems.find(e.templateName); item != kItems.end()) {
            // An item of another food is an error, while a machine that serves another food,
            // below, is a warning.
            if (item->second != *type)
                add(Severity::Error, &e, engine::Format("a {0} item on a {1} level", e.templateName, food));
            if (std::abs(e.x) > kTrackHalf)
                add(Severity::Warning, &e, engine::Format("lies beside the track at x = {0}", e.x));
        }
        // The level's type picks one bit. For type 3 that is 1 << 3 = 8: KetchupSprinkler has 4 +
        // 8 = 12 and shares it, CrustDoor has 1 and does not, so it is reported. Pieces missing
        // from the table count as fit for every food.
        if (auto serves = kServes.find(e.templateName);
            serves != kServes.end() && !(serves->second & (1 << *type)))
            add(Severity::Warning, &e, engine::Format("serves no item of a {0} level", food));
        const bool scenery = e.templateName == "Track" || e.templateName == "EmptyArea";
        const bool end = std::find_if(std::begin(kEndPieces), std::end(kEndPieces), [&](const char* p) {
                             return e.templateName == p;
                         }) != std::end(kEndPieces);
        // Track and voids may lie past the line, since the ground goes on to the end area, and the
        // end pieces belong there.
        if (!scenery && !end && e.z > finishZ)
            add(Severity::Warning, &e, "lies past the finish line, where the run is over");
        if (e.templateName == "Track") {
            // A track piece reaches forward from its z, not to both sides: at z = 20 with the
            // default length of 10 it covers 20 to 30.
            const float length =
                e.values && e.values->contains("length") ? Number((*e.values)["length"], 10.0f) : 10.0f;
            track.emplace_back(e.z, e.z + length);
        }
    }

    // A sold item slides 2 to its door's side: a void there swallows it, and its fall costs the
    // stack another item.
    for (const Placed& door : entries) {
        if (door.templateName != "SellerDoor") continue;
        // A door without the value, or with anything but true in it, sells to the left.
        const bool right =
            door.values && door.values->contains("rightSide") && (*door.values)["rightSide"] == true;
        for (const Placed& v : entries) {
            if (v.templateName != "EmptyArea") continue;
            // The size a void is given when its entry names none. A size that is not a list of
            // three makes the void be passed over, while a single wrong number in it falls back to
            // the same default for its axis.
            Json size = Json::array({4, 2, 10});
            if (v.values && v.values->contains("size")) size = (*v.values)["size"];
            if (!size.is_array() || size.size() != 3) continue;
            const float halfX = Number(size[0], 4.0f) * 0.5f, halfZ = Number(size[2], 10.0f) * 0.5f;
            // Compares the door's z with the void's extent in z; a void wholly before or behind
            // the door cannot catch what is sold there.
            if (std::abs(v.z - door.z) > halfZ) continue;
            // The reach is 2 + 1.15 + 0.4 = 3.55 to the door's side. A right door at x = 1 reaches
            // 4.55, so a void of width 4 centred on x = 4, from 2 to 6, overlaps that stretch and
            // is reported. One centred on -4 ends at -2, left of the door, and is not.
            const float reach = door.x + (right ? 1.0f : -1.0f) * (kSellSlide + kDoorHalf + 0.4f);
            const bool swallows = right ? v.x - halfX < reach && v.x + halfX > door.x
                                        : v.x + halfX > reach && v.x - halfX < door.x;
            if (swallows)
                add(Severity::Warning, &door,
                    engine::Format("sells into \"{0}\": a sold item falls and takes another from the stack",
                                   v.templateName + " " + std::to_string(v.index)));
        }
    }

    // Track under the whole run, from the start to the end area.
    if (ends.count("EndArea")) {
        // Sorted by start, so one sweep that remembers the furthest end reached finds every gap.
        std::sort(track.begin(), track.end());
        float covered = 0.0f;
        const float needed = ends["EndArea"]->z + content::EndAreaTemplates::TowerPosition.z;
        for (const auto& [from, to] : track) {
            // The small tolerance forgives rounding where one piece ends and the next begins.
            // Pieces covering 0 to 10 and 15 to 25 give a gap from 10 to 15; gaps beyond the tower
            // do not matter, and one that runs past it is cut off there.
            if (from > covered + 1e-3f && covered < needed) {
                add(Severity::Warning, nullptr,
                    engine::Format("no track from z = {0} to {1}", covered, std::min(from, needed)));
            }
            // Keeps the larger end, because a short piece may lie wholly inside a longer one
            // before it.
            covered = std::max(covered, to);
        }
        if (covered < needed)
            add(Severity::Warning, nullptr,
                engine::Format("no track from z = {0} to the end area's tower at {1}", covered, needed));
    }
}

// The level number of a file named as the game would name it, or nothing. Sets and Run both rely
// on this, so stray files in a set's folder are passed over without a report.
std::optional<int32_t> FileNumber(const std::string& set, const std::string& fileName) {
    // "Level" and ".json" take 5 characters each, so a name needs more than 10 to hold a number.
    // "Level12.json" has 12, which leaves 2 digits from position 5.
    if (fileName.rfind("Level", 0) != 0 || fileName.size() <= 10 || !fileName.ends_with(".json"))
        return std::nullopt;
    const std::string digits = fileName.substr(5, fileName.size() - 10);
    if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    const std::optional<int> n = engine::ParseInt(digits);
    // The number is turned back into a path and must give the same name. That refuses a second
    // spelling of a number, so two files in a set cannot claim the same level.
    if (!n || *n < 1 ||
        game::LevelCatalogue::LevelPath(set, *n) != set + "/" + fileName.substr(0, fileName.size() - 5))
        return std::nullopt;
    return *n;
}

}  // namespace

// Writes the entry in the same form that FromLoaderLine takes apart, so problems from the loader
// and from the layout check read alike.
std::string Problem::Describe() const {
    if (entry < 0) return message;
    std::string text = "entry " + std::to_string(entry);
    if (!templateName.empty()) text += " (\"" + templateName + "\")";
    return text + ": " + message;
}

bool FileReport::HasErrors() const {
    return std::any_of(problems.begin(), problems.end(),
                       [](const Problem& p) { return p.severity == Severity::Error; });
}

// Warnings do not fail a file. One that was not played is judged by its problems alone; a played
// one must also have finished with no errors logged.
bool FileReport::Passed() const {
    return !HasErrors() && (!played || (play.Finished && play.Errors.empty()));
}

// Needs a running engine with the content booted, as Run sets up. The loader's complaints come
// first in the result, followed by those of CheckLayout.
std::vector<Problem> LevelValidator::Check(const std::string& path, const std::string& text) {
    std::vector<Problem> problems;
    // Trims the log so that it does not grow over many files. It must happen before `before` is
    // taken: clearing later would leave that index past the end, and the loader's errors would go
    // unseen.
    if (engine::Debug::Lines().size() > 3000) engine::Debug::ClearLines();
    const size_t before = engine::Debug::Lines().size();
    const engine::TemplatePtr level = content::LevelLoader::LoadPlayable(path, text);
    const std::vector<engine::LogLine>& lines = engine::Debug::Lines();
    for (size_t i = before; i < lines.size(); ++i)
        if (lines[i].level == engine::LogLevel::Error)
            problems.push_back(FromLoaderLine(path, lines[i].text));
    // A level refused without an error line still gets a problem, so it cannot pass.
    if (!level && problems.empty())
        problems.push_back({Severity::Error, -1, {}, "the game refuses to load it"});

    const Json root = Json::parse(text, nullptr, false);
    // Text that does not parse as an object skips the layout check; the loader has had its say on
    // it by then.
    if (!root.is_discarded() && root.is_object()) CheckLayout(root, problems);
    // The loader names the first missing end piece too.
    std::vector<Problem> unique;
    // Entry and message together decide what is a duplicate, and the first one found stays, with
    // its severity.
    for (Problem& p : problems)
        if (std::none_of(unique.begin(), unique.end(),
                         [&p](const Problem& u) { return u.entry == p.entry && u.message == p.message; }))
            unique.push_back(std::move(p));
    return unique;
}

// Lists the folders right under the data root that hold at least one level file. Errors go to an
// error code instead of an exception, so a missing root gives an empty list. The result is sorted,
// since a directory is walked in no fixed order.
std::vector<std::string> LevelValidator::Sets(const std::string& dataRoot) {
    std::vector<std::string> sets;
    std::error_code error;
    for (fs::directory_iterator it(dataRoot, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_directory(error)) continue;
        const std::string name = it->path().filename().string();
        bool any = false;
        for (fs::directory_iterator f(it->path(), error), fend; !error && f != fend && !any;
             f.increment(error))
            any = FileNumber(name, f->path().filename().string()).has_value();
        if (any) sets.push_back(name);
    }
    std::sort(sets.begin(), sets.end());
    return sets;
}

// Returns one report for each selected level file, ordered by set and then by number. The first
// pass checks them all; the second, with options.Play, fills in how each playable one went.
std::vector<FileReport> LevelValidator::Run(const ValidateOptions& options) {
    const std::string root =
        options.DataRoot.empty() ? content::BootOptions::DefaultDataRoot() : options.DataRoot;
    std::vector<FileReport> reports;
    std::map<std::string, int32_t> playable;
    {
        // Lives in a block of its own, so it is destroyed before the first Session below is built.
        engine::Engine checker;
        // The loader's errors end up as problems in the reports, so the log has no sink during the
        // checks. UseStderr at the end of the block gives it one again.
        engine::Debug::SetSink(nullptr);
        content::BootOptions boot;
        boot.DataRoot = root;
        boot.LoadIntro = false;
        content::Boot(boot);
        for (const std::string& set : Sets(root)) {
            if (!options.OnlySet.empty() && set != options.OnlySet) continue;
            std::vector<std::pair<int32_t, fs::path>> files;
            std::error_code error;
            for (fs::directory_iterator it(fs::path(root) / set, error), end; !error && it != end;
                 it.increment(error))
                if (auto n = FileNumber(set, it->path().filename().string()))
                    files.emplace_back(*n, it->path());
            // Sorted by number first, so level 2 comes before level 10, which the order of the
            // file names would turn round.
            std::sort(files.begin(), files.end());
            playable[set] = content::LevelSets::Count(set);
            for (const auto& [number, file] : files) {
                if (options.OnlyLevel > 0 && number != options.OnlyLevel) continue;
                FileReport report;
                report.set = set;
                report.number = number;
                report.path = game::LevelCatalogue::LevelPath(set, number);
                report.file = file.string();
                // An unreadable file still gets its report, with an error, so it is not skipped
                // when played levels are chosen or results are counted.
                if (const std::optional<std::string> text = ReadFile(file))
                    report.problems = Check(report.path, *text);
                else
                    report.problems.push_back({Severity::Error, -1, {}, "the file cannot be read"});
                // With a count of 2, a file for level 4 gets this warning, and the message names
                // level 3 as the missing one.
                if (number > playable[set])
                    report.problems.push_back(
                        {Severity::Warning,
                         -1,
                         {},
                         engine::Format("comes after the missing {0}: the game does not play it",
                                        game::LevelCatalogue::LevelPath(set, playable[set] + 1))});
                reports.push_back(std::move(report));
            }
        }
        engine::Debug::UseStderr();
    }
    if (!options.Play) return reports;

    const int32_t catalogue = playable.count(kDefaultSet) ? playable[kDefaultSet] : 0;
    for (FileReport& report : reports) {
        // Skips files the game would refuse or never reach. Each set with a report had its count
        // stored in the first pass, so the lookup finds it.
        if (report.HasErrors() || report.number > playable[report.set]) continue;
        // The game's catalogue is as long as the default set; another set is played through the
        // remote level configuration, as far as that length reaches.
        if (report.set != kDefaultSet && report.number > catalogue) {
            report.problems.push_back(
                {Severity::Warning, -1, {}, "not played: past the length of the game's catalogue"});
            continue;
        }
        // A new session for each level starts straight at its number, so the outcome does not
        // depend on the levels before it. Errors are not echoed, because they are kept in the
        // report.
        autoplay::SessionOptions session;
        session.Seed = options.Seed;
        session.StartLevel = report.number;
        session.DataRoot = root;
        session.EchoErrors = false;
        if (report.set != kDefaultSet)
            session.RemoteConfigJson = Json{{"levelConfig", {{"LevelSet", report.set}}}}.dump();
        autoplay::Session game(session);
        // Set before the startup check, so that Passed weighs the play result even when the
        // session did not come up.
        report.played = true;
        if (!game.Ready()) {
            report.play.Failure = game.StartupFailure();
            report.play.Errors = game.Errors();
            continue;
        }
        report.play = game.PlayLevel();
        // What the next level's file holds is that file's own report.
        std::erase_if(report.play.Errors, [&report](const std::string& line) {
            // Looks at each mention of a level of this set in the line. One mention of another
            // level is enough to drop the line, even when this level is named as well; a line that
            // names no level stays.
            for (size_t at = line.find(report.set + "/Level"); at != std::string::npos;
                 at = line.find(report.set + "/Level", at + 1)) {
                // 6 is the length of "/Level", so `end` stands on the first digit and then runs
                // over all of them. Without that, "Level31" would be taken for "Level3".
                size_t end = at + report.set.size() + 6;
                while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
                if (line.substr(at, end - at) != report.path) return true;
            }
            return false;
        });
        // The path played is compared with the file under test, because a result from another
        // level would say nothing about this one. A mismatch is an error and fails the report.
        if (report.play.Path != report.path)
            report.problems.push_back(
                {Severity::Error,
                 -1,
                 {},
                 "the game played " + report.play.Path + " for level " + std::to_string(report.number)});
    }
    return reports;
}

}  // namespace validate
