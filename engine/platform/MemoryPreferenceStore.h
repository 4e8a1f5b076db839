#pragma once
// A preference store kept in memory only, the headless default: values live as long as the
// store object. Save() succeeds unless a test asks it to fail.
#include <map>
#include <string>
#include <variant>

#include "engine/platform/PreferenceStore.h"

namespace engine {

class MemoryPreferenceStore final : public PreferenceStore {
public:
    // A key holds one type; reading it as another type gives the default, as the real store does.
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Save() override;

    void SetSaveFails(bool fails) { m_SaveFails = fails; }
    int SaveCount() const { return m_SaveCount; }
    size_t KeyCount() const { return m_Values.size(); }

private:
    using Value = std::variant<int, float, std::string>;
    template <class T>
    const T* Find(std::string_view key) const;
    void Put(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> m_Values;
    int m_SaveCount = 0;
    bool m_SaveFails = false;
};

}  // namespace engine
