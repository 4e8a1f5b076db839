#pragma once
// Templates and data files addressed by resource path ("FoodLevels/Level001"). Templates are
// registered in code (prefab factories) or made by a loader from a data file under the data
// root. Process-wide; reset with the engine.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Template.h"

namespace engine {

class Resources {
public:
    // A loader turns the text of a data file into a template, or reports why it can't.
    using Loader = std::function<TemplatePtr(const std::string& path, const std::string& text)>;

    static void Register(const std::string& path, TemplatePtr tmpl);
    static void Register(const std::string& path, Template tmpl);
    // Data files with this extension (".json") are turned into templates by `loader`.
    static void RegisterLoader(const std::string& extension, Loader loader);
    static void SetDataRoot(std::string directory);
    static const std::string& GetDataRoot();

    // The template at `path`, from the registry or a data file; none (and a log line naming the
    // path) when there is no such resource or its file cannot be loaded.
    static TemplatePtr Load(std::string_view path);
    static bool Exists(std::string_view path);
    // The template at `path` if it is registered or its file was loaded already; none otherwise,
    // without reading a file or logging.
    static TemplatePtr Find(std::string_view path);
    // Text of a data file below the data root, e.g. "catalogue.json".
    static std::optional<std::string> ReadText(std::string_view relativePath);
    static void Reset();

    // A resource path is relative, without "..", backslashes or a drive: it cannot leave the root.
    static bool IsSafePath(std::string_view path);
};

}  // namespace engine
