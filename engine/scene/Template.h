#pragma once
// An object template (a prefab): a name and the code that fills a fresh root object with its
// components and children. Instantiate builds the whole tree first, then runs Awake/OnEnable.
// Templates are shared, immutable values.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

class Template {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Builder build) : m_Name(std::move(name)), m_Build(std::move(build)) {}

    const std::string& GetName() const { return m_Name; }
    bool IsValid() const { return static_cast<bool>(m_Build); }
    void Build(GameObject& root) const {
        if (m_Build) m_Build(root);
    }

private:
    std::string m_Name;
    Builder m_Build;
};

using TemplatePtr = std::shared_ptr<const Template>;

}  // namespace engine
