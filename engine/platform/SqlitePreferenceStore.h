#pragma once
// The preference store backed by one SQLite file. The store owns its connection; destroying it
// rolls back whatever was set since the last Save() (Save is explicit, as on quit or pause).
// Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferenceStore : public PreferenceStore {
public:
    // Never returns null. Creates the file's parent directory when missing. A file that is not a
    // readable database is renamed to "<path>.unreadable" (or ".unreadable.N") and a fresh store
    // takes its place. When the file cannot be written (read-only, unwritable directory, held by
    // another process) or not opened at all, the store lives in memory, starting from the file's
    // values when they can be read (logged; IsPersistent() is false and Save() returns false).
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path);
    // A store that is meant to live in memory (tools, quick tests); Save() still succeeds.
    static std::unique_ptr<SqlitePreferenceStore> OpenInMemory();

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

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

    // False when the file could not be used and values last only as long as this object.
    bool IsPersistent() const { return m_Persistent; }
    // The file in use; empty for a store in memory.
    const std::string& Path() const { return m_Path; }

private:
    enum class Statement { Get, Set, Has, Delete, DeleteAll, Begin, Commit, Rollback, Count };
    enum class ValueType { Int = 1, Float = 2, Text = 3 };

    SqlitePreferenceStore(sqlite3* db, std::string path, bool persistent, bool fallback);
    static std::unique_ptr<SqlitePreferenceStore> OpenMemory(bool fallback, const std::string& seedFrom = {});

    bool Prepare();
    sqlite3_stmt* Get(Statement s) const { return m_Statements[static_cast<int>(s)]; }
    bool Run(Statement s, std::string_view what) const;
    bool EnsureTransaction(std::string_view what);
    // Steps the Get statement for key; true with the row current when a value of `type` exists.
    bool Find(std::string_view key, ValueType type) const;
    void Write(std::string_view key, ValueType type, std::string_view what, int intValue, double floatValue,
               std::string_view textValue);
    void LogFailure(std::string_view what, std::string_view key) const;

    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Statements[static_cast<int>(Statement::Count)] = {};
    std::string m_Path;
    bool m_Persistent = false;
    bool m_Fallback = false;  // wanted a file, got memory
    bool m_WarnedNotDurable = false;
};

// Where the game keeps its preferences: $XDG_DATA_HOME/<app>/prefs.db, else
// ~/.local/share/<app>/prefs.db. The app name keeps only [A-Za-z0-9_-] (others become '_').
std::string DefaultPreferencePath(std::string_view appName);

}  // namespace engine
