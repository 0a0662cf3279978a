/*
 * Checks where the data folder lies and which file names may be resolved inside it. The default
 * root comes from environment variables, which ScopedEnv changes for one block and then restores.
 * A root set explicitly takes precedence until it is reset, and its directory appears only when
 * the root is asked for. Names that would leave the folder are refused with one logged error that
 * quotes the name.
 */
#include "platform/base/Log.h"
#include "platform/storage/DataFolder.h"
#include "support/LogCapture.h"

#include "TempDataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Keeps the name as a bare pointer, so it must outlive the object, as a literal does. The old
    // value is copied because setenv may invalidate what getenv returned. A null value removes the
    // variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // The optional tells a variable that was unset from one that was set but empty, and each is
    // put back as it was.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolder, DefaultRootFollowsXdgDataHomeOrFallsBackToHome) {
    DataFolder::ResetRoot();
    // Stays in force for all three blocks, while each xdg value is undone at the end of its own
    // block.
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(DataFolder::DefaultRoot(), "/data/xdg/ringshot");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(DataFolder::DefaultRoot(), "/home/player/.local/share/ringshot");
    }
    {
        // A relative value is invalid by the XDG rules.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/dir");
        EXPECT_EQ(DataFolder::DefaultRoot(), "/home/player/.local/share/ringshot");
    }
}

TEST(DataFolder, SetRootIsCreatedOnFirstUseAndResetGoesBack) {
    testing::TempDataFolder temp;
    const std::filesystem::path nested = temp / "a/b/data";
    DataFolder::SetRoot(nested);
    // SetRoot only remembers the path; the call to Root below creates all three levels of
    // a/b/data.
    EXPECT_FALSE(std::filesystem::exists(nested));
    EXPECT_EQ(DataFolder::Root(), nested);
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_EQ(DataFolder::Resolve("cell.json"), nested / "cell.json");

    // Sends the default root into the temporary folder, so that the reset does not create anything
    // in the user's real one. setenv copies the value, so the temporary path only has to last
    // through this call.
    ScopedEnv xdg("XDG_DATA_HOME", (temp / "xdg").c_str());
    DataFolder::ResetRoot();
    EXPECT_EQ(DataFolder::Root(), temp / "xdg/ringshot");
}

struct NameCase {
    const char* name;
    const char* resolved;  // relative to the folder; null: refused
};

TEST(DataFolder, ResolveKeepsNamesInsideTheFolder) {
    testing::TempDataFolder temp;
    // x..y is accepted because only a whole path component of two dots is refused, not the two
    // characters inside a name. A leading ./ is dropped, so ./a.txt resolves to a.txt.
    const NameCase cases[] = {
        {"cell.json", "cell.json"},
        {"sub/dir/file.txt", "sub/dir/file.txt"},
        {"./a.txt", "a.txt"},
        {"x..y", "x..y"},
        {"../x", nullptr},
        {"/etc/passwd", nullptr},
        {"a/../../b", nullptr},
        {"a/../b", nullptr},  // stays inside, but no name needs `..`
        {"..", nullptr},
        {"", nullptr},
        {".", nullptr},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the count of one error belongs to this name alone.
        LogCapture capture;
        const std::optional<std::filesystem::path> resolved = DataFolder::Resolve(c.name);
        if (c.resolved != nullptr) {
            EXPECT_EQ(resolved, temp / c.resolved);
            EXPECT_TRUE(capture.Lines().empty());
        } else {
            EXPECT_FALSE(resolved.has_value());
            // Asserted rather than expected, because the next check reads element 0.
            ASSERT_EQ(capture.Texts(LogLevel::Error).size(), 1u);
            EXPECT_NE(capture.Texts(LogLevel::Error)[0].find(std::string("\"") + c.name + "\""),
                      std::string::npos);
        }
    }
}

}  // namespace
}  // namespace engine
