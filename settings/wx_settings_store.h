// The program's settings store on wxConfig (wxWidgets base library only, no display).
// On Windows it is the registry under Software\Pellomar\Quorlax v9; elsewhere a
// configuration file, by default $XDG_CONFIG_HOME/Quorlax/quorlax.conf. Callers see no
// wx types, so the command-line front end can use it as well as the desktop program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "settings/settings_store.h"

class wxConfigBase;
class wxFileConfig;

namespace quorlax {

// Receives one complete sentence about a settings file that could not be used.
using SettingsWarningSink = std::function<void(const std::string& message)>;

// Writes the message to standard error: never a dialog, even inside the desktop program.
void WarnOnStandardError(const std::string& message);

// The file named by the environment variable QUORLAX_CONFIG_FILE when it is set and not
// empty; otherwise Quorlax/quorlax.conf in $XDG_CONFIG_HOME, or in ~/.config when that
// is unset or not absolute.
std::filesystem::path DefaultSettingsFile();

// Values are kept in the text form of stored_value.h, so the type of each key survives
// a medium that holds only text; section and key names keep the spelling under which
// they were first written and match without regard to case.
//
// Every write is saved at once (no transactions); a write that cannot be saved stays in
// use for this run. A file that cannot be read is never overwritten: the store starts
// empty and keeps changes for this run only. A damaged file is moved aside (to
// <file>.bad) and the store starts on a fresh file with whatever of the damaged one
// still read as settings. Either way a warning goes to the sink and nothing fails. A
// file that is a link is read and written where the link points.
//
// REQUIRES: wxWidgets initialised (wxApp or wxInitializer); one thread only.
class WxSettingsStore final : public SettingsStore {
  public:
    // The program's store: QUORLAX_CONFIG_FILE when set, else the registry on Windows,
    // else DefaultSettingsFile().
    static std::unique_ptr<WxSettingsStore> OpenProgramStore(SettingsWarningSink warn = {});

    // The configuration file `file`; its folder is created when first written.
    explicit WxSettingsStore(const std::filesystem::path& file, SettingsWarningSink warn = {});
    ~WxSettingsStore() override;
    WxSettingsStore(const WxSettingsStore&) = delete;
    WxSettingsStore& operator=(const WxSettingsStore&) = delete;

    std::int32_t ReadInt(std::string_view section, std::string_view key,
                         std::int32_t defaultValue) const override;
    std::string ReadText(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const override;
    void WriteInt(std::string_view section, std::string_view key, std::int32_t value) override;
    void WriteText(std::string_view section, std::string_view key, std::string_view value) override;

    // The configuration file; empty for the registry.
    const std::filesystem::path& file() const { return file_; }
    // False when changes are kept for this run only (the file could not be read, or a
    // damaged one could not be moved aside).
    bool persistent() const { return persistent_; }

  private:
    WxSettingsStore(std::unique_ptr<wxConfigBase> registry, SettingsWarningSink warn);

    void OpenFile();
    void UseMemoryOnly();
    void WriteStored(std::string_view section, std::string_view key, const std::string& stored);
    void Save();

    std::filesystem::path file_;
    SettingsWarningSink warn_;
    std::unique_ptr<wxConfigBase> config_;
    // The file-backed config_, when there is a file to save to.
    wxFileConfig* fileConfig_ = nullptr;
    bool persistent_ = true;
    // Only the first of a run of failed saves is reported.
    bool saveFailureReported_ = false;
};

}  // namespace quorlax
