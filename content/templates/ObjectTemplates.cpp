/*
 * Keeps a name-sorted map of shared templates that registration fills and level lookups read.
 */
#include "content/templates/ObjectTemplates.h"

#include <map>

#include "engine/core/Statics.h"
#include "engine/scene/Resources.h"

namespace content {
namespace {

// A function-local static exists from its first use, whatever order other sources' static objects
// are initialized in. std::less<> lets Find() search by string_view without building a string.
std::map<std::string, engine::TemplatePtr, std::less<>>& Templates() {
    static std::map<std::string, engine::TemplatePtr, std::less<>> templates;
    return templates;
}

const engine::StaticReset s_objectTemplatesReset{"content.ObjectTemplates", &ObjectTemplates::Reset};

}  // namespace

void ObjectTemplates::Register(const std::string& name, engine::Template tmpl) {
    auto shared = std::make_shared<const engine::Template>(std::move(tmpl));
    Templates()[name] = shared;
    engine::Resources::Register(name, shared);
}

engine::TemplatePtr ObjectTemplates::Find(std::string_view name) {
    auto it = Templates().find(name);
    return it == Templates().end() ? nullptr : it->second;
}

std::vector<std::string> ObjectTemplates::Names() {
    std::vector<std::string> names;
    for (const auto& entry : Templates()) names.push_back(entry.first);
    return names;
}

// Empties this map only; entries made in engine::Resources are not touched here.
void ObjectTemplates::Reset() {
    Templates().clear();
}

}  // namespace content
