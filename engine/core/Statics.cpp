/*
 * Keeps named reset callbacks in a list created on first use, so registration works during static
 * initialisation. ResetAll runs them in registration order; registering a name again replaces its
 * callback in place.
 */
#include "engine/core/Statics.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

struct Entry {
    std::string name;
    std::function<void()> reset;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void Statics::Register(std::string name, std::function<void()> reset) {
    for (auto& e : Entries())
        if (e.name == name) {
            e.reset = std::move(reset);
            return;
        }
    Entries().push_back({std::move(name), std::move(reset)});
}

void Statics::ResetAll() {
    for (auto& e : Entries()) e.reset();
}

}  // namespace engine
