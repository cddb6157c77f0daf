// What the engine-level fuzz targets share: a per-process scratch program
// folder, a small fixed lexicon, an engine set up to read only that, and the
// step loop with a bound that turns a hang into a finding.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anagram_engine.h"
#include "engine/base/clock.h"

namespace quorlax::fuzz {

// The program folder of this process, with data/ and dictionaries/ inside;
// created on first use and removed at exit. With a trailing separator.
const std::string& ScratchProgramFolder();

// Writes `bytes` to a file of the scratch folder (relative path) and returns
// its full path.
std::string WriteScratchFile(const std::string& relative, std::string_view bytes);

// A few hundred entries of common words, enough for subjects to have
// subwords and anagrams, small enough to scan in microseconds.
const std::vector<std::uint8_t>& SmallLexiconImage();

// An engine on the scratch folder and the small lexicon that never writes
// per-subject files, with settings that read neither archive nor lists.
std::unique_ptr<AnagramEngine> MakeEngine(Clock& clock);

// Writes `bytes` as the per-subject file of `subject` with `suffix` ("_weed",
// "_swchange") in the scratch data folder; returns the subject's key.
std::string WriteSubjectFile(std::string_view subject, std::string_view suffix,
                             std::string_view bytes);

// Steps until Done or Failed; aborts after `limit` steps.
StepResult RunSteps(AnagramEngine& engine, int limit);

// Sets `subject` and runs the Input pass and the subword scan, which must
// finish without failing.
void RunToWordStage(AnagramEngine& engine, std::string_view subject);

// Steps until Done or Failed as a user would: once the clock has passed
// `abortAtMs`, Abort Search is pressed, after which the search must end
// within `limitAfterAbort` steps. A time limit alone does not bound a run:
// it only raises the pressure, and pressure waits for the first words.
StepResult RunStepsWithAbort(AnagramEngine& engine, ManualClock& clock, std::int64_t abortAtMs,
                             int limitAfterAbort);

// Checks what must hold after any run: the rating counters agree with the
// stored scores, both stores hold the same subwords, and every kept anagram
// and weeded entry uses exactly the subject's letters.
void CheckEngineInvariants(const AnagramEngine& engine);

}  // namespace quorlax::fuzz
