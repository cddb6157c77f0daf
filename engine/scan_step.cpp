// The subword scan: reads the lexicon and then the selected dictionaries one
// entry at a time, keeps the entries whose letters the subject can supply,
// scores them and files each new subword in both stores. Works in slices of
// about timeSlice so the user interface stays responsive.
#include <memory>
#include <new>

#include "engine/anagram_engine.h"
#include "engine/words/entry_codes.h"

namespace quorlax {

namespace {

constexpr char kOutOfMemoryMessage[] = "Out of memory.";
constexpr char kTextAllocationMessage[] = "Memory allocation failure.";
constexpr char kStoreRefusedMessage[] = "Couldn't store subword - lack of memory?";

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

bool AnagramEngine::InputExhausted() const {
    return lexicon_.AtEnd() && dictionaryReader_.AllRead() && !variantPending_;
}

StepResult AnagramEngine::ScanSlice() {
    if (!lexicon_.HasImage()) {
        std::string message;
        if (!LoadLexicon(message)) {
            messageText = message;
            targetStage = Stage::Input;
            SetStage(Stage::Input);
            return StepResult::Failed;
        }
    }
    const LexiconPosition sliceStart = lexicon_.SavePosition();
    earliestByRating = nullptr;
    earliestAlphabetical = nullptr;
    variantPending_ = false;
    // No limit is always safe: the limit only saves decoding entries that
    // would fail the letter check anyway.
    skipLimit_ = kNoSkipLimit;

    auto fail = [&](const char* message, bool putBack) {
        messageText = message;
        variantPending_ = false;
        skipLimit_ = kNoSkipLimit;
        if (putBack)
            lexicon_.RestorePosition(sliceStart);
        return StepResult::Failed;
    };

    const std::int64_t started = clock_->NowMs();
    ScanEntry entry;
    for (;;) {
        int handled = 0;
        while (handled < kScanBatch && !InputExhausted()) {
            ++handled;
            if (!NextScanEntry(entry))
                continue;
            switch (StoreEntry(entry)) {
                case ScanOutcome::Stored:
                case ScanOutcome::Merged:
                case ScanOutcome::Dropped:
                    break;
                case ScanOutcome::OutOfMemory:
                    return fail(kOutOfMemoryMessage, true);
                case ScanOutcome::TextAllocation:
                    return fail(kTextAllocationMessage, false);
                case ScanOutcome::StoreRefused:
                    return fail(kStoreRefusedMessage, true);
            }
            // A word and its dropped-H variant count as one entry.
            if (variantPending_ && !entry.droppedH)
                --handled;
        }
        if (InputExhausted())
            return StepResult::MoreWork;
        if (clock_->NowMs() - started >= timeSlice)
            return StepResult::MoreWork;
    }
}

bool AnagramEngine::NextScanEntry(ScanEntry& entry) {
    if (variantPending_) {
        variantPending_ = false;
        entry = pending_;
        return true;
    }
    bool produced = false;
    if (!lexicon_.AtEnd()) {
        if (settings.customOnly) {
            lexicon_.MoveToEnd();
            return false;
        }
        produced = lexicon_.NextLexiconEntry(entryText_, skipLimit_, readerNote_) > 0;
    } else if (!dictionaryReader_.AllRead()) {
        produced = dictionaryReader_.NextDictionaryEntry(dictionaries, entryText_, readerNote_);
    }
    // Reader problems do not stop the scan; they wait in messageText in case
    // a later failure has it shown, and among the notices for the front end.
    if (!readerNote_.empty()) {
        messageText = readerNote_;
        notices.push_back(std::move(readerNote_));
        readerNote_.clear();
    }
    return produced && SplitEntry(entryText_, entry);
}

// Word, rarity digit (or #), attribute codes, #, part-of-speech codes. Also
// the letter check against the subject, which sets the skip limit for the
// next lexicon entry when it fails.
bool AnagramEngine::SplitEntry(std::string_view text, ScanEntry& entry) {
    if (text.size() < 2)
        return false;
    skipLimit_ = kNoSkipLimit;
    entry.word.clear();
    entry.droppedH = false;
    std::array<int, 26> tally{};
    bool hasLetter = false;
    std::size_t i = 0;
    int rarity = -1;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            rarity = c - '0';
            ++i;
            break;
        }
        if (c == '#') {
            rarity = 5;
            ++i;
            break;
        }
        if (entry.word.size() >= kMaxScanWordLength)
            return false;
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c >= 'A' && c <= 'Z') {
            hasLetter = true;
            const int letter = c - 'A';
            if (++tally[letter] > subjectCounts.count[letter]) {
                skipLimit_ = static_cast<int>(i);
                return false;
            }
        }
        entry.word.push_back(c);
    }
    if (rarity < 0 || entry.word.empty() || !hasLetter)
        return false;
    entry.rarity = rarity;
    const std::string_view rest = text.substr(i);
    const auto hash = rest.find('#');
    entry.attributeCodes.assign(rest.substr(0, hash));
    if (hash == std::string_view::npos) {
        entry.posCodes.clear();
    } else {
        entry.posCodes.assign(rest.substr(hash + 1));
    }
    return true;
}

AnagramEngine::ScanOutcome AnagramEngine::StoreEntry(ScanEntry& entry) {
    Subword codes;
    ParseAttributes(entry.attributeCodes, codes, settings.offensiveSecondTier);
    if (!settings.vulgar && (codes.attributes & attr::kOffensive))
        return ScanOutcome::Dropped;

    std::unique_ptr<Subword> subword;
    try {
        subword = std::make_unique<Subword>();
    } catch (const std::bad_alloc&) {
        return ScanOutcome::OutOfMemory;
    }
    try {
        subword->text = entry.word;
    } catch (const std::bad_alloc&) {
        return ScanOutcome::TextAllocation;
    }
    subword->attributes = codes.attributes;
    subword->state = codes.state;
    subword->rarity = static_cast<std::uint8_t>(entry.rarity);
    if (!entry.posCodes.empty())
        ParsePartOfSpeech(entry.posCodes, *subword);
    AddInterjectionIfExclamatory(*subword);
    const auto score =
        static_cast<std::uint8_t>(ScanScore(*subword, entry.droppedH, settings, foldedSubject));
    subword->score = score;
    subword->scanScore = score;
    subword->groupScore = score;
    // Word filters keep subwordTotal to the subwords shown; the store counts all.
    subword->storeOrder = static_cast<std::int32_t>(byRating_.Count());

    // A variant needs a letter besides the H it drops; "H" alone would leave
    // a subword without letters.
    const std::string& word = entry.word;
    if (settings.droppedH && !entry.droppedH && word.size() > 1 && word[0] == 'H') {
        bool letterAfter = false;
        for (std::size_t i = 1; i < word.size() && !letterAfter; ++i)
            letterAfter = IsLetter(word[i]);
        if (letterAfter) {
            pending_ = entry;
            pending_.word[0] = '\'';
            pending_.droppedH = true;
            variantPending_ = true;
        }
    }

    if (auto* found = alphabetical_.Find(subword.get())) {
        Subword& stored = *found->Payload();
        if (subword->score < stored.score) {
            // Keep the counters in step with the score they count.
            RecountRating(stored, RatingOf(subword->score));
            stored.score = subword->score;
            stored.groupScore = subword->score;
        }
        stored.state |= subword->state;
        stored.attributes |= subword->attributes;
        stored.partsOfSpeech |= subword->partsOfSpeech;
        // Codes only ever add bits, so a merge can leave a subword out but
        // never bring one back.
        UnlistIfFilteredOut(stored);
        return ScanOutcome::Merged;
    }
    return FileSubword(std::move(subword)) ? ScanOutcome::Stored : ScanOutcome::StoreRefused;
}

Subword* AnagramEngine::FileSubword(std::unique_ptr<Subword> subword) {
    Subword* raw = subword.get();
    auto* ratingEntry = byRating_.Insert(raw, raw->scanScore);
    if (!ratingEntry)
        return nullptr;
    subword.release();  // the by-rating store owns it now
    if (!alphabetical_.Insert(raw, raw->scanScore)) {
        byRating_.RemoveAndDestroy(ratingEntry);
        return nullptr;
    }
    NoteEarliest(raw);
    if (Filtering()) {
        // Decided here once, so that a scan under filters stays linear.
        compulsoryChanged = true;  // the search is prepared from the list as it now stands
        if (!Listed(*raw)) {
            raw->state |= subword_state::kExcluded;
            return raw;
        }
        filteredList_.Add(raw);
    }
    ++subwordTotal;
    ++CategoryCounts[RatingIndex(RatingOf(raw->score))];
    return raw;
}

void AnagramEngine::NoteEarliest(Subword* subword) {
    if (!earliestByRating || CompareByRating(subword, earliestByRating) < 0) {
        earliestByRating = subword;
    }
    if (!earliestAlphabetical || CompareAlphabetical(subword, earliestAlphabetical) < 0) {
        earliestAlphabetical = subword;
    }
}

}  // namespace quorlax
