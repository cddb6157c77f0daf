#include "settings/wx_settings_store.h"

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/memconf.h>
#include <wx/utils.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "settings/setting_names.h"
#include "settings/stored_value.h"

namespace quorlax {

namespace fs = std::filesystem;

namespace {

constexpr char kConfigFileVariable[] = "QUORLAX_CONFIG_FILE";
// A settings file is a few kilobytes; anything this large is not one.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
// <file>.bad, then <file>.bad2 .. <file>.bad9, so an earlier damaged copy is kept too.
constexpr int kMaxQuarantineCopies = 9;

// Names are validated printable ASCII and stored forms are ASCII, so no locale is involved.
wxString FromAscii(std::string_view text) {
    return wxString::FromAscii(text.data(), text.size());
}

wxString ToWxPath(const fs::path& path) {
#ifdef __WINDOWS__
    return wxString(path.wstring());
#else
    // The conversion wx itself uses to turn the name back into bytes.
    return wxString(path.c_str(), *wxConvFileName);
#endif
}

std::string Quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

// The first part of a wx message that is fit for a terminal.
std::string Printable(const wxString& message) {
    std::string text = message.utf8_string();
    std::string out;
    for (char c : text) {
        if (c == '\0' || c == '\n') {
            break;
        }
        if (static_cast<unsigned char>(c) >= 0x20) {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

// While alive, collects what wxFileConfig reports about a file it parses: errors go to
// the log and some malformed lines only trip an assertion, which inside the desktop
// program would open a dialog. Neither reaches the user; the first becomes the reason.
class ParseProblems {
  public:
    ParseProblems()
        : previousTarget_(wxLog::SetActiveTarget(&collector_)),
          previousLevel_(wxLog::GetLogLevel()),
          wasLogging_(wxLog::EnableLogging(true)) {
        wxLog::SetLogLevel(wxLOG_Max);
        active_ = this;
#if wxDEBUG_LEVEL
        previousAssertHandler_ = wxSetAssertHandler(&ParseProblems::OnAssert);
#endif
    }
    ~ParseProblems() {
#if wxDEBUG_LEVEL
        wxSetAssertHandler(previousAssertHandler_);
#endif
        active_ = nullptr;
        wxLog::EnableLogging(wasLogging_);
        wxLog::SetLogLevel(previousLevel_);
        wxLog::SetActiveTarget(previousTarget_);
    }
    ParseProblems(const ParseProblems&) = delete;
    ParseProblems& operator=(const ParseProblems&) = delete;

    const std::optional<std::string>& first() const {
        return first_;
    }

  private:
    class Collector : public wxLog {
      public:
        explicit Collector(ParseProblems& owner) : owner_(owner) {}

      protected:
        void DoLogRecord(wxLogLevel level, const wxString& message,
                         const wxLogRecordInfo&) override {
            // Warnings (a key given twice, text after a section header) are harmless.
            if (level <= wxLOG_Error) {
                owner_.Note(Printable(message));
            }
        }

      private:
        ParseProblems& owner_;
    };

    static void OnAssert(const wxString&, int, const wxString&, const wxString&, const wxString&) {
        if (active_) {
            active_->Note("a line the configuration reader rejects");
        }
    }

    void Note(std::string problem) {
        if (!first_) {
            first_ = problem.empty() ? "unreadable content" : std::move(problem);
        }
    }

    static inline ParseProblems* active_ = nullptr;
    Collector collector_{*this};
    wxLog* previousTarget_;
    wxLogLevel previousLevel_;
    bool wasLogging_;
#if wxDEBUG_LEVEL
    wxAssertHandler_t previousAssertHandler_ = nullptr;
#endif
    std::optional<std::string> first_;
};

enum class FileState { kAbsent, kUsable, kUnreadable, kDamaged };

struct Inspection {
    FileState state;
    std::string reason;
};

// Looks at the file before wxFileConfig does: wx neither reports an unreadable file
// nor refuses binary data, and it would later save over both.
Inspection InspectFile(const fs::path& file) {
    std::error_code error;
    fs::file_status status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found) {
        return {FileState::kAbsent, {}};
    }
    if (error) {
        return {FileState::kUnreadable, error.message()};
    }
    if (!fs::is_regular_file(status)) {
        return {FileState::kUnreadable, "it is not a regular file"};
    }
    std::uintmax_t size = fs::file_size(file, error);
    if (error) {
        return {FileState::kUnreadable, error.message()};
    }
    if (size > kMaxFileBytes) {
        return {FileState::kDamaged, "it is larger than a settings file can be"};
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.is_open() || in.bad()) {
        return {FileState::kUnreadable, "it cannot be opened for reading"};
    }
    if (bytes.find('\0') != std::string::npos) {
        return {FileState::kDamaged, "it holds binary data"};
    }
    return {FileState::kUsable, {}};
}

std::optional<fs::path> MoveAside(const fs::path& file) {
    for (int copy = 1; copy <= kMaxQuarantineCopies; ++copy) {
        fs::path aside = file;
        aside += copy == 1 ? std::string(".bad") : ".bad" + std::to_string(copy);
        std::error_code error;
        if (fs::exists(aside, error) || error) {
            continue;
        }
        fs::rename(file, aside, error);
        if (!error) {
            return aside;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::unique_ptr<wxFileConfig> NewFileConfig(const fs::path& file) {
    // No escaping by wx: values are already in their stored form, quotes included.
    auto config =
        std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, ToWxPath(file), wxEmptyString,
                                       wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_NO_ESCAPE_CHARACTERS);
    // Saved explicitly after each write; a save from the destructor could only fail
    // silently or through a log dialog.
    config->DisableAutoSave();
    config->SetUmask(077);  // the file holds the user's e-mail address
    return config;
}

// The spelling under which a group (or entry) of the current path is stored.
std::optional<wxString> FindGroup(const wxConfigBase& config, std::string_view name) {
    wxString found;
    long index = 0;
    for (bool more = config.GetFirstGroup(found, index); more;
         more = config.GetNextGroup(found, index)) {
        if (SettingNamesEqual(found.utf8_string(), name)) {
            return found;
        }
    }
    return std::nullopt;
}

std::optional<wxString> FindEntry(const wxConfigBase& config, std::string_view name) {
    wxString found;
    long index = 0;
    for (bool more = config.GetFirstEntry(found, index); more;
         more = config.GetNextEntry(found, index)) {
        if (SettingNamesEqual(found.utf8_string(), name)) {
            return found;
        }
    }
    return std::nullopt;
}

struct StoredPath {
    wxString path;
    bool exists;
};

// The absolute path of section\key: the stored spellings where they exist, else the
// given ones. Leaves the config at its root path.
std::optional<StoredPath> Locate(wxConfigBase& config, std::string_view section,
                                 std::string_view key) {
    if (!IsValidSettingName(section) || !IsValidSettingName(key)) {
        return std::nullopt;
    }
    config.SetPath("/");
    std::optional<wxString> group = FindGroup(config, section);
    std::optional<wxString> entry;
    if (group) {
        config.SetPath("/" + *group);
        entry = FindEntry(config, key);
        config.SetPath("/");
    }
    wxString path = "/" + group.value_or(FromAscii(section)) + "/" + entry.value_or(FromAscii(key));
    return StoredPath{path, entry.has_value()};
}

StoredValue ReadStored(wxConfigBase& config, std::string_view section, std::string_view key) {
    std::optional<StoredPath> located = Locate(config, section, key);
    if (!located || !located->exists) {
        return std::monostate{};
    }
    wxString raw;
    if (config.Read(located->path, &raw)) {
        return DecodeStoredValue(raw.utf8_string());
    }
    // A registry number placed there by other means reads only as a number.
    long number = 0;
    if (config.Read(located->path, &number) && number >= std::numeric_limits<std::int32_t>::min() &&
        number <= std::numeric_limits<std::int32_t>::max()) {
        return static_cast<std::int32_t>(number);
    }
    return std::monostate{};
}

// Every entry of `from` (raw stored forms) written into `to` at the same path.
void CopyEntries(wxConfigBase& from, wxConfigBase& to, const wxString& path = "/") {
    from.SetExpandEnvVars(false);
    from.SetPath(path);
    wxString name;
    long index = 0;
    std::vector<wxString> entries;
    for (bool more = from.GetFirstEntry(name, index); more; more = from.GetNextEntry(name, index))
        entries.push_back(name);
    std::vector<wxString> groups;
    index = 0;
    for (bool more = from.GetFirstGroup(name, index); more; more = from.GetNextGroup(name, index))
        groups.push_back(name);
    const wxString prefix = path == "/" ? path : path + "/";
    for (const wxString& entry : entries) {
        wxString raw;
        if (from.Read(prefix + entry, &raw))
            to.Write(prefix + entry, raw);
    }
    for (const wxString& group : groups)
        CopyEntries(from, to, prefix + group);
    from.SetPath("/");
}

// The file a settings path names, its links followed: the file is written
// where the link points, not put in the link's place.
fs::path ThroughLinks(fs::path file) {
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(file, error)) || error)
            break;
        const fs::path target = fs::read_symlink(file, error);
        if (error)
            break;
        file = (target.is_absolute() ? target : file.parent_path() / target).lexically_normal();
    }
    return file;
}

// A file whose write permissions were all taken away was made read-only on
// purpose; wxFileConfig would replace it all the same (a new file renamed
// over it needs only the folder's permission), even for root.
bool MadeReadOnly(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (error || !fs::is_regular_file(status)) {
        return false;
    }
    const fs::perms write =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (status.permissions() & write) == fs::perms::none;
}

}  // namespace

void WarnOnStandardError(const std::string& message) {
    std::cerr << "quorlax: " << message << std::endl;
}

fs::path DefaultSettingsFile() {
    if (const char* override = std::getenv(kConfigFileVariable); override && *override) {
        return fs::path(override);
    }
    fs::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".config";
    } else {
        base = fs::path(wxGetHomeDir().utf8_string()) / ".config";
    }
    return base / "Quorlax" / "quorlax.conf";
}

std::unique_ptr<WxSettingsStore> WxSettingsStore::OpenProgramStore(SettingsWarningSink warn) {
#ifdef __WINDOWS__
    const char* override = std::getenv(kConfigFileVariable);
    if (!override || !*override) {
        auto registry = std::make_unique<wxConfig>("Quorlax v9", "Pellomar", wxEmptyString,
                                                   wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        return std::unique_ptr<WxSettingsStore>(
            new WxSettingsStore(std::move(registry), std::move(warn)));
    }
#endif
    return std::make_unique<WxSettingsStore>(DefaultSettingsFile(), std::move(warn));
}

WxSettingsStore::WxSettingsStore(std::unique_ptr<wxConfigBase> registry, SettingsWarningSink warn)
    : warn_(warn ? std::move(warn) : SettingsWarningSink(WarnOnStandardError)),
      config_(std::move(registry)) {
    config_->SetExpandEnvVars(false);
}

WxSettingsStore::WxSettingsStore(const fs::path& file, SettingsWarningSink warn)
    : warn_(warn ? std::move(warn) : SettingsWarningSink(WarnOnStandardError)) {
    std::error_code error;
    file_ = fs::absolute(file, error);
    if (error) {
        file_ = file;
    }
    file_ = ThroughLinks(file_);
    OpenFile();
    // A $HOME in a stored path must come back as written.
    config_->SetExpandEnvVars(false);
}

WxSettingsStore::~WxSettingsStore() = default;

void WxSettingsStore::OpenFile() {
    Inspection inspection = InspectFile(file_);
    // What a damaged file still held that reads as settings.
    wxMemoryConfig readable;
    bool salvaged = false;
    if (inspection.state == FileState::kUsable) {
        std::unique_ptr<wxFileConfig> config;
        std::optional<std::string> problem;
        {
            ParseProblems problems;
            config = NewFileConfig(file_);
            problem = problems.first();
            if (problem)
                CopyEntries(*config, readable);
        }
        if (!problem) {
            fileConfig_ = config.get();
            config_ = std::move(config);
            return;
        }
        inspection = {FileState::kDamaged, *problem};
        salvaged = true;
    }
    if (inspection.state == FileState::kUnreadable) {
        warn_("The settings file " + Quoted(file_) + " cannot be read (" + inspection.reason +
              "); default settings are used and changes are kept for this session only.");
        UseMemoryOnly();
        return;
    }
    if (inspection.state == FileState::kDamaged) {
        std::string damaged =
            "The settings file " + Quoted(file_) + " is damaged (" + inspection.reason + ")";
        const std::string used =
            salvaged ? "; the settings it still holds are used" : "; default settings are used";
        std::optional<fs::path> aside = MoveAside(file_);
        if (!aside) {
            warn_(damaged + used +
                  " and, since it could not be moved aside, changes are kept for this session "
                  "only.");
            UseMemoryOnly();
            if (salvaged)
                CopyEntries(readable, *config_);
            return;
        }
        warn_(damaged + used + " and the damaged file was kept as " + Quoted(*aside) + ".");
    }
    auto config = NewFileConfig(file_);
    fileConfig_ = config.get();
    config_ = std::move(config);
    if (salvaged) {
        CopyEntries(readable, *config_);
        Save();
    }
}

void WxSettingsStore::UseMemoryOnly() {
    persistent_ = false;
    fileConfig_ = nullptr;
    config_ = std::make_unique<wxMemoryConfig>();
}

std::int32_t WxSettingsStore::ReadInt(std::string_view section, std::string_view key,
                                      std::int32_t defaultValue) const {
    StoredValue value = ReadStored(*config_, section, key);
    const auto* number = std::get_if<std::int32_t>(&value);
    return number ? *number : defaultValue;
}

std::string WxSettingsStore::ReadText(std::string_view section, std::string_view key,
                                      std::string_view defaultValue) const {
    StoredValue value = ReadStored(*config_, section, key);
    auto* text = std::get_if<std::string>(&value);
    return text ? std::move(*text) : std::string(defaultValue);
}

void WxSettingsStore::WriteInt(std::string_view section, std::string_view key, std::int32_t value) {
    WriteStored(section, key, EncodeStoredInt(value));
}

void WxSettingsStore::WriteText(std::string_view section, std::string_view key,
                                std::string_view value) {
    WriteStored(section, key, EncodeStoredText(value));
}

void WxSettingsStore::WriteStored(std::string_view section, std::string_view key,
                                  const std::string& stored) {
    std::optional<StoredPath> located = Locate(*config_, section, key);
    if (!located) {
        return;
    }
    {
        wxLogNull quiet;  // a refused registry write is ignored like any other
        config_->Write(located->path, FromAscii(stored));
    }
    Save();
}

void WxSettingsStore::Save() {
    if (!fileConfig_) {
        return;  // the registry keeps each write itself; memory-only keeps nothing
    }
    if (MadeReadOnly(file_)) {
        if (!saveFailureReported_) {
            saveFailureReported_ = true;
            warn_("The settings file " + Quoted(file_) +
                  " is read-only and is left as it is; changes are kept for this session only.");
        }
        return;
    }
    std::error_code error;
    if (fs::path folder = file_.parent_path(); !folder.empty()) {
        fs::create_directories(folder, error);
    }
    bool saved = false;
    if (!error) {
        wxLogNull quiet;  // the failure is reported below, once, and never as a dialog
        saved = fileConfig_->Flush();
    }
    if (saved) {
        saveFailureReported_ = false;
        return;
    }
    if (!saveFailureReported_) {
        saveFailureReported_ = true;
        warn_("The settings could not be saved to " + Quoted(file_) +
              "; changes are kept for this session only.");
    }
}

}  // namespace quorlax
