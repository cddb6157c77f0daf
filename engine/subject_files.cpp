// The per-subject files: the key that names them, and the weeded list and
// subword-change list read from and written to them. Every write replaces the
// file whole (engine/files/atomic_file.h), so a failed save never costs the user
// the file saved before.
#include "engine/anagram_engine.h"
#include "engine/anagrams/anagram_check.h"
#include "engine/anagrams/word_set_key.h"

#include <algorithm>
#include <unordered_set>
#include "engine/files/atomic_file.h"
#include "engine/files/file_checks.h"

namespace quorlax {

namespace {

constexpr char kSaveChangesFailure[] = "Couldn't open file %s for saving subword change list.";
constexpr char kSaveWeededFailure[] = "Couldn't open file %s for saving weed list.";
constexpr char kTextAllocationFailure[] = "Memory allocation failure.";

std::string WithPath(std::string_view format, const std::string& path) {
    std::string text(format);
    text.replace(text.find("%s"), 2, path);
    return text;
}

}  // namespace

std::string AnagramEngine::SubjectKey(std::string_view subjectText) {
    std::string key = WordSetKey(subjectText, false);
    if (key.size() > kSubjectKeyCapacity)
        key.resize(kSubjectKeyCapacity);
    return key;
}

bool AnagramEngine::CreateMissingFolders() {
    std::string reason;
    if (!EnsureFolder(dataDirectory, &reason) || !EnsureFolder(dictionaryDirectory, &reason)) {
        messageText = reason;
        return false;
    }
    return true;
}

// A refused file is a fault the user must hear of: it is read as missing, and
// the reason left in messageText.
bool AnagramEngine::NoteRefusedRead(const std::string& path, const std::string& refusal) {
    readRefused_ = !refusal.empty();
    if (readRefused_)
        messageText = "Couldn't read file " + path + ": " + refusal + ".";
    return false;
}

bool AnagramEngine::LoadWeeded() {
    if (subjectKey_.empty())
        return false;
    const std::string path = WeedFilePath(dataDirectory, subjectKey_);
    std::string refusal;
    readRefused_ = false;
    SweepDataFolderOnce();
    // With saving off nothing is written into the data folder, not even the
    // aside file.
    const auto damaged =
        saveSubjectFiles ? WeededList::DamagedLines::KeepAside : WeededList::DamagedLines::Hold;
    if (!weededList.Load(path, subject.View(), &refusal, damaged))
        return NoteRefusedRead(path, refusal);
    if (!weededList.AsideFailure().empty()) {
        notices.push_back("The lines of " + path +
                          " that are not anagrams of the subject could not be kept aside (" +
                          weededList.AsideFailure() + "); they stay in the weed file.");
    }
    return true;
}

bool AnagramEngine::NoteFailedSave(const char* format, const std::string& path,
                                   const std::string& reason) {
    messageText = WithPath(format, path);
    lastSaveFailure_ = path + ": " + reason;
    return false;
}

// With saving switched off (--no-save) nothing is written and the list keeps
// its unsaved state.
bool AnagramEngine::SaveWeeded() {
    if (!saveSubjectFiles || subjectKey_.empty())
        return true;
    const std::string path = WeedFilePath(dataDirectory, subjectKey_);
    std::string reason;
    const bool folder = weededList.Empty() || EnsureFolder(dataDirectory, &reason);
    const int givenUp = FolderLock::GivenUpCount();
    const bool saved = folder && (weededRead_ ? weededList.Save(path, &reason)
                                              : SaveWeededBesideFile(path, reason));
    NoteLockGivenUp(givenUp, "saved");
    return saved || NoteFailedSave(kSaveWeededFailure, path, reason);
}

// With "include your weeded anagrams" off the file was never read into the
// list, so the list is not the whole of it: the file's entries stay, first,
// and the list's follow. An entry erased while the option was off may thus
// come back from the file; none is ever lost.
bool AnagramEngine::SaveWeededBesideFile(const std::string& path, std::string& reason) {
    const FolderLock lock(dataDirectory);
    WeededList onFile;
    std::string refusal;
    if (!onFile.Load(path, subject.View(), &refusal) && !refusal.empty()) {
        reason = "cannot read " + path + ": " + refusal;
        return false;
    }
    std::unordered_set<std::string> listed;
    for (const auto& entry : weededList.Entries())
        listed.insert(entry.text);
    std::string contents;
    for (const auto& entry : onFile.Entries()) {
        if (!listed.count(entry.text))
            contents += entry.text + '\n';
    }
    contents += weededList.FileContents();
    for (const auto& line : onFile.HeldLines())
        contents += line + '\n';
    const bool saved = contents.empty()
                           ? RemoveFileIfPresent(path, &reason, Destination::OwnFile)
                           : ReplaceFileContents(path, contents, &reason, Destination::OwnFile);
    if (saved)
        weededList.MarkClean();
    return saved;
}

bool AnagramEngine::LoadSubwordChanges(const std::string* key) {
    const std::string& name = key ? *key : subjectKey_;
    if (name.empty())
        return false;
    const std::string path = SubwordChangeFilePath(dataDirectory, name);
    std::string refusal;
    readRefused_ = false;
    SweepDataFolderOnce();
    return subwordChanges.Load(path, key != nullptr, &refusal) || NoteRefusedRead(path, refusal);
}

bool AnagramEngine::RefreshSubwordChanges() {
    if (subjectKey_.empty())
        return true;
    const std::string path = SubwordChangeFilePath(dataDirectory, subjectKey_);
    std::string refusal;
    readRefused_ = false;
    return subwordChanges.MergeFromFile(path, &refusal) || NoteRefusedRead(path, refusal);
}

bool AnagramEngine::SaveSubwordChanges() {
    if (!saveSubjectFiles || subjectKey_.empty())
        return true;
    const std::string path = SubwordChangeFilePath(dataDirectory, subjectKey_);
    std::string reason;
    const bool folder = subwordChanges.Empty() || EnsureFolder(dataDirectory, &reason);
    const int givenUp = FolderLock::GivenUpCount();
    const bool saved = folder && subwordChanges.Save(path, &reason);
    NoteLockGivenUp(givenUp, "saved");
    return saved || NoteFailedSave(kSaveChangesFailure, path, reason);
}

// Temporary files of saves that were killed part way are removed the first
// time a run uses the data folder. Every save into it holds the folder's
// lock, so while this sweep holds it no save of another run is under way.
void AnagramEngine::SweepDataFolderOnce() {
    // With saving off (--no-save) the data folder is only read.
    if (!saveSubjectFiles || sweptDataFolder_ == dataDirectory)
        return;
    sweptDataFolder_ = dataDirectory;
    const int givenUp = FolderLock::GivenUpCount();
    const FolderLock lock(dataDirectory);
    if (lock.Held())
        RemoveStaleTemporaries(dataDirectory, {"_swchange", "_weed"});
    NoteLockGivenUp(givenUp, "read");
}

void AnagramEngine::NoteLockGivenUp(int givenUpBefore, const char* what) {
    if (FolderLock::GivenUpCount() == givenUpBefore)
        return;
    std::string notice = "Another process held the lock of the data folder " + dataDirectory +
                         " for " + std::to_string(kFolderLockWaitSeconds) +
                         " seconds; the subject's files were " + what + " without it.";
    if (std::find(notices.begin(), notices.end(), notice) == notices.end())
        notices.push_back(std::move(notice));
}

bool AnagramEngine::ApplySubwordChanges() {
    // The engine's stores as the change list sees them.
    class Stores final : public SubwordChangeTarget {
      public:
        explicit Stores(AnagramEngine& engine) : engine_(engine) {}

        Subword* FindExact(std::string_view text) override {
            probe_.text = text;
            auto* entry = engine_.alphabetical_.Find(&probe_);
            return entry ? entry->Payload() : nullptr;
        }

        void SetUserScore(Subword& subword, std::uint8_t score) override {
            // An excluded subword is not counted while compulsory words hold
            // its letters.
            if (!subword.Has(subword_state::kExcluded)) {
                --engine_.CategoryCounts[RatingIndex(RatingOf(subword.score))];
                ++engine_.CategoryCounts[RatingIndex(RatingOf(score))];
            }
            subword.score = score;
            subword.groupScore = score;
            subword.state |= subword_state::kUserRated;
        }

        bool AddUserWord(std::unique_ptr<Subword> subword) override {
            subword->storeOrder = engine_.subwordTotal + 1;
            return engine_.FileSubword(std::move(subword)) != nullptr;
        }

      private:
        AnagramEngine& engine_;
        Subword probe_;
    };

    Stores stores(*this);
    const ApplyOutcome outcome =
        subwordChanges.ApplyTo(stores, subjectCounts, settings.offensiveSecondTier);
    if (outcome.outOfMemory)
        messageText = kTextAllocationFailure;
    // Scores the search may already have grouped by have changed.
    if (outcome.reRated)
        rescanDone = true;
    return outcome.reRated;
}

bool AnagramEngine::WeededListClean() const {
    return weededList.Clean();
}

void AnagramEngine::ReleaseWeeded() {
    weededList.Release();
}

void AnagramEngine::ClearWeededAnagramLinks() {
    weededList.ClearLinks();
}

bool AnagramEngine::AnagramCheck(std::string_view text, std::string* reason) const {
    return quorlax::AnagramCheck(text, subjectCounts, reason);
}

}  // namespace quorlax
