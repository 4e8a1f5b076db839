#pragma once
// Reads the shop catalogue data file (content/data/shop/ShopCatalogue.json) into a fresh
// ShopInventory. A bad entry is reported with the file and the entry and left out; the other
// entries load, so one typo never empties the shop. Stateless; model names are looked up in
// engine::Resources, so the shop's templates must be registered first.
#include <memory>
#include <string>
#include <string_view>

#include "game/shop/ShopInventory.h"

namespace content {

class ShopCatalogueLoader {
public:
    // The catalogue of this build's content folder.
    static std::string DefaultFile();

    // Never null; empty (with a log line) when the text is no catalogue at all. Log lines read:
    // Shop catalogue <path>: entry 4 ("Pizza_Cheesy"): unknown category "Pizzza"; the entry is left out
    static std::shared_ptr<game::ShopInventory> Parse(std::string_view path, std::string_view text);
    // Parse of the file's text; empty (with a log line) when the file cannot be read.
    static std::shared_ptr<game::ShopInventory> LoadFile(const std::string& file);
};

}  // namespace content
