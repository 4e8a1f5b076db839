/*
 * Finds templates by path in three places: those registered in code, those already made from
 * files, and files below the data root that a loader can turn into a template. Load tries them in
 * that order and keeps what it makes, while Find stops before touching the disk. Paths and file
 * names are put through IsSafePath before ReadText opens anything. State lives in one
 * function-local static that Reset replaces whole.
 */
#include "engine/scene/Resources.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace engine {
namespace {

struct State {
    // std::less<> lets the maps be searched with a string_view without building a std::string
    // first.
    std::map<std::string, TemplatePtr, std::less<>> registered;
    std::map<std::string, TemplatePtr, std::less<>> loadedFiles;
    std::map<std::string, Resources::Loader, std::less<>> loaders;
    std::string dataRoot;
};

State& S() {
    static State state;
    return state;
}

StaticReset s_resourcesReset{"engine.Resources", [] { Resources::Reset(); }};

}  // namespace

void Resources::Register(const std::string& path, TemplatePtr tmpl) {
    S().registered[path] = std::move(tmpl);
}

void Resources::Register(const std::string& path, Template tmpl) {
    Register(path, std::make_shared<const Template>(std::move(tmpl)));
}

void Resources::RegisterLoader(const std::string& extension, Loader loader) {
    S().loaders[extension] = std::move(loader);
}

void Resources::SetDataRoot(std::string directory) {
    S().dataRoot = std::move(directory);
    // Templates made from the old root's files would otherwise keep answering for the same paths.
    // Registered ones do not depend on the root and stay.
    S().loadedFiles.clear();
}

const std::string& Resources::GetDataRoot() {
    return S().dataRoot;
}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash is seen: for "a/" the second round starts at 2, the
    // length, and finds an empty part, which is refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Resources::ReadText(std::string_view relativePath) {
    if (!IsSafePath(relativePath) || S().dataRoot.empty()) return std::nullopt;
    std::ifstream in(S().dataRoot + "/" + std::string(relativePath), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TemplatePtr Resources::Load(std::string_view path) {
    State& s = S();
    if (auto it = s.registered.find(path); it != s.registered.end()) return it->second;
    if (auto it = s.loadedFiles.find(path); it != s.loadedFiles.end()) return it->second;
    if (IsSafePath(path)) {
        // Extensions are tried in the map's sorted order, and the first file that can be read
        // decides the result.
        for (const auto& [extension, loader] : s.loaders) {
            std::string file = std::string(path) + extension;
            if (auto text = ReadText(file)) {
                TemplatePtr made = loader(std::string(path), *text);
                // A failed loader ends the search without trying other extensions. Nothing is
                // stored, so the next Load reads the file again.
                if (!made) {
                    Debug::LogError("Resource could not be loaded: " + std::string(path));
                    return nullptr;
                }
                s.loadedFiles.emplace(std::string(path), made);
                return made;
            }
        }
    }
    Debug::LogError("Resource not found: " + std::string(path));
    return nullptr;
}

bool Resources::Exists(std::string_view path) {
    State& s = S();
    if (s.registered.count(path) || s.loadedFiles.count(path)) return true;
    if (!IsSafePath(path)) return false;
    // Opening the file is enough here. No loader runs, so Load may still return null for a path
    // reported as existing.
    for (const auto& entry : s.loaders) {
        std::ifstream in(s.dataRoot + "/" + std::string(path) + entry.first);
        if (in) return true;
    }
    return false;
}

TemplatePtr Resources::Find(std::string_view path) {
    const State& s = S();
    if (auto it = s.registered.find(path); it != s.registered.end()) return it->second;
    if (auto it = s.loadedFiles.find(path); it != s.loadedFiles.end()) return it->second;
    return nullptr;
}

void Resources::Reset() {
    S() = State{};
}

}  // namespace engine
