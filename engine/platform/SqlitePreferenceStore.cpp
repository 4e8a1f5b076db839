/*
 * Keeps key/value preferences in one SQLite table, with a transaction held open between saves.
 * Opening checks the file first: unreadable contents are moved aside and replaced by a fresh
 * store, while a file that cannot be used leads to a store in memory, seeded from the file when
 * possible. Setters write into the pending transaction, and getters use the same connection, so
 * they see values not yet saved. Save commits and begins the next transaction. The prepared
 * statements are shared between calls, so a call that steps one must reset it before returning.
 */
#include "engine/platform/SqlitePreferenceStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 200;  // only another process on the same file ever waits

// Indexed by the numeric value of the Statement enum, so both lists must keep the same order and
// length. Prepare walks them together up to Statement::Count.
constexpr const char* kStatementSql[] = {
    "SELECT type, value FROM prefs WHERE key = ?1",
    "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "BEGIN",
    "COMMIT",
    "ROLLBACK",
};

// The outcome decides what happens to the file. Unreadable means its contents are no store and
// Open may rename it; Unusable leaves it where it is, since the trouble may lie in permissions or
// a lock.
enum class OpenOutcome { Ok, Unreadable, Unusable };

// Extended result codes carry the primary code in their low byte, so the mask lets one test cover
// a whole family: SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11, SQLITE_CORRUPT.
OpenOutcome Classify(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenOutcome::Unreadable
                                                                 : OpenOutcome::Unusable;
}

// Resets a statement when the call using it ends, so no read stays open across a COMMIT.
class ResetOnExit {
public:
    // Null is accepted because the getters build this guard before Find has checked that the
    // statement exists.
    explicit ResetOnExit(sqlite3_stmt* s) : m_Statement(s) {}
    ~ResetOnExit() {
        if (m_Statement) {
            sqlite3_reset(m_Statement);
            // Bindings survive a reset, and BindText binds the caller's memory without copying it.
            // Clearing them keeps the statement from holding pointers to text that is gone.
            sqlite3_clear_bindings(m_Statement);
        }
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* m_Statement;
};

// SQLite binds a null pointer as NULL, whatever the length. A view without data therefore gets a
// non-null pointer with length 0, and is stored as zero-length text instead of breaking the NOT
// NULL rule on key.
int BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // SQLITE_STATIC: the view outlives the step, and the statement is reset before returning.
    return sqlite3_bind_text64(s, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

// Opens the file and checks it is a healthy, writable store of ours; on failure nothing stays open.
// `readable` tells whether a failed file still holds a store whose values can be read.
OpenOutcome OpenChecked(const std::string& path, sqlite3*& out, std::string& error, bool& readable) {
    out = nullptr;
    readable = false;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The message belongs to the connection, so it is copied before the close. A text already in
    // `error` is more specific and is kept, which is why callers must pass in an empty string.
    // SQLite can fail without giving a connection at all; then the code alone supplies the
    // message.
    auto fail = [&](int code, OpenOutcome outcome) {
        if (error.empty()) error = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        sqlite3_close(db);
        return outcome;
    };
    if (rc != SQLITE_OK) return fail(rc, Classify(rc));
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // Rollback journal with synchronous=FULL: the file is tiny and Save runs a few times per level,
    // so the extra fsyncs cost nothing that matters, a Save that returned true survives power loss
    // too, and at rest there is one file (no -wal/-shm) to move aside. A kill mid-transaction leaves
    // a hot journal that this open rolls back, so the file always holds the last committed Save.
    for (const char* sql : {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL"}) {
        // SQLite opens files lazily, so a file that is not a database usually passes the open call
        // and is only found out by the first statements that read it. Their result codes go
        // through Classify as well.
        rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, Classify(rc));
    }

    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc, Classify(rc));
    std::string verdict;
    // A sound database gives the single row "ok"; otherwise each row describes a problem. Joining
    // the rows means one comparison below covers both cases and the log shows every problem
    // reported.
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
        if (!verdict.empty()) verdict += "; ";
        if (auto text = sqlite3_column_text(check, 0)) verdict += reinterpret_cast<const char*>(text);
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_finalize(check);
    if (rc != SQLITE_DONE) return fail(rc, Classify(rc));
    if (verdict != "ok") {
        error = "integrity check: " + verdict;
        return fail(SQLITE_CORRUPT, OpenOutcome::Unreadable);
    }

    // When the table already exists this writes nothing, so a read-only file that holds a store
    // still gets as far as being marked readable.
    rc =
        sqlite3_exec(db,
                     "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                     "value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, Classify(rc));
    // A "prefs" table of another shape means the file belongs to something else.
    sqlite3_stmt* shape = nullptr;
    // Preparing is enough to test the shape: a missing column is a compile error, so the statement
    // is never stepped. Finalizing a null statement does nothing.
    rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs LIMIT 0", -1, &shape, nullptr);
    sqlite3_finalize(shape);
    if (rc != SQLITE_OK) {
        error = std::string("not a preference store: ") + sqlite3_errmsg(db);
        return fail(rc, OpenOutcome::Unreadable);
    }
    // Set before the write checks on purpose: a failure from here on still tells Open that the
    // values can be copied into memory.
    readable = true;

    if (sqlite3_db_readonly(db, "main") == 1) {
        error = "the file is read-only";
        return fail(SQLITE_READONLY, OpenOutcome::Unusable);
    }
    // A write rolled back at once: finds an unwritable directory (no journal can be made) or another
    // process holding the file, before the game relies on its setters.
    rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        // The row's content does not matter, as the rollback below removes it and restores any row
        // it replaced.
        rc = sqlite3_exec(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES('', 0, NULL)", nullptr,
                          nullptr, nullptr);
        // Taken before the ROLLBACK, whose own result would replace the connection's message. If
        // BEGIN IMMEDIATE itself failed, `error` is still empty and fail() fills it in.
        if (rc != SQLITE_OK) error = std::string("cannot write to it: ") + sqlite3_errmsg(db);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) return fail(rc, OpenOutcome::Unusable);
    out = db;
    return OpenOutcome::Ok;
}

// Copies the values of a store that can be read but not written into a fresh one.
bool CopyValues(sqlite3* into, const std::string& fromPath) {
    // The path is bound as a parameter, so quotes in it need no escaping. OpenMemory calls this
    // before Prepare begins a transaction, so the copied rows are committed at once and a later
    // rollback cannot take them away.
    sqlite3_stmt* attach = nullptr;
    if (sqlite3_prepare_v2(into, "ATTACH DATABASE ?1 AS source", -1, &attach, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_text(attach, 1, fromPath.c_str(), -1, SQLITE_TRANSIENT);
    const bool attached = sqlite3_step(attach) == SQLITE_DONE;
    sqlite3_finalize(attach);
    if (!attached) return false;
    const bool copied =
        sqlite3_exec(into, "INSERT OR REPLACE INTO main.prefs SELECT key, type, value FROM source.prefs",
                     nullptr, nullptr, nullptr) == SQLITE_OK;
    // Runs after a failed copy too, so the source file does not stay attached for the life of the
    // store.
    sqlite3_exec(into, "DETACH DATABASE source", nullptr, nullptr, nullptr);
    return copied;
}

// Renames the file (and any journal beside it) to the first free "<path>.unreadable[.N]".
std::string MoveAside(const std::string& path, std::string& error) {
    std::error_code ec;
    // Tries ".unreadable", then ".unreadable.1" up to ".unreadable.999", so files moved aside
    // earlier are never overwritten.
    for (int n = 0; n < 1000; ++n) {
        std::string target = path + ".unreadable";
        if (n > 0) target.append(".").append(std::to_string(n));
        // A name with a leftover journal is skipped as well, because SQLite would take that
        // journal as belonging to the file moved there.
        if (fs::exists(target, ec) || fs::exists(target + "-journal", ec)) continue;
        fs::rename(path, target, ec);
        if (ec) {
            error = ec.message();
            return {};
        }
        // The side files must follow the database. A journal left at the old path could be applied
        // to the fresh database created there. A failure here does not change the result, since
        // the main file has already moved.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, target + suffix, ec);
        }
        return target;
    }
    error = "no free name to move it to";
    return {};
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path) {
    if (path.empty()) {  // SQLite would quietly make a private temporary file of it
        Debug::LogError(
            "Preference store: no file path given; using an in-memory store, values will not persist");
        return OpenMemory(true);
    }
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);  // a failure shows up as the open failing

    sqlite3* db = nullptr;
    std::string error;
    bool readable = false;
    OpenOutcome outcome = OpenChecked(path, db, error, readable);
    // Only unreadable contents are moved. A locked or read-only file comes back as Unusable and
    // skips this block, so a healthy store is not renamed because another process holds it.
    if (outcome == OpenOutcome::Unreadable) {
        std::string moveError;
        const std::string aside = MoveAside(path, moveError);
        if (aside.empty()) {
            Debug::LogError("Preference store: '" + path + "' is unreadable (" + error +
                            ") and could not be moved aside (" + moveError +
                            "); using an in-memory store, values will not persist");
            return OpenMemory(true);
        }
        Debug::LogError("Preference store: '" + path + "' is not a readable database (" + error +
                        "); moved it to '" + aside + "' and started a fresh store");
        // OpenChecked keeps a message that is already set, so the old one must go or a second
        // failure would be logged with the first reason. There is no second move: any failure now
        // ends in memory.
        error.clear();
        outcome = OpenChecked(path, db, error, readable);
    }
    if (outcome == OpenOutcome::Ok) {
        // The store owns the connection from here on, and its destructor closes it. The
        // constructor is private, so std::make_unique cannot be used.
        std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(db, path, true, false));
        if (store->Prepare()) return store;
        // Copied while the store still exists; leaving this block destroys it and closes db.
        error = sqlite3_errmsg(db);
    }
    Debug::LogError("Preference store: cannot use '" + path + "' (" + error + "); using an in-memory store" +
                    (readable ? " that starts from its values" : "") + ", values will not persist");
    return OpenMemory(true, readable ? path : std::string());
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenInMemory() {
    return OpenMemory(false);
}

// Builds both kinds of memory store. `fallback` marks one that stands in for a file, which makes
// Save return false. If even this database cannot be opened, a store without a connection is
// returned: getters give their defaults and setters log that the value was dropped.
std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenMemory(bool fallback,
                                                                         const std::string& seedFrom) {
    sqlite3* db = nullptr;
    std::string error;
    bool readable = false;
    if (OpenChecked(":memory:", db, error, readable) != OpenOutcome::Ok) {
        Debug::LogError("Preference store: cannot create an in-memory store (" + error +
                        "); values are dropped");
    }
    if (db && !seedFrom.empty() && !CopyValues(db, seedFrom)) {
        Debug::LogError("Preference store: could not read the values of '" + seedFrom +
                        "': " + sqlite3_errmsg(db));
    }
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(db, {}, false, fallback));
    if (db && !store->Prepare()) Debug::LogError("Preference store: cannot prepare the in-memory store");
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* db, std::string path, bool persistent, bool fallback)
    : m_Db(db), m_Path(std::move(path)), m_Persistent(persistent), m_Fallback(fallback) {}

// The order matters: roll back, finalize the statements, then close, because sqlite3_close refuses
// a connection that still has statements. Entries that Prepare never filled are null, which
// finalize ignores.
SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (!m_Db) return;
    // Unsaved values are dropped on purpose: only Save() decides what lasts.
    if (!sqlite3_get_autocommit(m_Db) && Get(Statement::Rollback)) Run(Statement::Rollback, "rollback");
    for (auto*& s : m_Statements) {
        sqlite3_finalize(s);
        s = nullptr;
    }
    sqlite3_close(m_Db);
}

// Stops at the first statement that fails, leaving the later entries null. On success a
// transaction is already open, so setters do not each pay for a commit to disk.
bool SqlitePreferenceStore::Prepare() {
    for (int i = 0; i < static_cast<int>(Statement::Count); ++i) {
        if (sqlite3_prepare_v3(m_Db, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &m_Statements[i],
                               nullptr) != SQLITE_OK) {
            return false;
        }
    }
    return Run(Statement::Begin, "begin");
}

// For statements that take no parameters and return no rows, so SQLITE_DONE is the only success.
// The guard resets after the message has been read.
bool SqlitePreferenceStore::Run(Statement s, std::string_view what) const {
    sqlite3_stmt* statement = Get(s);
    if (!statement) return false;
    ResetOnExit reset(statement);
    if (sqlite3_step(statement) == SQLITE_DONE) return true;
    Debug::LogError("Preference store: " + std::string(what) + " failed in '" + m_Path +
                    "': " + sqlite3_errmsg(m_Db));
    return false;
}

bool SqlitePreferenceStore::EnsureTransaction(std::string_view what) {
    // Statements are prepared in enum order, so a Begin that exists proves that the ones the
    // setters use, which come before it, exist too.
    if (!m_Db || !Get(Statement::Begin)) {
        Debug::LogError("Preference store: " + std::string(what) + " dropped, the store is not open");
        return false;
    }
    // Autocommit is off exactly while a transaction is open. Normally nothing is run here; BEGIN
    // is only needed when the one after a Save failed or SQLite rolled back by itself.
    return !sqlite3_get_autocommit(m_Db) || Run(Statement::Begin, "begin");
}

void SqlitePreferenceStore::LogFailure(std::string_view what, std::string_view key) const {
    Debug::LogError("Preference store: " + std::string(what) + " of \"" + std::string(key) +
                    "\" failed in '" + m_Path + "': " + (m_Db ? sqlite3_errmsg(m_Db) : "not open"));
}

// The row stays current for the caller to read, so the caller must already hold a ResetOnExit on
// the Get statement. A stored value of another type counts as not found: after SetInt the row has
// type 1, GetFloat looks for 2 and returns its default.
bool SqlitePreferenceStore::Find(std::string_view key, ValueType type) const {
    sqlite3_stmt* s = Get(Statement::Get);
    if (!s) return false;
    BindText(s, 1, key);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) return sqlite3_column_int(s, 0) == static_cast<int>(type);
    if (rc != SQLITE_DONE) LogFailure("read", key);
    return false;
}

int SqlitePreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    ResetOnExit reset(Get(Statement::Get));
    if (!Find(key, ValueType::Int)) return defaultValue;
    sqlite3_stmt* s = Get(Statement::Get);
    // The value column has no declared type, so SQLite would accept anything there whatever the
    // type column says. The storage class is checked before the value is used.
    if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) return defaultValue;
    const sqlite3_int64 v = sqlite3_column_int64(s, 1);
    // A stored 3000000000 is above INT_MAX (2147483647) and gives the default instead of a wrapped
    // number.
    return v >= INT_MIN && v <= INT_MAX ? static_cast<int>(v) : defaultValue;
}

float SqlitePreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    ResetOnExit reset(Get(Statement::Get));
    if (!Find(key, ValueType::Float)) return defaultValue;
    sqlite3_stmt* s = Get(Statement::Get);
    // With no declared column type SQLite does not convert on storing, so 2.0 stays a float and
    // does not come back as an integer.
    switch (sqlite3_column_type(s, 1)) {
        case SQLITE_FLOAT:
            return static_cast<float>(sqlite3_column_double(s, 1));
        case SQLITE_NULL:
            return std::numeric_limits<float>::quiet_NaN();  // SQLite keeps NaN as NULL
        default:
            return defaultValue;
    }
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    ResetOnExit reset(Get(Statement::Get));
    if (!Find(key, ValueType::Text)) return std::string(defaultValue);
    sqlite3_stmt* s = Get(Statement::Get);
    if (sqlite3_column_type(s, 1) != SQLITE_TEXT) return std::string(defaultValue);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    // The byte count, not a terminator, sets the length, so text with embedded zero bytes comes
    // back whole. It is asked for after sqlite3_column_text, since fetching the text may convert
    // it and change the size.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 1))) : std::string();
}

// Ignores the type, so this can be true for a key whose getter returns the default because it was
// stored as another type.
bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    sqlite3_stmt* s = Get(Statement::Has);
    if (!s) return false;
    ResetOnExit reset(s);
    BindText(s, 1, key);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure("lookup", key);
    return rc == SQLITE_ROW;
}

// Shared by the three setters; only the argument matching `type` is bound and the others are
// fillers. The row is replaced as a whole, so SetString on a key that held an int leaves just the
// text. Nothing reaches the file for good until Save.
void SqlitePreferenceStore::Write(std::string_view key, ValueType type, std::string_view what, int intValue,
                                  double floatValue, std::string_view textValue) {
    if (!EnsureTransaction(what)) return;
    sqlite3_stmt* s = Get(Statement::Set);
    ResetOnExit reset(s);
    BindText(s, 1, key);
    sqlite3_bind_int(s, 2, static_cast<int>(type));
    switch (type) {
        case ValueType::Int:
            sqlite3_bind_int(s, 3, intValue);
            break;
        case ValueType::Float:
            sqlite3_bind_double(s, 3, floatValue);
            break;
        case ValueType::Text:
            BindText(s, 3, textValue);
            break;
    }
    if (sqlite3_step(s) != SQLITE_DONE) LogFailure(what, key);
}

void SqlitePreferenceStore::SetInt(std::string_view key, int value) {
    Write(key, ValueType::Int, "SetInt", value, 0, {});
}

void SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
    Write(key, ValueType::Float, "SetFloat", 0, value, {});
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    Write(key, ValueType::Text, "SetString", 0, 0, value);
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    if (!EnsureTransaction("DeleteKey")) return;
    sqlite3_stmt* s = Get(Statement::Delete);
    ResetOnExit reset(s);
    BindText(s, 1, key);
    // Deleting a key that does not exist also ends in SQLITE_DONE, so it is not reported.
    if (sqlite3_step(s) != SQLITE_DONE) LogFailure("DeleteKey", key);
}

// Part of the pending transaction like any setter: without a Save, the rows are back on the next
// open.
void SqlitePreferenceStore::DeleteAll() {
    if (EnsureTransaction("DeleteAll")) Run(Statement::DeleteAll, "DeleteAll");
}

// Commits everything set since the last Save and begins the next transaction. False means that the
// values are not on disk, either because the commit failed or because this store replaces a file.
bool SqlitePreferenceStore::Save() {
    if (!EnsureTransaction("Save")) return false;
    sqlite3_stmt* commit = Get(Statement::Commit);
    // The lambda limits the guard's life, so the COMMIT statement is reset before the transaction
    // state is examined and BEGIN is run.
    const int rc = [&] {
        ResetOnExit reset(commit);
        return sqlite3_step(commit);
    }();
    if (rc != SQLITE_DONE) {
        // Some failures (a full disk, an I/O error) roll the transaction back by themselves.
        const bool lost = sqlite3_get_autocommit(m_Db) != 0;
        Debug::LogError("Preference store: Save of '" + m_Path + "' failed: " + sqlite3_errmsg(m_Db) +
                        (lost ? "; the values set since the last Save are lost"
                              : "; the values stay pending for the next Save"));
        // If the transaction survived, as when another process holds the file, a BEGIN would fail
        // inside it; the pending values simply wait for the next Save.
        if (lost) Run(Statement::Begin, "begin");
        return false;
    }
    Run(Statement::Begin, "begin");  // if this fails the next setter begins again
    // The commit in memory worked, but the caller wanted a file, so false is returned each time
    // while the warning is logged once. A store from OpenInMemory has this flag off and returns
    // true.
    if (m_Fallback) {
        if (!m_WarnedNotDurable) {
            Debug::LogWarning("Preference store: values are kept in memory only and will not persist");
            m_WarnedNotDurable = true;
        }
        return false;
    }
    return true;
}

std::string DefaultPreferencePath(std::string_view appName) {
    std::string app;
    // Works byte by byte, so "My Game!" becomes "My_Game_" and a two-byte UTF-8 letter becomes two
    // underscores. Dots and slashes are replaced too, which keeps the result a single directory
    // name below the base.
    for (char c : appName) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '_' || c == '-';
        app.push_back(keep ? c : '_');
    }
    if (app.empty()) app = "app";

    std::string base;
    // Relative values are ignored, as the XDG rules ask.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        std::string home;
        if (const char* env = std::getenv("HOME"); env && env[0] == '/') {
            home = env;
        } else {
            passwd entry{};
            passwd* found = nullptr;
            char buffer[4096];
            // The passwd strings point into `buffer`, so the directory is copied into `home`
            // before the buffer goes out of scope. If the entry does not fit, the call fails and
            // `home` stays empty.
            if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir &&
                found->pw_dir[0] == '/')
                home = found->pw_dir;
        }
        if (!home.empty()) base = home + "/.local/share";
    }
    if (base.empty()) {
        Debug::LogWarning(
            "Preference store: no home directory; keeping preferences under the working directory");
        base.assign(1, '.');
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // The loop above stops at one character, so a base of "/" survives it. Clearing it gives
    // "/app/prefs.db" rather than "//app/prefs.db"; "/data//" has already become "/data".
    if (base == "/") base.clear();
    return base + "/" + app + "/prefs.db";
}

}  // namespace engine
