// The per-subject files: the key that names them, and the weeded list and
// subword-change list read from and written to them. Every write replaces the
// file whole (engine/atomic_file.h), so a failed save never costs the user
// the file saved before.
#include "engine/anagrams/anagram_check.h"
#include "engine/anagram_engine.h"
#include "engine/files/atomic_file.h"
#include "engine/anagrams/word_set_key.h"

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

bool AnagramEngine::LoadWeeded() {
    if (subjectKey_.empty())
        return false;
    return weededList.Load(WeedFilePath(dataDirectory, subjectKey_), subject.View());
}

// With saving switched off (--no-save) nothing is written and the list keeps
// its unsaved state.
bool AnagramEngine::SaveWeeded() {
    if (!saveSubjectFiles || subjectKey_.empty())
        return true;
    const std::string path = WeedFilePath(dataDirectory, subjectKey_);
    const bool folder = weededList.Empty() || EnsureFolder(dataDirectory);
    if (folder && weededList.Save(path))
        return true;
    messageText = WithPath(kSaveWeededFailure, path);
    return false;
}

bool AnagramEngine::LoadSubwordChanges(const std::string* key) {
    const std::string& name = key ? *key : subjectKey_;
    if (name.empty())
        return false;
    return subwordChanges.Load(SubwordChangeFilePath(dataDirectory, name), key != nullptr);
}

bool AnagramEngine::SaveSubwordChanges() {
    if (!saveSubjectFiles || subjectKey_.empty())
        return true;
    const std::string path = SubwordChangeFilePath(dataDirectory, subjectKey_);
    const bool folder = subwordChanges.Empty() || EnsureFolder(dataDirectory);
    if (folder && subwordChanges.Save(path))
        return true;
    messageText = WithPath(kSaveChangesFailure, path);
    return false;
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
            Subword* raw = subword.get();
            raw->storeOrder = engine_.subwordTotal + 1;
            auto* ratingEntry = engine_.byRating_.Insert(raw, raw->scanScore);
            if (!ratingEntry)
                return false;
            subword.release();  // the by-rating store owns it now
            if (!engine_.alphabetical_.Insert(raw, raw->scanScore)) {
                engine_.byRating_.RemoveAndDestroy(ratingEntry);
                return false;
            }
            ++engine_.subwordTotal;
            ++engine_.CategoryCounts[RatingIndex(RatingOf(raw->score))];
            engine_.NoteEarliest(raw);
            return true;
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
