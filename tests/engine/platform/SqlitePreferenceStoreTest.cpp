/*
 * Runs the preference store against real files in a temporary directory made for each test. Tests
 * write through one store, destroy it and reopen the same path, so what the second store reads is
 * what reached the disk. Recovery from broken files and fallback to memory are judged by the lines
 * logged through Debug as well as by the values, so the log is cleared wherever a later count must
 * start from zero. The hardest case forks a process that saves in a loop, kills it and looks for a
 * half-written save. The default path is tested apart from the fixture, with environment variables
 * swapped for the length of a scope.
 */
#include "engine/platform/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so comparing the result with known,
// non-empty contents also proves that the file exists.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream closes when the function returns, which flushes the bytes before a store opens the
// file. Old contents are truncated first, so a shorter replacement leaves no tail behind.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::Reset();
        Debug::SetSink([](LogLevel, std::string_view) {});
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
        // same string then holds the name of the new directory.
        std::string pattern = (fs::temp_directory_path() / "kr_prefs_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Dir = pattern;
        m_Path = (m_Dir / "prefs.db").string();
    }

    void TearDown() override {
        // With an error_code, remove_all reports a failure there instead of throwing out of
        // TearDown, so the Debug state below is still restored.
        std::error_code ec;
        fs::remove_all(m_Dir, ec);
        Debug::UseStderr();
        Debug::Reset();
    }

    // Reads m_Path at the time of the call, so a test can point it elsewhere before opening. Tests
    // that check durability end the scope of the earlier store first.
    std::unique_ptr<SqlitePreferenceStore> OpenStore() { return SqlitePreferenceStore::Open(m_Path); }

    // Each comparison adds 0 or 1. The count covers the lines still held by Debug, so a test that
    // opens several stores clears them in between to check one opening alone.
    static int ErrorCount() {
        int count = 0;
        for (const auto& line : Debug::Lines()) count += line.level == LogLevel::Error;
        return count;
    }

    fs::path m_Dir;
    std::string m_Path;
};

TEST_F(SqlitePreferenceStoreTest, ValuesRoundTripBeforeAndAfterReopening) {
    const std::vector<std::pair<std::string, int>> ints = {{"zero", 0},       {"one", 1},
                                                           {"negative", -42}, {"max", INT_MAX},
                                                           {"min", INT_MIN},  {"CurrentLevelKey", 17}};
    // The extremes catch a loss of precision on the way through the database: 1e-45f rounds to the
    // smallest subnormal float, and FLT_MAX is the largest finite one.
    const std::vector<std::pair<std::string, float>> floats = {
        {"f.zero", 0.0f},     {"f.negative", -0.5f}, {"f.pi", 3.14159274f},
        {"f.max", FLT_MAX},   {"f.tiny", 1e-45f},    {"f.inf", std::numeric_limits<float>::infinity()},
        {"f.small", -1e-30f},
    };
    // The Unicode literal is split because a hex escape takes in every hex digit that follows: a
    // "c" or "d" right after an escape would become part of it. The string with a NUL passes its
    // length, 3 + 1 + 6 = 10 bytes, since otherwise it would end at the NUL. The last entry puts
    // SQL in the key, not the value.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"t.empty", ""},
        {"t.plain", "hello"},
        {"t.unicode",
         "\xC3\xBCn\xC3\xAF"
         "c\xC3\xB6"
         "d\xC3\xA9 \xE2\x9C\x93 \xE6\x97\xA5\xE6\x9C\xAC"},
        {"t.sql", "'); DROP TABLE prefs; --"},
        {"t.nul", std::string("nul\0inside", 10)},
        {"t.json", R"({"customers":[{"id":1,"level":3}]})"},
        {"t.long", std::string(100000, 'x')},
        {"'; DROP TABLE prefs; --", "key from outside"},
    };
    // The defaults 12345, 12345.0f and "default" differ from all the stored values, so a key that
    // is missing or has the wrong type cannot pass by accident.
    auto check = [&](const SqlitePreferenceStore& store) {
        for (const auto& [key, value] : ints) EXPECT_EQ(store.GetInt(key, 12345), value) << key;
        for (const auto& [key, value] : floats) EXPECT_EQ(store.GetFloat(key, 12345.0f), value) << key;
        for (const auto& [key, value] : texts) EXPECT_EQ(store.GetString(key, "default"), value) << key;
    };
    {
        auto store = OpenStore();
        ASSERT_TRUE(store->IsPersistent());
        for (const auto& [key, value] : ints) store->SetInt(key, value);
        for (const auto& [key, value] : floats) store->SetFloat(key, value);
        for (const auto& [key, value] : texts) store->SetString(key, value);
        // NaN compares unequal to itself, so it would fail the EXPECT_EQ in check; it is stored
        // separately and tested with isnan after reopening.
        store->SetFloat("f.nan", std::numeric_limits<float>::quiet_NaN());
        check(*store);  // unsaved values are visible at once
        EXPECT_TRUE(store->Save());
    }
    auto store = OpenStore();
    check(*store);
    EXPECT_TRUE(std::isnan(store->GetFloat("f.nan", 1.0f)));
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SqlitePreferenceStoreTest, MissingKeysAndOtherTypesReadTheCallersDefault) {
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetInt("missing", -3), -3);
    EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(store->HasKey("missing"));

    // One key of each type, read back through the other getters. Even int 5 read as a float gives
    // the default 9.5 rather than 5.0: the getters do not convert between types.
    store->SetInt("int", 5);
    store->SetFloat("float", 1.25f);
    store->SetString("text", "12");
    EXPECT_EQ(store->GetFloat("int", 9.5f), 9.5f);
    EXPECT_EQ(store->GetString("int", "d"), "d");
    EXPECT_EQ(store->GetInt("float", 7), 7);
    EXPECT_EQ(store->GetString("float", "d"), "d");
    EXPECT_EQ(store->GetInt("text", 7), 7);  // no parsing of text
    EXPECT_EQ(store->GetFloat("text", 0.5f), 0.5f);
    EXPECT_TRUE(store->HasKey("int") && store->HasKey("float") && store->HasKey("text"));

    store->SetString("int", "now text");  // a later write of another type replaces the value
    EXPECT_EQ(store->GetInt("int", -1), -1);
    EXPECT_EQ(store->GetString("int"), "now text");
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SqlitePreferenceStoreTest, OnlySavedValuesSurviveReopening) {
    {
        auto store = OpenStore();
        store->SetInt("saved", 1);
        store->SetString("kept", "yes");
        ASSERT_TRUE(store->Save());
        // These changes must be visible through the same store straight away, yet leave the saved
        // batch untouched on disk.
        store->SetInt("saved", 2);
        store->SetInt("unsaved", 3);
        store->DeleteKey("kept");
        EXPECT_EQ(store->GetInt("saved"), 2);
        EXPECT_FALSE(store->HasKey("kept"));
    }  // destroyed without Save: the second batch is rolled back
    {
        auto store = OpenStore();
        EXPECT_EQ(store->GetInt("saved"), 1);
        EXPECT_FALSE(store->HasKey("unsaved"));
        EXPECT_EQ(store->GetString("kept"), "yes");
        store->SetInt("saved", 4);
        ASSERT_TRUE(store->Save());
        store->SetInt("saved", 5);
        ASSERT_TRUE(store->Save());  // every Save commits what came since the previous one
    }
    // The temporary store is destroyed at the end of this statement, so the file is closed before
    // the next line looks for a leftover SQLite journal beside it.
    EXPECT_EQ(OpenStore()->GetInt("saved"), 5);
    EXPECT_FALSE(fs::exists(m_Path + "-journal"));
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SqlitePreferenceStoreTest, DeleteKeyAndDeleteAll) {
    {
        auto store = OpenStore();
        store->SetInt("a", 1);
        store->SetFloat("b", 2.0f);
        store->SetString("c", "3");
        store->DeleteKey("b");
        // Deleting a key that was never set must be harmless and must not disturb the other keys.
        store->DeleteKey("never-set");
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_EQ(store->GetFloat("b", -1.0f), -1.0f);
        EXPECT_TRUE(store->HasKey("a") && store->HasKey("c"));
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = OpenStore();
        EXPECT_TRUE(store->HasKey("a") && store->HasKey("c"));
        EXPECT_FALSE(store->HasKey("b"));
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("a") || store->HasKey("c"));
        store->SetInt("after", 9);  // the store stays usable after clearing
        ASSERT_TRUE(store->Save());
    }
    auto store = OpenStore();
    EXPECT_FALSE(store->HasKey("a") || store->HasKey("c"));
    EXPECT_EQ(store->GetInt("after"), 9);
}

TEST_F(SqlitePreferenceStoreTest, CreatesMissingParentDirectories) {
    // Neither "deep" nor "er" exists yet, so opening the store has to create two levels of
    // directories.
    m_Path = (m_Dir / "deep" / "er" / "prefs.db").string();
    {
        auto store = OpenStore();
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->Path(), m_Path);
        store->SetInt("x", 1);
        ASSERT_TRUE(store->Save());
    }
    EXPECT_TRUE(fs::is_regular_file(m_Path));
    EXPECT_EQ(OpenStore()->GetInt("x"), 1);
}

// One iteration's worth of values. They all follow from the counter, so a reader that knows the
// counter can tell whether the other three belong to the same save.
struct Snapshot {
    int counter;
    float half;
    std::string text;
    int square;
};

// Used by both the writer process and the checking parent, so the two cannot disagree. For i = 3
// it gives counter 3, half 1.5, text "iteration 3" and square 9.
Snapshot Expected(int i) {
    return {i, static_cast<float>(i) * 0.5f, "iteration " + std::to_string(i), i * i % 1000003};
}

// Body of the forked child. It leaves through _exit, never by returning, so the child does not go
// on running the parent's tests or its exit handlers. The loop is meant to be cut short by the
// parent's SIGKILL.
[[noreturn]] void RunWriter(const std::string& path, int readyFd) {
    // Asks the kernel to kill this process when its parent dies, so an aborted test run does not
    // leave a writer behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    auto store = SqlitePreferenceStore::Open(path);
    for (int i = 1; i < 10000000; ++i) {
        const Snapshot s = Expected(i);
        store->SetInt("counter", s.counter);
        store->SetFloat("half", s.half);
        store->SetString("text", s.text);
        // On iterations 3, 6, 9 and so on the key is gone for a moment. If a kill exposed that
        // state, the parent would read its default of -1 instead of the square.
        if (i % 3 == 0) store->DeleteKey("square");  // a delete and a re-insert inside one Save
        store->SetInt("square", s.square);
        store->Save();
        // Sends a single byte, after the first Save, to tell the parent that there is a complete
        // save to find. Later iterations skip the write because i == 1 is tested first.
        if (i == 1 && write(readyFd, "r", 1) != 1) _exit(2);
    }
    _exit(0);
}

// Each trial uses its own database and a longer delay, so the kills land at different points of
// the writer's loop. Whichever save was the last to commit, the reopened file must hold all of it
// and nothing of the next.
TEST_F(SqlitePreferenceStoreTest, WriterKilledAtAnyMomentLeavesOneWholeSave) {
    const int delaysUs[] = {0, 150, 400, 900, 1700, 3100, 6000, 11000, 23000, 47000};
    int trial = 0;
    for (int delay : delaysUs) {
        SCOPED_TRACE("delay " + std::to_string(delay) + " us");
        const std::string path = (m_Dir / ("killed" + std::to_string(trial++) + ".db")).string();
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            RunWriter(path, ready[1]);
        }
        // The parent must give up its copy of the write end. Otherwise the read below would block
        // forever if the child died before sending its byte, because the pipe would never reach
        // end of file.
        close(ready[1]);
        char byte = 0;
        const bool started = read(ready[0], &byte, 1) == 1;  // the first Save is done
        close(ready[0]);
        usleep(static_cast<useconds_t>(delay));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting reaps the child and guarantees that it is gone, with its file locks released,
        // before the database is opened again. The check of started comes after this, so a failed
        // start leaves no process behind.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(started);
        // Death by SIGKILL shows that the writer was still running when it was stopped. A normal
        // exit, with code 0 or 2, would mean that the trial interrupted nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        Debug::ClearLines();
        auto store = SqlitePreferenceStore::Open(path);
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_EQ(ErrorCount(), 0);
        // An interrupted save has to be recovered in place; treating the file as damaged and
        // moving it aside would lose the player's values.
        EXPECT_FALSE(fs::exists(path + ".unreadable"));
        // The kill time is not exact, so the test cannot know which save came last. It takes the
        // counter from the file and derives the other values from it: counter 12 requires half
        // 6.0, "iteration 12" and square 144.
        const int counter = store->GetInt("counter", -1);
        ASSERT_GE(counter, 1);
        const Snapshot want = Expected(counter);
        EXPECT_EQ(store->GetFloat("half", -1.0f), want.half);
        EXPECT_EQ(store->GetString("text"), want.text);
        EXPECT_EQ(store->GetInt("square", -1), want.square);
        // The recovered file keeps working.
        store->SetInt("counter", counter + 1);
        EXPECT_TRUE(store->Save());
        // Closes the store, so the next line reads from the file what was just saved.
        store.reset();
        EXPECT_EQ(SqlitePreferenceStore::Open(path)->GetInt("counter"), counter + 1);
    }
}

TEST_F(SqlitePreferenceStoreTest, GarbageFileIsMovedAsideAndAFreshStoreWorks) {
    std::string garbage;
    // A repeating pattern that starts 7, 138, 13, unlike the text "SQLite format 3" with which a
    // database file begins.
    for (int i = 0; i < 8192; ++i) garbage.push_back(static_cast<char>((i * 131 + 7) & 0xFF));
    WriteFile(m_Path, garbage);
    {
        auto store = OpenStore();
        ASSERT_TRUE(store->IsPersistent());
        ASSERT_EQ(ErrorCount(), 1);
        const std::string& line = Debug::Lines().back().text;
        EXPECT_NE(line.find("'" + m_Path + "'"), std::string::npos) << line;
        EXPECT_NE(line.find("'" + m_Path + ".unreadable'"), std::string::npos) << line;
        EXPECT_EQ(ReadFile(m_Path + ".unreadable"), garbage);  // set aside intact, never deleted
        EXPECT_FALSE(store->HasKey("anything"));
        store->SetString("fresh", "works");
        ASSERT_TRUE(store->Save());
    }
    // The temporary store closes here, before the file is overwritten below.
    EXPECT_EQ(OpenStore()->GetString("fresh"), "works");

    // A second bad file does not overwrite the first one set aside.
    WriteFile(m_Path, "not a database either, and long enough to have a header........................");
    Debug::ClearLines();
    auto store = OpenStore();
    // The name ".unreadable" is already taken by the first file, so the second gets a numbered
    // one.
    EXPECT_TRUE(Debug::Contains("'" + m_Path + ".unreadable.1'"));
    EXPECT_EQ(ReadFile(m_Path + ".unreadable"), garbage);
    EXPECT_FALSE(store->HasKey("fresh"));
}

TEST_F(SqlitePreferenceStoreTest, DamagedDatabaseIsMovedAside) {
    {
        auto store = OpenStore();
        // 400 values of 300 letters make 120,000 bytes, enough to spread the table over many
        // 4096-byte pages.
        for (int i = 0; i < 400; ++i)
            store->SetString("key" + std::to_string(i), std::string(300, 'a' + i % 26));
        ASSERT_TRUE(store->Save());
    }
    std::string bytes = ReadFile(m_Path);
    // The loop below overwrites bytes 4096 to 24575, five pages. Requiring more than 32768 bytes
    // keeps those indexes inside the string and leaves intact data after the damage.
    ASSERT_GT(bytes.size(), 8u * 4096u);
    // Keep the header page, wreck the b-tree pages behind it.
    for (size_t i = 4096; i < 4096 * 6; ++i) bytes[i] = static_cast<char>(i * 7);
    WriteFile(m_Path, bytes);

    auto store = OpenStore();
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(Debug::Contains("'" + m_Path + ".unreadable'"));
    EXPECT_EQ(ReadFile(m_Path + ".unreadable"), bytes);
    EXPECT_FALSE(store->HasKey("key0"));
}

// The file is a healthy SQLite database that even has a table called prefs, but with other
// columns. Being readable is not enough: the store must recognise that the layout is not its own
// and leave the bytes as they were.
TEST_F(SqlitePreferenceStoreTest, ForeignDatabaseIsMovedAsideNotAltered) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(m_Path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('a', x'00');",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    // Read after sqlite3_close, so the bytes are the finished file, and before the store opens, so
    // they can prove that it changed nothing.
    const std::string before = ReadFile(m_Path);

    auto store = OpenStore();
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_TRUE(Debug::Contains("'" + m_Path + ".unreadable'"));
    EXPECT_EQ(ReadFile(m_Path + ".unreadable"), before);
    store->SetInt("mine", 1);
    EXPECT_TRUE(store->Save());
}

TEST_F(SqlitePreferenceStoreTest, UnusablePathFallsBackToMemory) {
    // A regular file where a directory is needed makes the path unusable even for root, whom plain
    // permission bits would not stop.
    const fs::path blocker = m_Dir / "a-file";
    WriteFile(blocker, "in the way");
    m_Path = (blocker / "prefs.db").string();  // its parent can never be a directory

    auto store = OpenStore();
    EXPECT_FALSE(store->IsPersistent());
    ASSERT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(Debug::Contains(m_Path));
    EXPECT_TRUE(Debug::Contains("in-memory"));
    store->SetInt("level", 3);
    EXPECT_EQ(store->GetInt("level"), 3);
    EXPECT_FALSE(store->Save());  // nothing was made durable, and it says so
    EXPECT_EQ(store->GetInt("level"), 3);
    EXPECT_EQ(ReadFile(blocker), "in the way");

    Debug::ClearLines();
    auto unnamed = SqlitePreferenceStore::Open("");
    EXPECT_FALSE(unnamed->IsPersistent());
    EXPECT_EQ(ErrorCount(), 1);
}

// Makes a directory immutable (no file can be created in it, even by root) for its lifetime.
class ImmutableDirectory {
public:
    // Reads the current flags and adds one bit, so the directory's other flags survive. A failure
    // at any step, such as a file system without these flags or a process without the privilege,
    // leaves m_Set false for the caller to check.
    explicit ImmutableDirectory(const fs::path& dir) : m_Fd(open(dir.c_str(), O_RDONLY | O_DIRECTORY)) {
        int flags = 0;
        if (m_Fd < 0 || ioctl(m_Fd, FS_IOC_GETFLAGS, &flags) != 0) return;
        flags |= FS_IMMUTABLE_FL;
        m_Set = ioctl(m_Fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    // Clears only the immutable bit, and only if the constructor set it. This has to happen before
    // TearDown, because files cannot be removed from an immutable directory.
    ~ImmutableDirectory() {
        int flags = 0;
        if (m_Set && ioctl(m_Fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ioctl(m_Fd, FS_IOC_SETFLAGS, &flags);
        }
        if (m_Fd >= 0) close(m_Fd);
    }
    bool IsSet() const { return m_Set; }

private:
    // Stays open for the object's whole lifetime, since the destructor changes the flags through
    // it.
    int m_Fd;
    bool m_Set = false;
};

TEST_F(SqlitePreferenceStoreTest, UnwritableDirectoryFallsBackToMemoryWithTheStoredValues) {
    {
        auto store = OpenStore();
        store->SetInt("level", 7);
        store->SetString("name", "chef");
        ASSERT_TRUE(store->Save());
    }
    const std::string before = ReadFile(m_Path);
    {
        // Declared before the store, so it is destroyed after it: the store closes while the
        // directory is still frozen. The existing database can still be read, but no new file,
        // such as an SQLite journal, can be created beside it.
        ImmutableDirectory frozen(m_Dir);
        if (!frozen.IsSet()) GTEST_SKIP() << "cannot make a directory immutable on this file system";
        auto store = OpenStore();
        EXPECT_FALSE(store->IsPersistent());
        ASSERT_EQ(ErrorCount(), 1);
        EXPECT_TRUE(Debug::Contains(m_Path));
        EXPECT_TRUE(Debug::Contains("in-memory"));
        EXPECT_EQ(store->GetInt("level"), 7);  // the game goes on from the stored state
        EXPECT_EQ(store->GetString("name"), "chef");
        EXPECT_FALSE(store->HasKey(""));  // the write probe left nothing behind
        store->SetInt("level", 8);
        EXPECT_EQ(store->GetInt("level"), 8);
        EXPECT_FALSE(store->Save());
    }
    // Neither the refused Save nor the value 8 may reach the file. The store opened next, with the
    // directory writable again, reads level 7 and logs no error.
    EXPECT_EQ(ReadFile(m_Path), before);
    Debug::ClearLines();
    auto store = OpenStore();
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("level"), 7);
    EXPECT_FALSE(store->HasKey(""));
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SqlitePreferenceStoreTest, InMemoryStoreBehavesLikeAFileStore) {
    auto store = SqlitePreferenceStore::OpenInMemory();
    EXPECT_FALSE(store->IsPersistent());
    store->SetInt("a", 1);
    // Here Save returns true, although the store is not persistent. That differs from a store that
    // fell back to memory after a failed open, where Save returns false because the caller had
    // asked for a file.
    EXPECT_TRUE(store->Save());
    store->SetFloat("a", 2.0f);
    EXPECT_EQ(store->GetInt("a", -1), -1);
    EXPECT_EQ(store->GetFloat("a"), 2.0f);
    EXPECT_EQ(ErrorCount(), 0);
}

// Sets or clears one environment variable for the scope of a test.
class ScopedEnv {
public:
    // Copies the old value into a string before changing anything, because the pointer from getenv
    // may stop being valid once the variable is set again. A null value removes the variable.
    ScopedEnv(const char* name, const char* value) : m_Name(name) {
        if (const char* old = std::getenv(name)) m_Old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_Old)
            setenv(m_Name.c_str(), m_Old->c_str(), 1);
        else
            unsetenv(m_Name.c_str());
    }

private:
    std::string m_Name;
    // Empty when the variable did not exist, which is not the same as existing with an empty
    // value; the destructor then unsets it instead of setting it.
    std::optional<std::string> m_Old;
};

TEST(DefaultPreferencePathTest, UsesTheDataHomeAndASafeAppName) {
    {
        // The trailing slash must not be doubled in the result. Characters other than letters,
        // digits, "-" and "_" turn into one underscore each, so the app name stays a single path
        // component: the six characters of "../../" become six underscores.
        ScopedEnv xdg("XDG_DATA_HOME", "/data/home/");
        EXPECT_EQ(DefaultPreferencePath("KitchenRunner"), "/data/home/KitchenRunner/prefs.db");
        EXPECT_EQ(DefaultPreferencePath("Kitchen Runner"), "/data/home/Kitchen_Runner/prefs.db");
        EXPECT_EQ(DefaultPreferencePath("../../etc/passwd"), "/data/home/______etc_passwd/prefs.db");
        EXPECT_EQ(DefaultPreferencePath(".."), "/data/home/__/prefs.db");
        EXPECT_EQ(DefaultPreferencePath(""), "/data/home/app/prefs.db");
        EXPECT_EQ(DefaultPreferencePath("my-app_2"), "/data/home/my-app_2/prefs.db");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/dir");  // not absolute: ignored
        // HOME is fixed as well, so the expected fallback path does not depend on who runs the
        // test.
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(DefaultPreferencePath("game"), "/home/player/.local/share/game/prefs.db");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(DefaultPreferencePath("game"), "/home/player/.local/share/game/prefs.db");
    }
}

}  // namespace
}  // namespace engine
