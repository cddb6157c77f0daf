// Helpers for tests that drive a whole AnagramEngine: small in-memory
// lexicons, a scratch program folder, and the Step loop the front ends use.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/anagram_engine.h"
#include "engine/lexicon/lexicon_writer.h"

namespace quorlax::testing {

// The bytes of the file at `path`; empty when it cannot be read.
inline std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::uint8_t> MakeLexicon(const std::vector<std::string>& entries) {
    LexiconWriter writer;
    for (const auto& entry : entries) {
        std::string error;
        EXPECT_TRUE(writer.Add(entry, &error)) << entry << ": " << error;
    }
    return writer.Finish();
}

// A program folder of its own under the system's temporary folder, removed
// again with the object.
class ScratchFolder {
  public:
    ScratchFolder() {
        static std::atomic<int> serial{0};
        path_ = std::filesystem::temp_directory_path() /
                ("quorlax_engine_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(path_ / "dictionaries");
        std::filesystem::create_directories(path_ / "data");
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string Path() const { return path_.string() + "/"; }

    std::string Write(const std::string& relative, const std::string& bytes) const {
        auto file = path_ / relative;
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }
    std::string Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
        return Write(relative, std::string(bytes.begin(), bytes.end()));
    }

  private:
    std::filesystem::path path_;
};

// Steps until the engine says it is done or failed, as a front end would.
inline StepResult RunSteps(AnagramEngine& engine, int* steps = nullptr, int limit = 1'000'000) {
    int count = 0;
    StepResult result;
    do {
        result = engine.Step();
        ++count;
    } while (result != StepResult::Done && result != StepResult::Failed && count < limit);
    if (steps)
        *steps = count;
    EXPECT_LT(count, limit) << "engine never finished";
    return result;
}

// Settings with every scoring influence that the tests do not ask for off.
inline RunSettings PlainSettings() {
    RunSettings settings;
    settings.shuffle = false;
    settings.droppedH = false;
    settings.interjections = false;
    settings.emphasisMix = false;
    settings.emphasisNeutral = true;
    settings.includeWeeded = false;
    settings.useSubwordChanges = false;
    settings.includeArchive = false;
    return settings;
}

// An engine on `folder` with both per-subject files in use, plain settings
// and the lexicon of `entries`.
inline std::unique_ptr<AnagramEngine> SubjectFilesEngine(const ScratchFolder& folder,
                                                         const std::vector<std::string>& entries) {
    auto engine = std::make_unique<AnagramEngine>();
    engine->SetProgramDirectory(folder.Path());
    engine->settings = PlainSettings();
    engine->settings.includeWeeded = true;
    engine->settings.useSubwordChanges = true;
    engine->UseLexiconImage(MakeLexicon(entries));
    return engine;
}

// Texts of every stored subword in by-rating order.
inline std::vector<std::string> StoredTexts(const AnagramEngine& engine) {
    std::vector<std::string> texts;
    for (auto* entry = engine.ByRating().First(); entry; entry = SubwordStore::Next(entry)) {
        texts.push_back(entry->Payload()->text);
    }
    return texts;
}

inline Subword* Stored(const AnagramEngine& engine, const std::string& text) {
    return engine.StoredSubword(text);
}

}  // namespace quorlax::testing
