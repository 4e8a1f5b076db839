/*
 * Turns the catalogue's JSON text into a ShopInventory, one entry at a time. LoadFile reads the
 * bytes and hands them to Parse, which checks the outer shape and calls ReadEntry for each entry
 * with the names taken so far. The small Read functions each check one member and return a Refusal
 * on a fault or nothing on success, and the first refusal ends the entry. Parse logs it and goes
 * on, so faults never leave this code as exceptions of its own.
 */
#include "content/shop/ShopCatalogueLoader.h"

#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "game/shop/ShopItemCategory.h"

namespace content {
namespace {

using Json = nlohmann::json;
using Category = game::ShopItemCategory;

// An entry's first fault, as the text of its log line.
struct Refusal {
    std::string reason;
};

using TemplateField = engine::TemplatePtr game::ShopItem::*;
// Ties a JSON key to the ShopItem member its template goes into, so one loop can read every model.
struct ModelField {
    const char* key;
    TemplateField field;
};
// Both the reading loop and IsKnownKey go through this table, so a new model needs only its row
// here, plus a line in RequiredModels if a category depends on it.
constexpr ModelField kModels[] = {
    {"PreviewPrefab", &game::ShopItem::PreviewPrefab},
    {"UncookedPrefab", &game::ShopItem::UncookedPrefab},
    {"CookedPrefab", &game::ShopItem::CookedPrefab},
    {"BurntPrefab", &game::ShopItem::BurntPrefab},
    {"UncookedFilledPrefab", &game::ShopItem::UncookedFilledPrefab},
    {"CookedFilledPrefab", &game::ShopItem::CookedFilledPrefab},
    {"BurntFilledPrefab", &game::ShopItem::BurntFilledPrefab},
    {"UncookedHolePrefab", &game::ShopItem::UncookedHolePrefab},
    {"CookedHolePrefab", &game::ShopItem::CookedHolePrefab},
    {"BurntHolePrefab", &game::ShopItem::BurntHolePrefab},
    {"HandPrefab", &game::ShopItem::HandPrefab},
    {"ShovelPrefab", &game::ShopItem::ShovelPrefab},
};
// Every key ReadEntry reads that is not a model must be listed here, or entries using it are
// refused as having an unknown member.
constexpr const char* kPlainKeys[] = {"UniqueName",    "Title", "BonusPercentage", "Icon",
                                      "ItemCategory",  "Tier",  "InitiallyOwned",  "IsVisible",
                                      "SprinkleColor", "Color"};
constexpr int32_t kHighestFoodTier = 3;

// The models each category cannot do without.
std::vector<const char*> RequiredModels(Category category) {
    switch (category) {
        case Category::Pizza:
        case Category::Hotdog:
            return {"UncookedPrefab", "CookedPrefab", "BurntPrefab"};
        case Category::Donut:
            return {"UncookedFilledPrefab", "CookedFilledPrefab", "BurntFilledPrefab",
                    "UncookedHolePrefab",   "CookedHolePrefab",   "BurntHolePrefab"};
        case Category::Hand:
            return {"HandPrefab"};
        case Category::Shovel:
            return {"ShovelPrefab"};
    }
    // Reached only by a value outside the five cases, which then requires nothing.
    return {};
}

// An absent key is no fault: `out` keeps the value it came with, so the defaults of ShopItem
// stand. The other Read functions follow the same rule, and required members are checked by
// ReadEntry.
std::optional<Refusal> ReadString(const Json& entry, const char* key, std::string& out) {
    auto it = entry.find(key);
    if (it == entry.end()) return std::nullopt;
    if (!it->is_string()) return Refusal{std::string("\"") + key + "\" must be a text"};
    out = it->get<std::string>();
    return std::nullopt;
}

std::optional<Refusal> ReadBool(const Json& entry, const char* key, bool& out) {
    auto it = entry.find(key);
    if (it == entry.end()) return std::nullopt;
    if (!it->is_boolean()) return Refusal{std::string("\"") + key + "\" must be true or false"};
    out = it->get<bool>();
    return std::nullopt;
}

std::optional<Refusal> ReadInt(const Json& entry, const char* key, int32_t& out) {
    auto it = entry.find(key);
    if (it == entry.end()) return std::nullopt;
    // The range is checked before the narrowing cast. 3000000000 fails the second bound, but
    // 18446744073709551615 is held unsigned and reads as -1 through int64_t, passing both bounds,
    // so the last test is there to catch it. A number written as 2.0 is a float in JSON terms and
    // is refused too.
    if (!it->is_number_integer() || it->get<int64_t>() < std::numeric_limits<int32_t>::min() ||
        it->get<int64_t>() > std::numeric_limits<int32_t>::max() ||
        (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())))
        return Refusal{std::string("\"") + key + "\" must be a whole number"};
    out = static_cast<int32_t>(it->get<int64_t>());
    return std::nullopt;
}

std::optional<Refusal> ReadColor(const Json& entry, const char* key, glm::vec4& out) {
    auto it = entry.find(key);
    if (it == entry.end()) return std::nullopt;
    const Refusal bad{std::string("\"") + key + "\" must be 3 or 4 numbers from 0 to 1"};
    if (!it->is_array() || (it->size() != 3 && it->size() != 4)) return bad;
    // Starts at all ones so that three numbers give an opaque colour: [0.5, 0.25, 0] becomes (0.5,
    // 0.25, 0, 1).
    glm::vec4 color(1.0f);
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& c = (*it)[i];
        if (!c.is_number() || c.get<double>() < 0.0 || c.get<double>() > 1.0) return bad;
        color[int(i)] = c.get<float>();
    }
    // Written only once every component has passed, so a refused colour leaves `out` untouched.
    out = color;
    return std::nullopt;
}

std::optional<Refusal> ReadModel(const Json& entry, const ModelField& model, game::ShopItem& item) {
    // ReadString also succeeds on an absent key, so without this test an omitted model would be
    // looked up under an empty name.
    if (entry.find(model.key) == entry.end()) return std::nullopt;
    std::string name;
    if (auto refusal = ReadString(entry, model.key, name)) return refusal;
    // Models are templates registered at boot: one lookup, and files only for the rest.
    engine::TemplatePtr found = engine::Resources::Find(name);
    if (!found) {
        if (!engine::Resources::Exists(name))
            return Refusal{std::string("\"") + model.key + "\" names no template: \"" + name + "\""};
        found = engine::Resources::Load(name);
        if (!found) return Refusal{std::string("\"") + model.key + "\" cannot load \"" + name + "\""};
    }
    // Writes through the member pointer from the table row, which picks the ShopItem field.
    item.*model.field = std::move(found);
    return std::nullopt;
}

bool IsKnownKey(const std::string& key) {
    for (const char* k : kPlainKeys)
        if (key == k) return true;
    for (const ModelField& m : kModels)
        if (key == m.key) return true;
    return false;
}

// Fills `item` from `entry` and returns the first fault, or nothing when the entry is good. On a
// refusal `item` may be half filled, so the caller must drop it. The name and category come first
// because later checks depend on the category.
std::optional<Refusal> ReadEntry(const Json& entry, const std::set<std::string>& taken,
                                 game::ShopItem& item) {
    if (!entry.is_object()) return Refusal{"must be an object"};
    // An unknown member refuses the whole entry, since a misspelt optional key would otherwise
    // silently leave its default in place.
    for (const auto& [key, value] : entry.items())
        if (!IsKnownKey(key)) return Refusal{"unknown member \"" + key + "\""};
    if (auto r = ReadString(entry, "UniqueName", item.UniqueName)) return r;
    if (item.UniqueName.empty()) return Refusal{"needs a \"UniqueName\""};
    if (item.UniqueName.find(';') != std::string::npos) return Refusal{"\"UniqueName\" may not hold ';'"};
    if (taken.count(item.UniqueName)) return Refusal{"\"UniqueName\" is already taken by an earlier entry"};

    std::string category;
    if (auto r = ReadString(entry, "ItemCategory", category)) return r;
    if (category.empty()) return Refusal{"needs an \"ItemCategory\""};
    const std::optional<Category> parsed = game::ShopItemCategoryExtensions::Parse(category);
    if (!parsed) return Refusal{"unknown category \"" + category + "\""};
    item.ItemCategory = *parsed;

    if (auto r = ReadString(entry, "Title", item.Title)) return r;
    if (auto r = ReadString(entry, "Icon", item.Icon)) return r;
    if (auto r = ReadInt(entry, "BonusPercentage", item.BonusPercentage)) return r;
    if (auto r = ReadInt(entry, "Tier", item.Tier)) return r;
    // Only food skins have a bounded tier: 4 or -1 refuses one, while items of other categories
    // may carry any whole number.
    if (game::ShopItemCategoryExtensions::IsFood(item.ItemCategory) &&
        (item.Tier < 0 || item.Tier > kHighestFoodTier))
        return Refusal{"a food skin's \"Tier\" must be 0 to 3"};
    if (auto r = ReadBool(entry, "InitiallyOwned", item.InitiallyOwned)) return r;
    if (auto r = ReadBool(entry, "IsVisible", item.IsVisible)) return r;
    if (auto r = ReadColor(entry, "SprinkleColor", item.SprinkleColor)) return r;
    if (auto r = ReadColor(entry, "Color", item.Color)) return r;
    for (const ModelField& model : kModels)
        if (auto r = ReadModel(entry, model, item)) return r;
    // Looking for the key is enough, because the loop above has already refused any entry whose
    // present models could not be found. A donut without "BurntHolePrefab" stops here, while one
    // without "CookedPrefab" passes.
    for (const char* key : RequiredModels(item.ItemCategory))
        if (entry.find(key) == entry.end()) return Refusal{"a " + category + " item needs \"" + key + "\""};
    return std::nullopt;
}

// Runs on entries that were refused, so nothing about their shape can be assumed. An entry that is
// a bare number, or whose name is not a text, gives an empty name in the log line.
std::string EntryName(const Json& entry) {
    if (entry.is_object())
        if (auto it = entry.find("UniqueName"); it != entry.end() && it->is_string())
            return it->get<std::string>();
    return "";
}

}  // namespace

std::string ShopCatalogueLoader::DefaultFile() {
    // The two parts are joined at compile time as adjacent literals, so KR_CONTENT_DIR must be
    // defined as a string literal.
    return KR_CONTENT_DIR "/shop/ShopCatalogue.json";
}

std::shared_ptr<game::ShopInventory> ShopCatalogueLoader::Parse(std::string_view path,
                                                                std::string_view text) {
    auto inventory = std::make_shared<game::ShopInventory>();
    const std::string where = "Shop catalogue " + std::string(path) + ": ";
    // The false turns exceptions off: bad text gives a discarded value, tested next.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        engine::Debug::LogError(where + "not readable JSON; the shop is empty");
        return inventory;
    }
    const auto items = json.is_object() ? json.find("Items") : json.end();
    // The order matters: `items` may be dereferenced only after the test against end() has shown
    // that "Items" exists.
    if (!json.is_object() || items == json.end() || !items->is_array()) {
        engine::Debug::LogError(where + "needs an object with an \"Items\" array; the shop is empty");
        return inventory;
    }
    // Unlike an unknown member inside an entry, one at the top level is only logged and the items
    // still load.
    for (const auto& [key, value] : json.items())
        if (key != "Items") engine::Debug::LogError(where + "unknown member \"" + key + "\" is ignored");

    std::set<std::string> taken;
    for (size_t i = 0; i < items->size(); ++i) {
        const Json& entry = (*items)[i];
        auto item = std::make_shared<game::ShopItem>();
        if (auto refusal = ReadEntry(entry, taken, *item)) {
            engine::Debug::LogError(where + "entry " + std::to_string(i) + " (\"" + EntryName(entry) +
                                    "\"): " + refusal->reason + "; the entry is left out");
            continue;
        }
        // Only accepted names are recorded, so a refused entry does not block a later one with the
        // same name. This must come before the push, which moves `item` away and leaves it null.
        taken.insert(item->UniqueName);
        inventory->Items.push_back(std::move(item));
    }
    return inventory;
}

std::shared_ptr<game::ShopInventory> ShopCatalogueLoader::LoadFile(const std::string& file) {
    // Binary mode passes the bytes on without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Debug::LogError("Shop catalogue " + file + ": cannot be read; the shop is empty");
        return std::make_shared<game::ShopInventory>();
    }
    std::ostringstream text;
    // An empty file inserts nothing, and Parse then reports the empty text as unreadable JSON.
    text << in.rdbuf();
    return Parse(file, text.str());
}

}  // namespace content
