#include "fuzz_engine.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/anagrams/anagram_check.h"
#include "engine/engine_start.h"
#include "engine/lexicon/lexicon_writer.h"
#include "engine/words/scoring.h"
#include "fuzz_check.h"

namespace quorlax::fuzz {
namespace {

namespace fs = std::filesystem;

// Sorted, so that the scan's skip limit has shared prefixes to work on.
constexpr const char* kWords[] = {
    "A1#I",         "ACE4#N",    "ACT3#VN",   "ACTION3#N", "ACTOR4#N",  "AD5#N",     "AID4#VN",
    "AIL6#b",       "AIR3#NV",   "AL5D#N",    "ALE5#N",    "ALL1#Av",   "AN1#I",     "AND1#C",
    "ANT5#N",       "ARC6#N",    "ARE2#b",    "ART3#N",    "AS1#CP",    "ASH5#N",    "AT1#P",
    "ATE4#Z",       "AWE6#N",    "CAN2#NV",   "CANE5#N",   "CAST4#VN",  "CAT3#N",    "CLAN5#N",
    "CLEAN3#AV",    "CLINT7D#N", "COAST4#NV", "COD6#N",    "COLD2#AN",  "COT6#N",    "DEAN5#N",
    "DEN5#N",       "DO1#V",     "DOE6#N",    "DOT5#NV",   "DOWN2#vAP", "DRAW3#VN",  "EAST2#NAv",
    "EASTWOOD8D#N", "EAT2#V",    "HAS1#T",    "HAT3#N",    "HE1#r",     "HEART3#N",  "HEAT3#NV",
    "HELLO3#!",     "HER1#r",    "HI2C#!",    "HIS1#r",    "HOLE4K#N",  "I1E#r",     "ICE3#NV",
    "IN1#P",        "INTO1#P",   "IS1#e",     "IT1#r",     "LACE5#NV",  "LAD5#N",    "LAND2#NV",
    "LAST2#AVv",    "LATE2#Av",  "LEAD2#VN",  "LEAN4#AV",  "LEST6#C",   "LET2#V",    "LID5#N",
    "LION4#N",      "LOAD3#NV",  "LOT2#N",    "LOW2#A",    "NEW1#A",    "NEWT6#N",   "NO1#!",
    "NOD5#VN",      "NOT1#v",    "NOW1#v",    "OAT6#N",    "ODE6#N",    "OF1#P",     "OLD1#A",
    "ON1#P",        "ONE1#N",    "OWL5#N",    "OWN2#VA",   "RAT5#N",    "SAD3#A",    "SAT3#Z",
    "SCOWL6#NV",    "SEA2#N",    "SEW5#V",    "SO1#v",     "SOLD3#Z",   "STONE3#NV", "TAN5#NA",
    "TEA3#N",       "TEN2#N",    "THE1#D",    "TO1#P",     "TOAD5#N",   "TOLD3#Z",   "TON4#N",
    "TOWN2#N",      "WAND5#N",   "WAS1#Z",    "WE1#r",     "WEST2#NAv", "WET3#A",    "WHO1#r",
    "WIN2#V",       "WIND2#N",   "WIT5#N",    "WO'T9#V",   "WOOD3#N",   "WORD2#N",
};

void RemoveScratch();

fs::path& ScratchPath() {
    static fs::path path;
    return path;
}

void RemoveScratch() {
    std::error_code ignored;
    fs::remove_all(ScratchPath(), ignored);
}

}  // namespace

const std::string& ScratchProgramFolder() {
    static const std::string folder = [] {
        std::error_code ec;
        ScratchPath() =
            fs::temp_directory_path(ec) / ("quorlax-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(ScratchPath() / "data", ec);
        fs::create_directories(ScratchPath() / "dictionaries", ec);
        std::atexit(RemoveScratch);
        return ScratchPath().string() + "/";
    }();
    return folder;
}

std::string WriteScratchFile(const std::string& relative, std::string_view bytes) {
    const std::string path = ScratchProgramFolder() + relative;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(file != nullptr);
    FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
    std::fclose(file);
    return path;
}

std::string WriteSubjectFile(std::string_view subject, std::string_view suffix,
                             std::string_view bytes) {
    std::string key = AnagramEngine::SubjectKey(subject);
    WriteScratchFile("data/" + key + std::string(suffix), bytes);
    return key;
}

const std::vector<std::uint8_t>& SmallLexiconImage() {
    static const std::vector<std::uint8_t> image = [] {
        LexiconWriter writer;
        for (const char* entry : kWords)
            FUZZ_CHECK(writer.Add(entry));
        return writer.Finish();
    }();
    return image;
}

std::unique_ptr<AnagramEngine> MakeEngine(Clock& clock) {
    auto engine = std::make_unique<AnagramEngine>(clock);
    EngineStart start;
    start.programDirectory = ScratchProgramFolder();
    StartEngine(*engine, start);
    engine->UseLexiconImage(SmallLexiconImage());
    engine->saveSubjectFiles = false;
    engine->settings.includeArchive = false;
    engine->settings.includeWeeded = false;
    engine->settings.useSubwordChanges = false;
    return engine;
}

StepResult RunSteps(AnagramEngine& engine, int limit) {
    for (int steps = 0; steps < limit; ++steps) {
        engine.paused = false;
        const StepResult result = engine.Step();
        if (result == StepResult::Done || result == StepResult::Failed)
            return result;
    }
    std::fprintf(stderr, "engine still busy after %d steps (stage %d)\n", limit,
                 static_cast<int>(engine.stage));
    std::abort();
}

void RunToWordStage(AnagramEngine& engine, std::string_view subject) {
    FUZZ_CHECK(engine.SetSubject(subject));
    engine.targetStage = Stage::Word;
    FUZZ_CHECK(RunSteps(engine, 100000) == StepResult::Done);
}

StepResult RunStepsWithAbort(AnagramEngine& engine, ManualClock& clock, std::int64_t abortAtMs,
                             int limitAfterAbort) {
    int stepsAfterAbort = 0;
    for (;;) {
        engine.paused = false;
        const StepResult result = engine.Step();
        if (result == StepResult::Done || result == StepResult::Failed)
            return result;
        if (!engine.abortRequested && engine.stage == Stage::Search) {
            if (clock.NowMs() >= abortAtMs)
                engine.abortRequested = true;
        }
        if (engine.abortRequested && ++stepsAfterAbort > limitAfterAbort) {
            std::fprintf(stderr, "search still running %d steps after Abort (threshold %d)\n",
                         limitAfterAbort, engine.scoreThreshold);
            std::abort();
        }
    }
}

void CheckEngineInvariants(const AnagramEngine& engine) {
    FUZZ_CHECK(engine.ByRating().Count() == engine.Alphabetical().Count());
    FUZZ_CHECK(engine.ByRating().CheckInvariants());
    FUZZ_CHECK(engine.Alphabetical().CheckInvariants());
    std::array<std::int32_t, kRatingCount> counts{};
    for (auto* entry = engine.ByRating().First(); entry; entry = SubwordStore::Next(entry)) {
        const Subword& subword = *entry->Payload();
        FUZZ_CHECK(!subword.text.empty());
        if (!subword.Has(subword_state::kExcluded))
            ++counts[RatingIndex(RatingOf(subword.score))];
    }
    FUZZ_CHECK(counts == engine.CategoryCounts);

    std::set<std::string> texts;
    for (const auto& entry : engine.weededList.Entries()) {
        FUZZ_CHECK(entry.text.size() <= kMaxWeededText);
        FUZZ_CHECK(AnagramCheck(entry.text, engine.subjectCounts));
        FUZZ_CHECK(texts.insert(entry.text).second);
    }
    for (int position = 1; position <= engine.keptAnagrams.Count(); ++position) {
        const Anagram* anagram = engine.keptAnagrams.At(position);
        FUZZ_CHECK(anagram != nullptr);
        FUZZ_CHECK(AnagramCheck(anagram->displayText, engine.subjectCounts));
    }
}

}  // namespace quorlax::fuzz
