#include "settings/wx_settings_store.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../settings_store_contract.h"

namespace quorlax {
namespace {

namespace fs = std::filesystem;

class TempDir {
  public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "quorlax-store-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            path_ = pattern;
        }
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Spill(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Collects warnings instead of printing them.
struct Warnings {
    std::vector<std::string> messages;
    SettingsWarningSink sink() {
        return [this](const std::string& message) { messages.push_back(message); };
    }
};

// Sets (or clears) an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

struct FileStoreMaker {
    TempDir dir;
    std::unique_ptr<SettingsStore> Open() {
        return std::make_unique<WxSettingsStore>(dir.path() / "quorlax.conf");
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(WxFile, SettingsStoreContract, FileStoreMaker);

// The contract again, each value read back through a fresh store from the file.
struct ReopeningStore final : SettingsStore {
    explicit ReopeningStore(fs::path file) : file_(std::move(file)) {}
    std::int32_t ReadInt(std::string_view s, std::string_view k, std::int32_t d) const override {
        return WxSettingsStore(file_).ReadInt(s, k, d);
    }
    std::string ReadText(std::string_view s, std::string_view k,
                         std::string_view d) const override {
        return WxSettingsStore(file_).ReadText(s, k, d);
    }
    void WriteInt(std::string_view s, std::string_view k, std::int32_t v) override {
        WxSettingsStore(file_).WriteInt(s, k, v);
    }
    void WriteText(std::string_view s, std::string_view k, std::string_view v) override {
        WxSettingsStore(file_).WriteText(s, k, v);
    }
    fs::path file_;
};

struct ReopeningStoreMaker {
    TempDir dir;
    std::unique_ptr<SettingsStore> Open() {
        return std::make_unique<ReopeningStore>(dir.path() / "quorlax.conf");
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(WxFileReopened, SettingsStoreContract, ReopeningStoreMaker);

class WxSettingsStoreTest : public ::testing::Test {
  protected:
    fs::path File() const { return dir_.path() / "quorlax.conf"; }
    std::unique_ptr<WxSettingsStore> Open() {
        return std::make_unique<WxSettingsStore>(File(), warnings_.sink());
    }

    TempDir dir_;
    Warnings warnings_;
};

TEST_F(WxSettingsStoreTest, FileIsPlainTextWithTypesVisible) {
    {
        auto store = Open();
        store->WriteInt("Input", "anaglimitvalue", 1000);
        store->WriteText("Input", "spressure", "4");
        store->WriteInt("Input", "vulgar", 0);
        store->WriteInt("Input", "Vulgar", 1);  // same key: the first spelling stays
        store->WriteText("Archive", "name", "Zo\xeb \"Z\"");
    }
    std::string text = Slurp(File());
    EXPECT_NE(text.find("[Input]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("anaglimitvalue=1000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("spressure=\"4\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("vulgar=1\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Vulgar"), std::string::npos) << text;
    EXPECT_NE(text.find("name=\"Zo\\xeb \\\"Z\\\"\"\n"), std::string::npos) << text;
    EXPECT_TRUE(warnings_.messages.empty());
}

TEST_F(WxSettingsStoreTest, ValuesSurviveClosingAndReopening) {
    {
        auto store = Open();
        store->WriteInt("Position", "width", 1024);
        store->WriteText("general", "savepath", "/home/ann/My Reports/");
        store->WriteText("Input", "spressure", "7");
        store->WriteInt("hints", "inputstage", 0);
    }
    auto store = Open();
    EXPECT_EQ(store->ReadInt("POSITION", "Width", 808), 1024);
    EXPECT_EQ(store->ReadText("General", "SavePath", ""), "/home/ann/My Reports/");
    EXPECT_EQ(store->ReadText("Input", "spressure", "4"), "7");
    EXPECT_EQ(store->ReadInt("Input", "spressure", 4), 4);
    EXPECT_EQ(store->ReadInt("Hints", "InputStage", 1), 0);
    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(warnings_.messages.empty());
}

TEST_F(WxSettingsStoreTest, HandEditedFileIsReadAndItsSpellingKept) {
    Spill(File(),
          "# edited by hand\n"
          "[INPUT]\n"
          "Vulgar = 1\n"
          "spressure = 7\n"
          "broken = \"unclosed\n"
          "[archive]\n"
          "name = Fred Smith\n"
          "email=\"fred@example.org\"\n");
    auto store = Open();
    EXPECT_TRUE(warnings_.messages.empty());
    EXPECT_EQ(store->ReadInt("Input", "vulgar", 0), 1);
    // A bare number is an integer, so the text read gets its default.
    EXPECT_EQ(store->ReadText("Input", "spressure", "4"), "4");
    EXPECT_EQ(store->ReadInt("Input", "spressure", 4), 7);
    EXPECT_EQ(store->ReadText("Input", "broken", "d"), "d");
    EXPECT_EQ(store->ReadInt("Input", "broken", 3), 3);
    EXPECT_EQ(store->ReadText("Archive", "name", ""), "Fred Smith");
    EXPECT_EQ(store->ReadText("Archive", "email", ""), "fred@example.org");

    store->WriteInt("Input", "vulgar", 0);
    std::string text = Slurp(File());
    EXPECT_NE(text.find("# edited by hand"), std::string::npos) << text;
    EXPECT_NE(text.find("[INPUT]"), std::string::npos) << text;
    EXPECT_NE(text.find("Vulgar=0"), std::string::npos) << text;
    EXPECT_EQ(text.find("[Input]"), std::string::npos) << text;
}

// A damaged file is kept aside; what of it still reads as settings is used
// (and saved into the fresh file), the rest goes back to its defaults.
TEST_F(WxSettingsStoreTest, DamagedFileIsMovedAsideAndWhatReadsIsKept) {
    struct Case {
        const char* name;
        std::string bytes;
        int vulgar;  // as read from the damaged file
        int tile;
    };
    const Case cases[] = {
        {"not a settings file", "hello world\nthis is not it\n", 0, 0},
        {"unclosed section header", "[Input\nvulgar=1\n", 0, 0},
        {"entry without a name", "[Input]\n=1\nvulgar=1\n", 1, 0},
        {"a section header repeated", "[Input]\nvulgar=1\n[Display]\ntile=2\n[Input]\nshuffle=0\n",
         1, 2},
        {"binary data", std::string("[Input]\nvulgar=1\n\0\x01\x02\xff", 21), 0, 0},
        {"far too large", "[Input]\nvulgar=1\n" + std::string(2 << 20, '#'), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::path file = dir.path() / "quorlax.conf";
        Spill(file, c.bytes);
        Warnings warnings;
        {
            WxSettingsStore store(file, warnings.sink());
            ASSERT_EQ(warnings.messages.size(), 1u);
            EXPECT_NE(warnings.messages[0].find("is damaged"), std::string::npos)
                << warnings.messages[0];
            EXPECT_NE(warnings.messages[0].find("quorlax.conf.bad"), std::string::npos)
                << warnings.messages[0];
            EXPECT_EQ(store.ReadInt("Input", "vulgar", 0), c.vulgar);
            EXPECT_EQ(store.ReadInt("Display", "tile", 0), c.tile);
            EXPECT_TRUE(store.persistent());
            store.WriteInt("Input", "interj", 0);
        }
        // The damaged bytes are kept; the new value lives in a fresh file
        // beside what was read.
        EXPECT_EQ(Slurp(dir.path() / "quorlax.conf.bad"), c.bytes);
        WxSettingsStore reopened(file, warnings.sink());
        EXPECT_EQ(reopened.ReadInt("Input", "interj", 1), 0);
        EXPECT_EQ(reopened.ReadInt("Input", "vulgar", 0), c.vulgar);
        EXPECT_EQ(reopened.ReadInt("Display", "tile", 0), c.tile);
        EXPECT_EQ(warnings.messages.size(), 1u);
    }
}

// A settings file that is a link is written where the link points; the
// link stays a link.
TEST_F(WxSettingsStoreTest, LinkedFileIsWrittenThroughTheLink) {
    fs::create_directories(dir_.path() / "elsewhere");
    const fs::path target = dir_.path() / "elsewhere" / "settings.conf";
    Spill(target, "[Input]\nvulgar=1\n");
    fs::create_symlink("elsewhere/settings.conf", File());
    {
        auto store = Open();
        EXPECT_EQ(store->ReadInt("Input", "vulgar", 0), 1);
        store->WriteInt("Input", "droph", 1);
    }
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_NE(Slurp(target).find("droph=1"), std::string::npos) << Slurp(target);
    EXPECT_TRUE(warnings_.messages.empty());
}

TEST_F(WxSettingsStoreTest, EarlierDamagedCopyIsNotOverwritten) {
    Spill(File(), "first damage\n");
    Open();
    Spill(File(), "second damage\n");
    Open();
    EXPECT_EQ(Slurp(dir_.path() / "quorlax.conf.bad"), "first damage\n");
    EXPECT_EQ(Slurp(dir_.path() / "quorlax.conf.bad2"), "second damage\n");
    EXPECT_EQ(warnings_.messages.size(), 2u);
}

TEST_F(WxSettingsStoreTest, UnreadableFileIsNeverOverwritten) {
    // A folder where the file should be: it cannot be read, so nothing may replace it.
    fs::create_directory(File());
    Spill(File() / "keep.txt", "precious");
    auto store = Open();
    ASSERT_EQ(warnings_.messages.size(), 1u);
    EXPECT_NE(warnings_.messages[0].find("cannot be read"), std::string::npos)
        << warnings_.messages[0];
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->ReadInt("Input", "anaglimitvalue", 1000), 1000);

    // Changes stay in use for the session.
    store->WriteInt("Input", "anaglimitvalue", 500);
    EXPECT_EQ(store->ReadInt("input", "AnagLimitValue", 1000), 500);
    store.reset();
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_EQ(Slurp(File() / "keep.txt"), "precious");
    EXPECT_EQ(warnings_.messages.size(), 1u);
}

TEST_F(WxSettingsStoreTest, UnwritableLocationIsIgnored) {
    // A plain file stands where the folder should be, so no save can succeed, even as root.
    Spill(dir_.path() / "blocker", "");
    fs::path file = dir_.path() / "blocker" / "Quorlax" / "quorlax.conf";
    {
        WxSettingsStore store(file, warnings_.sink());
        EXPECT_TRUE(warnings_.messages.empty());
        store.WriteInt("Display", "tile", 2);
        store.WriteText("Archive", "name", "Ann");
        EXPECT_EQ(store.ReadInt("Display", "tile", 0), 2);
        EXPECT_EQ(store.ReadText("Archive", "name", ""), "Ann");
    }
    ASSERT_EQ(warnings_.messages.size(), 1u);  // once, not per write
    EXPECT_NE(warnings_.messages[0].find("could not be saved"), std::string::npos);
    WxSettingsStore next(file, warnings_.sink());
    EXPECT_EQ(next.ReadInt("Display", "tile", 0), 0);
}

TEST_F(WxSettingsStoreTest, ReadOnlyFileIsLeftAsItIsAndSaidOnce) {
    Spill(File(), "[Input]\nanaglimitvalue=700\n");
    fs::permissions(File(), fs::perms::owner_read | fs::perms::group_read);
    const std::string before = Slurp(File());
    {
        auto store = Open();
        EXPECT_EQ(store->ReadInt("Input", "anaglimitvalue", 1000), 700);
        store->WriteInt("Input", "anaglimitvalue", 500);
        store->WriteInt("Display", "tile", 2);
        EXPECT_EQ(store->ReadInt("Input", "anaglimitvalue", 1000), 500);
    }
    EXPECT_EQ(Slurp(File()), before);
    EXPECT_EQ(fs::status(File()).permissions(), fs::perms::owner_read | fs::perms::group_read);
    ASSERT_EQ(warnings_.messages.size(), 1u);
    EXPECT_NE(warnings_.messages[0].find("read-only"), std::string::npos) << warnings_.messages[0];
}

TEST_F(WxSettingsStoreTest, MissingFolderIsCreatedAtTheFirstWrite) {
    fs::path file = dir_.path() / "config" / "Quorlax" / "quorlax.conf";
    WxSettingsStore store(file, warnings_.sink());
    EXPECT_EQ(store.ReadInt("Input", "archive", 1), 1);
    EXPECT_FALSE(fs::exists(file.parent_path()));  // reading creates nothing
    store.WriteInt("Input", "archive", 0);
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(WxSettingsStore(file).ReadInt("Input", "archive", 1), 0);
    EXPECT_TRUE(warnings_.messages.empty());
}

// Counts every message that reaches the active wx log target: in the desktop program
// that target is a dialog.
class CountingLog : public wxLog {
  public:
    int count = 0;

  protected:
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++count; }
};

TEST_F(WxSettingsStoreTest, TroubleNeverReachesTheWxLog) {
    CountingLog counting;
    wxLog* previous = wxLog::SetActiveTarget(&counting);
    {
        Spill(File(), "[Input\n=1\n");
        auto damaged = Open();
        damaged->WriteInt("Input", "vulgar", 1);

        Spill(dir_.path() / "blocker", "");
        WxSettingsStore unwritable(dir_.path() / "blocker" / "quorlax.conf", warnings_.sink());
        unwritable.WriteInt("Input", "vulgar", 1);
    }
    wxLog::SetActiveTarget(previous);
    EXPECT_EQ(counting.count, 0);
    EXPECT_EQ(warnings_.messages.size(), 2u);
}

TEST_F(WxSettingsStoreTest, WarningsGoToStandardErrorByDefault) {
    Spill(File(), "garbage\n");
    ::testing::internal::CaptureStderr();
    { WxSettingsStore store(File()); }
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("quorlax: The settings file"), std::string::npos) << err;
    EXPECT_NE(err.find("is damaged"), std::string::npos) << err;
}

TEST(DefaultSettingsFileTest, FollowsTheOverrideThenXdgThenHome) {
    struct Case {
        const char* name;
        const char* override;
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const Case cases[] = {
        {"override wins", "/tmp/t/q.conf", "/x", "/h", "/tmp/t/q.conf"},
        {"empty override ignored", "", "/x", "/h", "/x/Quorlax/quorlax.conf"},
        {"xdg", nullptr, "/x", "/h", "/x/Quorlax/quorlax.conf"},
        {"relative xdg ignored", nullptr, "rel", "/h", "/h/.config/Quorlax/quorlax.conf"},
        {"home", nullptr, nullptr, "/h", "/h/.config/Quorlax/quorlax.conf"},
    };
    for (const Case& c : cases) {
        ScopedEnv override("QUORLAX_CONFIG_FILE", c.override);
        ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DefaultSettingsFile(), c.expected) << c.name;
    }
}

TEST(OpenProgramStoreTest, UsesTheFileNamedInTheEnvironment) {
    TempDir dir;
    fs::path file = dir.path() / "gui-test.conf";
    ScopedEnv override("QUORLAX_CONFIG_FILE", file.c_str());
    {
        auto store = WxSettingsStore::OpenProgramStore();
        EXPECT_EQ(store->file(), file);
        store->WriteInt("Shortcuts", "word", 0);
    }
    EXPECT_EQ(WxSettingsStore(file).ReadInt("Shortcuts", "word", 2), 0);
}

}  // namespace
}  // namespace quorlax
