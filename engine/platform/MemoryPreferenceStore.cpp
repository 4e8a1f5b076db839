/*
 * Keeps preferences in one ordered map from key to a variant, so each key holds a single value of
 * a single type. The typed getters go through Find and the setters through Put. Save writes
 * nothing: it counts successful calls, or fails while m_SaveFails is set.
 */
#include "engine/platform/MemoryPreferenceStore.h"

#include "engine/core/Log.h"

namespace engine {

template <class T>
const T* MemoryPreferenceStore::Find(std::string_view key) const {
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string.
    auto it = m_Values.find(key);
    // get_if gives null when the key holds another type, so a missing key and a mismatch look
    // alike to the getters.
    return it == m_Values.end() ? nullptr : std::get_if<T>(&it->second);
}

// Overwriting may change the type: after SetInt then SetFloat on one key, GetInt returns its
// default.
void MemoryPreferenceStore::Put(std::string_view key, Value value) {
    auto it = m_Values.find(key);
    if (it != m_Values.end())
        it->second = std::move(value);
    else
        m_Values.emplace(std::string(key), std::move(value));
}

int MemoryPreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void MemoryPreferenceStore::SetInt(std::string_view key, int value) {
    Put(key, value);
}
void MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    return m_Values.find(key) != m_Values.end();
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    auto it = m_Values.find(key);
    if (it != m_Values.end()) m_Values.erase(it);
}

void MemoryPreferenceStore::DeleteAll() {
    m_Values.clear();
}

bool MemoryPreferenceStore::Save() {
    if (m_SaveFails) {
        Debug::LogError("Preferences could not be saved (memory store told to fail)");
        return false;
    }
    ++m_SaveCount;
    return true;
}

}  // namespace engine
