#include "cli/cli_run.h"
#include "cli/cli_signals.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/line_output.h"
#include "engine/anagram_engine.h"
#include "engine/base/letter_fold.h"
#include "engine/engine_start.h"
#include "engine/words/score_percent.h"
#include "engine/words/subword.h"
#include "engine/words/word_filter.h"
#include "quorlax/recorded_sizes.h"
#include "reports/engine_report.h"

namespace quorlax::cli {

void Tell(std::ostream& err, std::string_view text) {
    err << kProgramPrefix << text << '\n';
}

bool OutputWritten(std::ostream& out, std::ostream& err) {
    // A write that failed while printing left its errno; only the flush
    // has run since, and it writes nothing on a failed stream.
    if (out)
        errno = 0;
    if (out.flush())
        return true;
    const int reason = errno;
    Tell(err, std::string("could not write the output: ") +
                  (reason ? std::strerror(reason) : "the write failed"));
    return false;
}

namespace {

// Wall-clock figures of a run, for --stats.
struct RunStats {
    std::int64_t scanMicros = 0;
    std::int64_t prepareMicros = 0;
    std::int64_t searchMicros = 0;
    std::int64_t maxStepMicros = 0;
    std::int64_t steps = 0;
    bool completed = false;
};

// Steps until the engine has nothing more to do or fails, as the program's
// idle loop does. `betweenSteps` runs after each step, outside its time.
StepResult Drive(AnagramEngine& engine, RunStats& stats,
                 const std::function<void()>& betweenSteps = {}) {
    using Clock = std::chrono::steady_clock;
    for (;;) {
        // A stop signal ends a search as Abort does, keeping what it kept;
        // before the search there is nothing to keep.
        if (StopSignal()) {
            if (engine.stage != Stage::Search)
                return StepResult::Done;
            engine.abortRequested = true;
        }
        // A paused engine waits for the user's Continue; here nobody is
        // watching, so carry straight on.
        engine.paused = false;
        const Stage stage = engine.stage;
        const bool preparing = !engine.indexBuilt;
        const bool lexiconLoaded = engine.LexiconReader().HasImage();
        const auto started = Clock::now();
        const StepResult result = engine.Step();
        const auto micros =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started).count();
        ++stats.steps;
        if (stage == Stage::Word) {
            stats.scanMicros += micros;
        } else if (stage == Stage::Search) {
            (preparing ? stats.prepareMicros : stats.searchMicros) += micros;
        }
        // The longest slice is the figure of interest; loading the lexicon
        // and the Input pass are not slices.
        const bool loadStep = !lexiconLoaded && engine.LexiconReader().HasImage();
        if ((stage == Stage::Word || stage == Stage::Search) && !loadStep) {
            stats.maxStepMicros = std::max<std::int64_t>(stats.maxStepMicros, micros);
        }
        if (betweenSteps)
            betweenSteps();
        if (result == StepResult::Done || result == StepResult::Failed)
            return result;
    }
}

// One JSON object on a line, its keys in the order given. Texts go in through
// AsUtf8, since a JSON string must hold UTF-8 and 8-bit files may not.
void PrintJsonLine(const nlohmann::ordered_json& object, std::ostream& out) {
    out << object.dump(-1, ' ', false) << '\n';
}

// The "subject" that leads each JSON line of a run among several (subjects
// from standard input); none for a single run.
std::string SubjectTag(const CliOptions& options) {
    return options.subjectsFromInput ? AsUtf8(options.subject) : std::string();
}

void PrintStats(const AnagramEngine& engine, const RunStats& stats, const std::string& tag,
                std::ostream& err) {
    PrintJsonLine(Tagged(tag, {{"subwords", engine.subwordTotal},
                               {"found", engine.anagramsFound},
                               {"kept", engine.keptAnagrams.Count()},
                               {"scan_ms", stats.scanMicros / 1000},
                               {"prepare_ms", stats.prepareMicros / 1000},
                               {"search_ms", stats.searchMicros / 1000},
                               {"steps", stats.steps},
                               {"max_step_ms", stats.maxStepMicros / 1000},
                               {"completed", stats.completed}}),
                  err);
}

// The Word stage's commands, in the order given: ratings first, as the
// program's "Superb+Compulsory" rates before it makes compulsory.
bool ApplyWordStageCommands(AnagramEngine& engine, const CliOptions& options, std::ostream& err) {
    for (const auto& request : options.ratings) {
        Subword* subword = engine.StoredSubword(request.word);
        if (!subword) {
            Tell(err, "There is no subword " + request.word + " to rate.");
            return false;
        }
        engine.ReRate(*subword, request.rating);
    }
    for (const auto& word : options.compulsory) {
        Subword* subword = engine.StoredSubword(word);
        if (!subword) {
            Tell(err, "There is no subword " + word + " to make compulsory.");
            return false;
        }
        if (engine.FilteredOut(*subword)) {
            Tell(err, "The word filters leave out " + word + ", so it cannot be made compulsory.");
            return false;
        }
        std::string message;
        Subword* selection[] = {subword};
        if (!engine.CanMakeCompulsory(selection, &message) ||
            !engine.AddCompulsory(*subword, &message)) {
            Tell(err, message);
            return false;
        }
    }
    return true;
}

void PrintSubwords(AnagramEngine& engine, const CliOptions& options, std::ostream& out) {
    engine.SetOrder(options.alphabetical ? 1 : 0);
    const std::string tag = SubjectTag(options);
    const int count = engine.SubwordCount();
    for (int position = 1; position <= count; ++position) {
        const Subword& s = *engine.SubwordAt(position);
        if (options.format == OutputFormat::Json) {
            PrintJsonLine(Tagged(tag, {{"text", AsUtf8(s.text)},
                                       {"display", AsUtf8(DisplayForm(s))},
                                       {"score", int{s.score}},
                                       {"rating", RatingName(s)},
                                       {"rarity", int{s.rarity}},
                                       {"pos", s.partsOfSpeech},
                                       {"attributes", s.attributes},
                                       {"custom", s.Has(subword_state::kFromCustomDictionary)}}),
                          out);
        } else {
            out << int{s.score} << '\t' << RatingName(s) << '\t' << DisplayForm(s) << '\n';
        }
    }
}

// What comes before the text on a line of the text and TSV formats.
std::string AnagramLead(std::int32_t score, OutputFormat format) {
    const std::string percent = std::to_string(ScoreToPercent(score));
    return format == OutputFormat::Tsv ? std::to_string(score) + '\t' + percent + '\t'
                                       : percent + "%\t";
}

void PrintAnagrams(const AnagramEngine& engine, const CliOptions& options, std::ostream& out) {
    const AnagramStore& store = engine.keptAnagrams.Store();
    if (options.format == OutputFormat::Json) {
        const std::string tag = SubjectTag(options);
        store.ForEach([&](const AnagramStore::Entry& e) {
            const Anagram& a = *e.Payload();
            PrintJsonLine(Tagged(tag, {{"score", a.score},
                                       {"percent", ScoreToPercent(a.score)},
                                       {"text", AsUtf8(a.displayText)}}),
                          out);
        });
        return;
    }
    LineBuffer lines(out);
    // The lines come by score, thousands to a score in a dense run: what
    // leads them is written once per score.
    std::optional<std::int32_t> leadScore;
    std::string lead;
    store.ForEach([&](const AnagramStore::Entry& e) {
        const Anagram& a = *e.Payload();
        if (a.score != leadScore) {
            leadScore = a.score;
            lead = AnagramLead(a.score, options.format);
        }
        lines.Text(lead);
        lines.Text(a.displayText);
        lines.EndLine();
    });
}

// What a streamed run kept all the same: the archive's anagrams.
void PrintKeptAsStreamed(const AnagramEngine& engine, StreamPrinter& printer) {
    const AnagramStore& store = engine.keptAnagrams.Store();
    for (const auto* e = store.First(); e; e = AnagramStore::Next(e))
        printer.Found(*e->Payload());
    printer.Flush();
}

// Decodes every lexicon entry in file order, handing each to `use`; 0 when
// the whole image decoded, 1 with the reason on standard error. A damaged
// image still decodes as far as it can.
int DecodeLexicon(AnagramEngine& engine, std::ostream& err,
                  const std::function<void(const std::string&)>& use) {
    std::string message;
    if (!engine.LoadLexicon(message)) {
        Tell(err, message);
        return 1;
    }
    Lexicon& lexicon = engine.LexiconReader();
    std::string entry;
    std::string note;
    while (lexicon.NextLexiconEntry(entry, kNoSkipLimit, note) > 0)
        use(entry);
    if (!note.empty()) {
        Tell(err, note);
        return 1;
    }
    return 0;
}

// The program's version, then what the lexicon in use holds.
int PrintVersion(AnagramEngine& engine, std::ostream& out, std::ostream& err) {
    out << "quorlax-cli " << QUORLAX_VERSION << '\n';
    long long entries = 0;
    const int status = DecodeLexicon(engine, err, [&](const std::string&) { ++entries; });
    if (status == 0 || entries > 0)
        out << "lexicon " << engine.programDirectory << "yak.dat: " << engine.recordedSizes.lexicon
            << " bytes, " << entries << " entries\n";
    return status;
}

int DumpLexicon(AnagramEngine& engine, std::ostream& out, std::ostream& err) {
    return DecodeLexicon(engine, err, [&](const std::string& entry) { out << entry << '\n'; });
}

}  // namespace

namespace {

// The --report file, once the run has printed its result: 0 when written or
// not asked for, 1 with the reason on standard error.
int WriteRequestedReport(AnagramEngine& engine, const CliOptions& options, std::ostream& out,
                         std::ostream& err) {
    if (!options.reportKind)
        return 0;
    // The report may go to standard output itself (/dev/stdout): the result
    // printed so far comes first.
    out.flush();
    if (WriteReport(engine, options.reportFile, *options.reportKind))
        return 0;
    Tell(err, engine.messageText);
    return 1;
}

// The run's changes to the per-subject files, written before the result is
// reported, so that a rating that could not be kept fails the run instead of
// vanishing with the engine.
bool SaveSubjectFiles(AnagramEngine& engine, std::ostream& err) {
    const bool saved = (engine.WeededListClean() || engine.SaveWeeded()) &&
                       (engine.subwordChanges.Clean() || engine.SaveSubwordChanges());
    if (!saved)
        Tell(err, "Could not write " + engine.LastSaveFailure());
    return saved;
}

// One subject's run, from a fresh engine.
int RunSubject(const CliOptions& options, const std::string& programFile, std::ostream& out,
               std::ostream& err) {
    AnagramEngine engine;
    EngineStart start;
    start.programDirectory = options.programDir.value_or("");
    start.programFile = programFile;
    start.dataDirectory = options.dataDir.value_or("");
    start.dictionaryDirectory = options.dictionaryDir.value_or("");
    start.recordedSizes = BuiltRecordedSizes();
    if (options.lexiconSize)
        start.recordedSizes.lexicon = *options.lexiconSize;
    PlaceEngine(engine, start);

    if (options.version || options.dumpLexicon) {
        const int status =
            options.version ? PrintVersion(engine, out, err) : DumpLexicon(engine, out, err);
        return OutputWritten(out, err) ? status : 1;
    }

    // Like the program, a run makes the folders it keeps files in; one that
    // cannot be made is told when a file is written there.
    OpenEngineFolders(engine);
    for (const auto& name : options.dictionaries) {
        auto& entries = engine.dictionaries.entries;
        auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const CustomDictionary& d) { return d.name == name; });
        const auto& leftOut = engine.dictionaries.leftOut;
        if (found == entries.end() &&
            std::find(leftOut.begin(), leftOut.end(), name) != leftOut.end()) {
            Tell(err, "the custom dictionary " + name + ".txt of " + engine.dictionaryDirectory +
                          " is not used: only the first " + std::to_string(kMaxDictionaries) +
                          " dictionaries, by name, are");
            return 2;
        }
        if (found == entries.end()) {
            Tell(err,
                 "there is no custom dictionary " + name + ".txt in " + engine.dictionaryDirectory);
            err << UsageLine() << '\n';
            return 2;
        }
        found->selected = true;
    }
    if (options.listDictionaries) {
        for (const auto& dictionary : engine.dictionaries.entries)
            out << dictionary.name << '\n';
        return 0;
    }

    engine.settings = options.settings;
    engine.neverUse = options.neverUse;
    engine.exhaustive = options.exhaustive;
    engine.saveSubjectFiles = !options.noSave;

    RunStats stats;
    auto finish = [&](int status) {
        if (!OutputWritten(out, err))
            status = 1;
        if (!SaveSubjectFiles(engine, err))
            status = 1;
        for (const auto& notice : engine.notices)
            Tell(err, notice);
        if (const int signal = StopSignal()) {
            Tell(err, std::string("stopped by ") + SignalName(signal) +
                          "; the ratings are saved and what was kept so far printed");
            status = 128 + signal;
        }
        stats.completed = status == 0;
        if (options.stats)
            PrintStats(engine, stats, SubjectTag(options), err);
        return status;
    };

    const std::string subject(TrimSpaces(options.subject));
    if (subject.size() > kSubjectCapacity) {
        const std::string_view kept = CutAtCharacter(subject, kSubjectCapacity);
        Tell(err, "the subject is longer than " + std::to_string(kSubjectCapacity) +
                      " bytes; only its first " + std::to_string(CharacterCount(kept)) +
                      " characters (" + std::to_string(kept.size()) + " bytes) are used");
    }
    std::string message;
    if (!engine.SetSubject(subject, &message)) {
        Tell(err, message);
        return finish(1);
    }

    engine.targetStage = Stage::Word;
    if (Drive(engine, stats) == StepResult::Failed) {
        Tell(err, engine.messageText);
        return finish(1);
    }
    if (StopSignal())
        return finish(1);
    if (!ApplyWordStageCommands(engine, options, err))
        return finish(1);
    if (options.subwordsOnly) {
        PrintSubwords(engine, options, out);
        return finish(WriteRequestedReport(engine, options, out, err));
    }

    StreamPrinter printer(options.format, SubjectTag(options), out);
    if (options.stream)
        engine.streamTo = &printer;
    engine.targetStage = Stage::Search;
    if (Drive(engine, stats, [&printer] { printer.Flush(); }) == StepResult::Failed) {
        Tell(err, engine.messageText);
        return finish(1);
    }
    printer.Flush();
    if (options.stream)
        PrintKeptAsStreamed(engine, printer);
    else
        PrintAnagrams(engine, options, out);
    // Only a search cut short keeps nothing without failing (a time limit:
    // a stop signal says so itself).
    const bool keptNothing =
        engine.keptAnagrams.Count() == 0 && (!options.stream || engine.anagramsFound == 0);
    if (keptNothing && !StopSignal()) {
        Tell(err, engine.statusText.Str() + " The time limit ran out before an anagram was found.");
        return finish(1);
    }
    return finish(WriteRequestedReport(engine, options, out, err));
}

// One line of `in` without its line end (and a carriage return before it);
// false at the end of the input. Longer lines are cut at kLineKept bytes,
// far beyond the subject's own limit, so that no line fills the memory.
constexpr std::size_t kLineKept = 4096;

bool ReadSubjectLine(std::istream& in, std::string& line) {
    line.clear();
    bool any = false;
    for (char c; in.get(c);) {
        any = true;
        if (c == '\n')
            break;
        if (line.size() < kLineKept)
            line += c;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return any;
}

}  // namespace

int RunCli(const CliOptions& options, const std::string& programFile, std::istream& in,
           std::ostream& out, std::ostream& err) {
    if (!options.subjectsFromInput)
        return RunSubject(options, programFile, out, err);
    // Each subject as if it were given alone; the worst status wins, and a
    // bad command line (a missing dictionary) stops at the first.
    int status = 0;
    bool first = true;
    CliOptions one = options;
    while (ReadSubjectLine(in, one.subject)) {
        if (TrimSpaces(one.subject).empty())
            continue;
        if (!first && options.format != OutputFormat::Json)
            out << '\n';
        first = false;
        const int subjectStatus = RunSubject(one, programFile, out, err);
        if (subjectStatus == 2)
            return 2;
        status = std::max(status, subjectStatus);
        // A stop signal ends the batch with the subject it stopped.
        if (StopSignal())
            return subjectStatus;
    }
    if (in.bad()) {
        Tell(err, "could not read the subjects from standard input");
        return 1;
    }
    return status;
}

}  // namespace quorlax::cli
