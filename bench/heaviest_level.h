#pragma once
// The level of the default set with the most objects: the one the speed figures are taken on.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/Boot.h"

inline int HeaviestLevel() {
    const std::filesystem::path set =
        std::filesystem::path(content::BootOptions::DefaultDataRoot()) / "FoodLevels";
    int best = 1;
    size_t most = 0;
    for (int n = 1;; ++n) {
        char name[32];
        std::snprintf(name, sizeof(name), "Level%03d.json", n);
        std::ifstream in(set / name);
        if (!in) break;
        std::stringstream text;
        text << in.rdbuf();
        const nlohmann::json level = nlohmann::json::parse(text.str(), nullptr, false);
        const size_t objects = level.is_object() && level.contains("objects") ? level["objects"].size() : 0;
        if (objects > most) {
            most = objects;
            best = n;
        }
    }
    return best;
}
