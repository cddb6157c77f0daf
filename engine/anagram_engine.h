// The anagram engine: everything that belongs to the run of one subject, and
// Step, the one operation that advances it. Front ends (the desktop program,
// quorlax-cli, tests) own exactly one engine and drive it from one thread.
// Standard library only; no user-interface code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anagrams/hash_key_table.h"
#include "engine/anagrams/kept_anagrams.h"
#include "engine/anagrams/weeded_list.h"
#include "engine/base/bounded_text.h"
#include "engine/base/clock.h"
#include "engine/base/letter_counts.h"
#include "engine/base/run_settings.h"
#include "engine/base/stage.h"
#include "engine/files/subword_change_list.h"
#include "engine/lexicon/added_word.h"
#include "engine/lexicon/custom_dictionary.h"
#include "engine/lexicon/lexicon.h"
#include "engine/search/anagram_search.h"
#include "engine/search/letter_index.h"
#include "engine/search/search_control.h"
#include "engine/search/search_panel.h"
#include "engine/store/ordered_store.h"
#include "engine/words/filtered_list.h"
#include "engine/words/scoring.h"
#include "engine/words/subword.h"
#include "engine/words/word_filter.h"

namespace quorlax {

inline constexpr std::size_t kMessageCapacity = 263;
inline constexpr std::size_t kStatusCapacity = 259;
inline constexpr std::size_t kSubjectCapacity = 255;
inline constexpr std::size_t kSubjectKeyCapacity = 255;
inline constexpr int kMaxCompulsory = 25;
inline constexpr std::int64_t kDefaultTimeSliceMs = 20;

// Entries handled between two readings of the clock during the scan.
inline constexpr int kScanBatch = 50;
// Longest word the scan copies out of an entry; longer entries are rejected.
inline constexpr std::size_t kMaxScanWordLength = 105;

// The exact sizes the data files must have. The defaults are those of the
// data that ships with the program; front ends set the sizes of the files
// they were built with.
struct RecordedSizes {
    std::size_t lexicon = kLexiconSize;
    std::size_t bigArchive = 352168;
    std::size_t smallArchive = 334756;
};

// A settings block with every flag and count 0: what the previous Input pass
// looks like before the first one, so that the first always rescans.
RunSettings ClearedRunSettings();

// The subject, settings and dictionary selection as the latest Input pass saw
// them; the next pass compares against it to decide how much to redo.
struct InputSnapshot {
    RunSettings settings = ClearedRunSettings();
    std::string subject;
    LetterCounts subjectCounts;
    std::int64_t dictionarySignature = 0;
};

// What one Input pass found it must redo; kept for front ends and tests.
enum class InputDecision { Rescan, Research, Trim };

using SubwordStore = OrderedStore<Subword>;

// The engine. Its public data members are the state the user interface reads
// between steps (and, where noted, writes); its private members are the
// bookkeeping of the scan and the search. Single-threaded: every member is
// used from the thread that calls Step.
//
// Ownership: the by-rating store owns every Subword; the alphabetical index,
// the filtered list and the compulsory list only refer to them, and are
// emptied whenever the stores are.
class AnagramEngine {
  public:
    // Reads time from a steady clock of its own.
    AnagramEngine();
    // Reads time from `clock`, which must outlive the engine (tests pass a
    // ManualClock to fix slice boundaries).
    explicit AnagramEngine(Clock& clock);
    ~AnagramEngine();
    AnagramEngine(const AnagramEngine&) = delete;
    AnagramEngine& operator=(const AnagramEngine&) = delete;

    // ---- Stage control -------------------------------------------------
    Stage stage = Stage::Input;
    Stage targetStage = Stage::Input;  // written by the user interface
    BoundedText<kMessageCapacity> messageText;
    BoundedText<kStatusCapacity> statusText;
    // Problems that did not stop the run (a dictionary that could not be
    // read): the front end shows each once and clears the list.
    std::vector<std::string> notices;
    bool paused = false;  // written by the user interface (Pause / Continue)
    std::int64_t timeSlice = kDefaultTimeSliceMs;

    // ---- Subject -------------------------------------------------------
    BoundedText<kSubjectCapacity> subject;  // as typed, UTF-8
    // The subject with its accented letters folded to their base letters, as
    // the scan's letter runs compare it; set by the Input pass.
    std::string foldedSubject;
    LetterCounts subjectCounts;
    int distinctLetters = 0;  // letters with a count above compulsoryCounts

    // ---- Run settings (written by the Input stage before each pass) -----
    RunSettings settings;

    // The words never to use, as typed (written by the user interface before
    // each pass, like the settings): a word filter with those of RunSettings.
    std::vector<std::string> neverUse;

    // ---- Custom dictionaries (selection written by the user interface) --
    DictionaryList dictionaries;

    // ---- Subwords --------------------------------------------------------
    // 0 by rating, 1 alphabetical; change it through SetOrder.
    int order = 0;
    std::array<std::int32_t, kRatingCount> CategoryCounts{};
    // Subwords stored by the scan; after a change of compulsory words, the
    // number that still fit.
    std::int32_t subwordTotal = 0;
    std::int32_t wordProgress = 0;  // 0..100
    // The subword inserted during the latest scan slice that orders first in
    // each store, or null. The Word stage list clears the by-rating one once
    // it has redrawn for it.
    Subword* earliestByRating = nullptr;
    Subword* earliestAlphabetical = nullptr;

    // ---- Compulsory words ----------------------------------------------
    // At most kMaxCompulsory, in the order they were made compulsory. The
    // user interface appends and removes, then calls RecomputeCompulsory.
    std::vector<Subword*> compulsoryWords;
    std::array<std::int32_t, 26> compulsoryCounts{};  // letters of all compulsory words
    LetterCounts compulsoryLetters;                   // the same as bytes
    std::int32_t compulsoryScoreSum = 0;
    bool compulsoryChanged = false;  // since the search was last prepared

    // ---- Per-subject lists ---------------------------------------------
    SubwordChangeList subwordChanges;
    // The anagrams the user weeded for this subject. The weeded list window
    // and the Prepare and Edit dialogs change it between steps.
    WeededList weededList;
    // When off, lists that must be saved are released unsaved instead: the
    // command line's --no-save.
    bool saveSubjectFiles = true;

    // ---- Search state read by the Input pass and the user interface ------
    // Fixed for the life of the engine; hashes anagram and weeded texts.
    const HashKeyTable hashKeyTable;
    // The best anagrams so far, bounded by keepCount; owns them.
    KeptAnagrams keptAnagrams{hashKeyTable, &weededList};
    bool rescanDone = false;
    bool orderDone = false;
    bool indexBuilt = false;
    bool archiveDone = false;
    bool abortRequested = false;  // written by the user interface (Abort)
    // The search panel's last update found the kept list full and the
    // threshold below its worst score.
    bool thresholdBelowWorst = false;
    std::int32_t scoreThreshold = 0;
    // Anagrams stored since the results were last reset.
    std::int64_t anagramsFound = 0;
    // Keep every anagram whatever its score (the command line's --exhaustive):
    // the search then runs without threshold, pressure or loosening.
    bool exhaustive = false;
    // Drop branches that no completion can take under the threshold. It
    // changes only how many steps the walk takes; off, to show just that.
    bool completionBound = true;
    // An exhaustive search may hand every anagram here as it is found
    // instead of keeping it (the command line's --stream): memory then
    // stays the same however many there are.
    AnagramSink* streamTo = nullptr;

    // ---- Folders, each with a trailing separator -------------------------
    std::string programDirectory;
    std::string dataDirectory;
    std::string dictionaryDirectory;
    RecordedSizes recordedSizes;

    // Sets programDirectory from the folder of the program file (its parent
    // when that folder is called debug or release, in any case), or the
    // installed data folder beside it (engine/files/program_folders.h), and
    // the two folders of the user's files.
    void SetFoldersFromProgramFile(const std::string& programFile);
    // Sets programDirectory to `folder`, and the data and dictionaries
    // folders inside it, or inside the per-user data folder when `folder` is
    // an installed or unwritable one.
    void SetProgramDirectory(const std::string& folder);

    // ---- Operations --------------------------------------------------------

    // Accepts a new subject text, or refuses it with one of five messages in
    // *message (when given) and leaves `subject` as it was. A text different
    // from the current subject sends the engine back to the Input stage.
    bool SetSubject(std::string_view text, std::string* message = nullptr);

    // Sets `stage` and clears `paused`.
    void SetStage(Stage newStage);

    // One bounded piece of work towards targetStage.
    StepResult Step();

    // After an aborted search: the walk starts again from its beginning and
    // the kept anagrams stay (the walk finds them again and drops the
    // copies); statusText says so. False when no aborted search is there.
    bool RestartAbortedSearch();

    // The subword at a 1-based position of the current order, or null.
    Subword* SubwordAt(int position) const;
    // Rows of the subword list: the filtered list's length while compulsory
    // words or word filters leave subwords out, else the number of stored
    // subwords.
    int SubwordCount() const;
    // 0-based position of the first subword equal to (exact) or beginning
    // with (prefix, alphabetical order only) the text, after trimming spaces
    // and folding to capitals; -1 when there is none.
    int FindSubword(std::string_view text, bool exact) const;
    // The stored subword equal to the text, trimmed and folded alike,
    // whether or not the compulsory words leave it in the list; null when
    // there is none.
    Subword* StoredSubword(std::string_view text) const;
    void SetOrder(int newOrder);

    // The Word stage's re-rating of one subword.
    void ReRate(Subword& subword, Rating rating);
    // After the compulsory list or the word filters changed: refilters and
    // recounts the subwords.
    void RecomputeCompulsory();
    // Whether the word filters of the run leave `subword` out.
    bool FilteredOut(const Subword& subword) const { return !wordFilter_.Keeps(subword); }
    // Whether `words` (as typed) may become words never to use: false with
    // the reason in *message (when given) when one of them is compulsory.
    bool CanNeverUse(std::span<const std::string> words, std::string* message = nullptr) const;
    // Takes the word filters of `settings` and `neverUse` at once, outside an
    // Input pass, and refilters.
    void ApplyWordFilters();
    // Adds the texts of `selection` to neverUse and refilters at once.
    void NeverUse(std::span<Subword* const> selection);
    // The Word stage's check before making `selection` (in row order)
    // compulsory together; false with the reason in *message (when given).
    bool CanMakeCompulsory(std::span<Subword* const> selection,
                           std::string* message = nullptr) const;
    // Appends one subword to the compulsory list and recomputes; false with
    // the limit message when the list is full.
    bool AddCompulsory(Subword& subword, std::string* message = nullptr);
    // Removes the compulsory word at a 0-based position and recomputes.
    void ReleaseCompulsory(int position);
    void ReleaseAllCompulsory();
    // The Word stage's added word (the term of `result` in capitals): the
    // stored subword of that text takes the new codes and becomes Superb and
    // user-rated, or, when it is a subword, a new one is stored. Returns it,
    // or null when the term has no place in the run. RecomputeCompulsory then
    // recounts.
    Subword* AddUserWord(const AddWordResult& result);

    // The lexicon and every selected dictionary have been read.
    bool ScanComplete() const;
    const SubwordStore& ByRating() const { return byRating_; }
    const SubwordStore& Alphabetical() const { return alphabetical_; }
    const InputSnapshot& Snapshot() const { return snapshot_; }
    // What the latest successful Input pass decided.
    InputDecision LastInputDecision() const { return lastInputDecision_; }
    const std::string& CurrentSubjectKey() const { return subjectKey_; }

    // Lexicon access for tools and tests: loads from programDirectory with the
    // recorded size, or takes an image as is.
    bool LoadLexicon(std::string& message);
    void UseLexiconImage(std::vector<std::uint8_t> image);
    Lexicon& LexiconReader() { return lexicon_; }

    // ---- Per-subject files (engine/subject_files.cpp) --------------------
    // A file that is a link, a FIFO, a device or a folder is refused, read as
    // missing and never written; the Load operations then leave the reason
    // in messageText.
    // The subject's word-set key with apostrophes dropped, at most 255
    // characters; it names the subject's files.
    static std::string SubjectKey(std::string_view subjectText);
    bool LoadWeeded();
    bool SaveWeeded();
    bool LoadSubwordChanges(const std::string* key = nullptr);
    // Brings the current subject's change file in beneath the unsaved
    // entries (when "use subword changes" is switched back on); false with
    // the reason in messageText when the file is there but refused.
    bool RefreshSubwordChanges();
    bool SaveSubwordChanges();
    // The path and the reason of the last failed SaveWeeded or
    // SaveSubwordChanges ("PATH: reason"), for the command line.
    const std::string& LastSaveFailure() const { return lastSaveFailure_; }
    bool ApplySubwordChanges();
    bool WeededListClean() const;
    bool SubwordChangesClean() const { return subwordChanges.Clean(); }
    // The Weed stage calls this after changing weededList.
    void MarkWeededChanged() { weededList.MarkChanged(); }
    void ReleaseWeeded();
    void ClearWeededAnagramLinks();
    // Whether an edited text still uses exactly the subject's letters; the
    // reason for the edit dialogs when it does not.
    bool AnagramCheck(std::string_view text, std::string* reason = nullptr) const;
    // Creates the data and dictionaries folders when they are missing, as on
    // a first run on a fresh machine; false with the reason in messageText.
    bool CreateMissingFolders();
    // The archive file whose image is held ("" when none).
    const std::string& ArchiveImageName() const { return archiveName_; }

    // ---- Search stage (engine/search_step.cpp) ---------------------------
    // The letter order and index (letter_index.h), the walk (anagram_search.h),
    // the control (search_control.h) and the panel texts (search_panel.h).
    // Success, or false with the reason in `message` and the stage the user
    // must go back to in `returnStage`.
    bool ComputeLetterOrder(std::string& message, Stage& returnStage);
    // One slice of the search preparation; false with a failure message.
    bool BuildIndexSlice(std::string& message);
    void DiscardIndex();
    void StartSearch();
    // One slice of the walk; out of memory while recording an anagram.
    SliceOutcome SearchSlice();
    void ResetSearchResults();
    StepResult SearchStep();
    // First start of the search once the preparation has finished.
    void FirstSearchStart();
    // A search over again, its earlier results dropped.
    void BeginNewSearch();
    StepResult ArchiveStep();
    void RefreshKeptTexts();
    void RefreshIndexScores();

    // The control's values (fractionDone, bestFraction, currentPressure...)
    // and the ten panel texts, read by the user interface between steps.
    SearchControl control;
    SearchPanel panel;

    const LetterIndex& Index() const { return index_; }
    const AnagramSearch& Search() const { return search_; }
    // The best score stored since the last clearing: the anagram list reads
    // it after a step to tell whether it must redraw, then clears it.
    std::int32_t BestScoreSeen() const { return search_.bestScoreSeen; }
    void ClearBestScoreSeen() { search_.bestScoreSeen = INT32_MAX; }
    // The kept list as the panel counts it.
    KeptFigures KeptNow() const;

  private:
    StepResult InputPass();
    StepResult WordPass();
    StepResult SearchPass();
    bool NeedsRescan() const;
    bool NeedsResearch() const;
    // Anagrams go to streamTo, not to the kept list.
    bool Streaming() const;
    // Whether the search may offer two anagrams of one word set.
    bool DuplicatesPossible() const;
    // A time limit is in force (an exhaustive run has none).
    bool TimeLimitOn() const;
    // The pressure the settings ask for (none in an exhaustive run).
    std::int32_t SettingPressure() const;
    // The subject's letters less those the compulsory words take.
    int LettersToPlace() const;
    bool WordLimitTightened() const;
    bool SwitchSubjectFiles(std::string& failure);
    void ClearSubwords();
    void ClearScanState();
    void TrimKeptAnagrams();
    void UpdateWordProgress();
    void RebuildFilteredList();

    // The subword scan (engine/scan_step.cpp).
    // One entry split into its parts, or a dropped-H variant of the last one.
    struct ScanEntry {
        std::string word;  // capitals, with spaces, apostrophes and hyphens
        int rarity = 5;
        std::string attributeCodes;
        std::string posCodes;
        bool droppedH = false;
    };
    StepResult ScanSlice();
    bool InputExhausted() const;
    // Reads the next entry; false when it is invalid or nothing was produced.
    bool NextScanEntry(ScanEntry& entry);
    bool SplitEntry(std::string_view entryText, ScanEntry& entry);
    enum class ScanOutcome { Stored, Merged, Dropped, OutOfMemory, TextAllocation, StoreRefused };
    ScanOutcome StoreEntry(ScanEntry& entry);
    void NoteEarliest(Subword* subword);
    // Files a new subword in both stores and, while the list is filtered,
    // decides once whether it is listed; null when a store refuses it.
    Subword* FileSubword(std::unique_ptr<Subword> subword);
    // Whether the word filters and the compulsory words' letters leave
    // `subword` in the list.
    bool Listed(const Subword& subword) const;
    // A merge added codes to a listed subword: the filters may now leave it out.
    void UnlistIfFilteredOut(Subword& subword);
    // An archived anagram's text holds a word the word filters leave out.
    bool ArchiveTextFilteredOut(std::string_view text) const;
    // Moves a listed subword's place in CategoryCounts from its score's
    // rating to `rating`.
    void RecountRating(const Subword& subword, Rating rating);
    FilteredList::Order StoreOrder() const;

    SteadyClock steadyClock_;
    Clock* clock_;

    InputSnapshot snapshot_;
    InputDecision lastInputDecision_ = InputDecision::Rescan;
    std::int64_t dictionaryBytes_ = 0;  // total size of the selected dictionaries
    std::string subjectKey_;            // key of the subject whose files are open
    // The key a change of subject failed to save the old lists for; asking
    // again for the same subject goes ahead without them.
    std::string failedSaveKey_;
    // The kept list was told whether to check duplicates for this search.
    bool duplicatesDecided_ = false;
    std::string lastSaveFailure_;
    bool readRefused_ = false;  // the last Load met a file it must not read
    // Whether the current subject's files were read (or found refused) with
    // their option on; switching an option back on reads the file again.
    bool weededRead_ = false;
    bool changesRead_ = false;
    bool ReadRefused() const { return readRefused_; }
    std::string sweptDataFolder_;  // the data folder whose stale temporaries are gone
    bool NoteRefusedRead(const std::string& path, const std::string& refusal);
    bool NoteFailedSave(const char* format, const std::string& path, const std::string& reason);
    void SweepDataFolderOnce();
    // A notice (once) when a FolderLock went on without its lock since the
    // count was `givenUpBefore`; `what` says what was done without it.
    void NoteLockGivenUp(int givenUpBefore, const char* what);
    bool SaveWeededBesideFile(const std::string& path, std::string& reason);

    Lexicon lexicon_;
    DictionaryReader dictionaryReader_;
    int skipLimit_ = kNoSkipLimit;
    bool variantPending_ = false;
    ScanEntry pending_;
    std::string entryText_;   // reused between entries
    std::string readerNote_;  // problems the readers report without stopping

    SubwordStore byRating_;
    SubwordStore alphabetical_;
    FilteredList filteredList_;
    // The run's word filters, from the settings of the latest Input pass.
    WordFilter wordFilter_;
    // The subword list shows the filtered list.
    bool Filtering() const { return !compulsoryWords.empty() || wordFilter_.Active(); }

    // The archive image, read whole and still scrambled, and the name of the
    // file it came from (engine/archive_step.cpp).
    std::string archiveImage_;
    std::string archiveName_;

    // The search (engine/search_step.cpp).
    LetterIndex index_;
    AnagramSearch search_;
};

// Store orders: ScanScoreCategory of the scan score, then text; and text
// alone. Text comparisons are by bytes.
int CompareByRating(const Subword* a, const Subword* b);
int CompareAlphabetical(const Subword* a, const Subword* b);

// The subject as the shuffle rule compares it: capitals, every run of other
// characters one space, no outer spaces.
std::string NormalisedSubject(std::string_view text);

// The folder that holds the program's data for a program file: its folder,
// or that folder's parent when the folder is named debug or release (in any
// case). With a trailing separator.
std::string ProgramFolderOf(const std::string& programFile);

}  // namespace quorlax
