// Compulsory words and re-ratings: the engine side of the Word stage's
// commands. They refilter and recount the subwords; the search preparation
// notices through compulsoryChanged and rescanDone.
#include <algorithm>
#include <cstdio>

#include "engine/anagram_engine.h"
#include "engine/base/letter_fold.h"

namespace quorlax {

namespace {

constexpr char kScanIncompleteMessage[] =
    "This can only be done after the lexicon scan is complete. Please wait until finished and "
    "try again.";
constexpr char kNoSelectionMessage[] =
    "There are no subwords to be made compulsory. Select one (or more) and try again.";
constexpr char kMaximumReachedMessage[] =
    "The maximum number of compulsory words has been reached.";
constexpr char kMoreLettersMessage[] =
    "There are more letters in the selected subwords than in the subject text. They cannot all "
    "be made compulsory.";
constexpr char kMoreLettersRemainingMessage[] =
    "The number of letters in the selected subwords exceeds the number of letters remaining. "
    "They cannot all be made compulsory.";
constexpr char kMaximumExceededMessage[] =
    "Making these compulsory would result in the maximum number of compulsory words being "
    "exceeded.";
constexpr char kLimitReachedMessage[] =
    "The limit for compulsory words has been reached. Please release some before adding more.";
// Indexed by count minus one, so it serves counts 1 to 10 only.
constexpr const char* kNumberWords[] = {"one", "two",   "three", "four", "five",
                                        "six", "seven", "eight", "nine", "ten"};

// Always returns false, so a check can refuse and return in one statement; a null message drops
// the text.
bool Refuse(std::string text, std::string* message) {
    if (message)
        *message = std::move(text);
    return false;
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Letters come out as capitals with accents folded, so "Café" appends CAFE and spaces or
// apostrophes append nothing. Two texts can then be compared letter by letter.
void AppendLetters(std::string_view text, std::string& out) {
    ForEachLetter(text, [&out](int letter) { out.push_back(static_cast<char>('A' + letter)); });
}

// One per subword, plus one for every run of spaces or hyphens after a letter.
int WordsOf(std::string_view text) {
    // "jack-in-the-box" gives 1 + 3 = 4. Clearing afterLetter at a separator makes a run such as "
    // - " count once, and a leading separator count for nothing.
    int words = 1;
    bool afterLetter = false;
    for (char c : text) {
        if (c == ' ' || c == '-') {
            if (afterLetter)
                ++words;
            afterLetter = false;
        } else if (IsLetter(c)) {
            afterLetter = true;
        }
    }
    return words;
}

std::string WordLimitMessage(bool several, bool exceeding) {
    std::string text = several ? "Adding these" : "Adding this";
    text += exceeding ? " will result in you exceeding" : " will result in you reaching";
    text +=
        " the word limit you set at the Input Stage even before any searching has been done. If "
        "you want to proceed, please first go back and switch off or raise the word limit.";
    return text;
}

}  // namespace

// Must run before the new score is stored, because the category to decrement is read from the old
// score.
void AnagramEngine::RecountRating(const Subword& subword, Rating rating) {
    // A subword left out of the list is left out of its counts.
    if (subword.Has(subword_state::kExcluded))
        return;
    --CategoryCounts[RatingIndex(RatingOf(subword.score))];
    ++CategoryCounts[RatingIndex(rating)];
}

void AnagramEngine::ReRate(Subword& subword, Rating rating) {
    RecountRating(subword, rating);
    subword.score = static_cast<std::uint8_t>(ReRateScore(rating));
    subword.state |= subword_state::kUserRated;
    // Once the index is built its scores are refreshed and rescanDone is raised; before that only
    // the subword's own group score needs to follow.
    if (indexBuilt) {
        RefreshIndexScores();
        rescanDone = true;
    } else {
        subword.groupScore = subword.score;
    }
    subwordChanges.Record(subword.text, subword.score);
}

// Rebuilds everything derived from compulsoryWords and the word filter: letter counts, category
// counts, exclusion flags, the filtered list and the total. Call it after any change to either.
// The compulsory counts are summed first because Listed subtracts them from the subject's.
void AnagramEngine::RecomputeCompulsory() {
    compulsoryScoreSum = 0;
    compulsoryCounts.fill(0);
    for (const Subword* word : compulsoryWords) {
        compulsoryScoreSum += word->score;
        const auto letters = LetterCounts::Of(word->text);
        for (int i = 0; i < 26; ++i)
            compulsoryCounts[i] += letters.count[i];
    }

    CategoryCounts.fill(0);
    std::int32_t visible = 0;
    // Visits excluded subwords too, so that one whose letters have become free again returns to
    // the list.
    for (auto* entry = byRating_.First(); entry; entry = SubwordStore::Next(entry)) {
        Subword& subword = *entry->Payload();
        if (Listed(subword)) {
            subword.state &= static_cast<std::uint8_t>(~subword_state::kExcluded);
            ++CategoryCounts[RatingIndex(RatingOf(subword.score))];
            ++visible;
        } else {
            subword.state |= subword_state::kExcluded;
        }
        subword.sameLettersNext = nullptr;
    }
    // Only now are all the exclusion flags up to date, and the list is built from them.
    RebuildFilteredList();

    distinctLetters = 0;
    for (int i = 0; i < 26; ++i) {
        compulsoryLetters.count[i] = static_cast<std::uint8_t>(std::min(compulsoryCounts[i], 255));
        // Counts the letters of which some remain: for subject "aab" with compulsory "ab", a has 2
        // > 1 and counts, b has 1 > 1 and does not, giving 1.
        distinctLetters += subjectCounts.count[i] > compulsoryCounts[i];
    }
    compulsoryChanged = true;
    subwordTotal = visible;
}

// A subword is listed when the word filter keeps it and its letters fit in what the compulsory
// words leave of the subject. With subject "aab" and compulsory "ab" only one a remains, so "a" is
// listed and "b" is not.
bool AnagramEngine::Listed(const Subword& subword) const {
    if (!wordFilter_.Keeps(subword))
        return false;
    const auto letters = LetterCounts::Of(subword.text);
    for (int i = 0; i < 26; ++i) {
        if (letters.count[i] > subjectCounts.count[i] - compulsoryCounts[i])
            return false;
    }
    return true;
}

// Takes a single subword off the list without a full recount, adjusting the flag, category count
// and total together. The early return on kExcluded keeps a subword from being subtracted twice.
// It never puts one back; RecomputeCompulsory does that.
void AnagramEngine::UnlistIfFilteredOut(Subword& subword) {
    if (!Filtering() || subword.Has(subword_state::kExcluded) || Listed(subword))
        return;
    subword.state |= subword_state::kExcluded;
    --CategoryCounts[RatingIndex(RatingOf(subword.score))];
    --subwordTotal;
    filteredList_.NoteExcluded();
    compulsoryChanged = true;
}

// Follows the display order, by rating when order is 0 and alphabetical otherwise, and relies on
// exclusion flags that are already current.
void AnagramEngine::RebuildFilteredList() {
    filteredList_.Reset(StoreOrder());
    const SubwordStore& store = order == 0 ? byRating_ : alphabetical_;
    for (auto* entry = store.First(); entry; entry = SubwordStore::Next(entry)) {
        if (!entry->Payload()->Has(subword_state::kExcluded))
            filteredList_.Append(entry->Payload());
    }
}

// Checks the selection as a whole and changes nothing. The tests run from cheap to costly, and the
// first that fails chooses the message; later ones rely on earlier ones, such as n being at least
// 1.
bool AnagramEngine::CanMakeCompulsory(std::span<Subword* const> selection,
                                      std::string* message) const {
    const int n = static_cast<int>(selection.size());
    const int k = static_cast<int>(compulsoryWords.size());
    if (!ScanComplete())
        return Refuse(kScanIncompleteMessage, message);
    if (n == 0)
        return Refuse(kNoSelectionMessage, message);
    if (k >= kMaxCompulsory)
        return Refuse(kMaximumReachedMessage, message);
    if (n > static_cast<int>(subject.Size()) || n >= 1000) {
        char text[kMessageCapacity + 1];
        std::snprintf(text, sizeof text,
                      "There are %d selected subwords. It should be clear that they cannot all "
                      "appear in a single anagram of this length. It is usual to select "
                      "compulsory words one at a time. Please try again.",
                      n);
        return Refuse(text, message);
    }

    // The pool holds the subject's letters; demand holds those of the words already compulsory
    // plus the selection, since all must fit together.
    std::string pool;
    AppendLetters(subject.View(), pool);
    std::string demand;
    for (const Subword* word : compulsoryWords)
        AppendLetters(word->text, demand);
    for (const Subword* word : selection)
        AppendLetters(word->text, demand);
    if (demand.size() > pool.size()) {
        return Refuse(k == 0 ? kMoreLettersMessage : kMoreLettersRemainingMessage, message);
    }
    char firstMissing = 0;
    bool secondMissing = false;
    for (char letter : demand) {
        auto at = pool.find(letter);
        if (at != std::string::npos) {
            // A used letter is blanked so it cannot be matched again. Subject "tea" with "tat"
            // passes the size test at 3 letters each, but the second T finds no match and becomes
            // firstMissing.
            pool[at] = ' ';
            continue;
        }
        if (firstMissing == 0) {
            // Only a different missing letter sets secondMissing; it changes the wording from a
            // sole reason to an example.
            firstMissing = letter;
        } else if (letter != firstMissing) {
            secondMissing = true;
            break;
        }
    }
    if (firstMissing != 0) {
        char text[kMessageCapacity + 1];
        std::string out;
        if (n == 2) {
            out = "There are two subwords selected and they cannot both be made compulsory";
        } else if (n > 10) {
            // Above ten there is no number word, so the count is printed in digits.
            std::snprintf(text, sizeof text,
                          "There are %d subwords selected and they cannot all be made compulsory",
                          n);
            out = text;
        } else {
            std::snprintf(text, sizeof text,
                          "There are %s subwords selected and they cannot all be made compulsory",
                          kNumberWords[n - 1]);
            out = text;
        }
        out += secondMissing ? ". For example, " : " because ";
        std::snprintf(text, sizeof text, "the number of %c's exceed the number ", firstMissing);
        out += text;
        out += k == 0 ? "in the subject text." : "remaining in the subject text.";
        out += " Please try again.";
        return Refuse(std::move(out), message);
    }

    if (n + k > kMaxCompulsory)
        return Refuse(kMaximumExceededMessage, message);

    if (settings.maxWords) {
        int words = 0;
        for (const Subword* word : compulsoryWords)
            words += WordsOf(word->text);
        for (const Subword* word : selection)
            words += WordsOf(word->text);
        // Reaching the limit is refused as well as passing it. With a limit of 3, "ice-cream" plus
        // one single word makes 3 and is refused as reaching; 4 would be refused as exceeding.
        if (words >= settings.maxWordsCount) {
            return Refuse(WordLimitMessage(n > 1, words > settings.maxWordsCount), message);
        }
    }
    return true;
}

// Checks only the maximum number of words; letters and the word limit are CanMakeCompulsory's
// part, so ask that first. The subword is kept by pointer and must outlive its place in
// compulsoryWords.
bool AnagramEngine::AddCompulsory(Subword& subword, std::string* message) {
    if (static_cast<int>(compulsoryWords.size()) >= kMaxCompulsory) {
        return Refuse(kLimitReachedMessage, message);
    }
    compulsoryWords.push_back(&subword);
    RecomputeCompulsory();
    return true;
}

// A position out of range is ignored. The recount then gives the released letters back to the
// list.
void AnagramEngine::ReleaseCompulsory(int position) {
    if (position < 0 || position >= static_cast<int>(compulsoryWords.size()))
        return;
    compulsoryWords.erase(compulsoryWords.begin() + position);
    RecomputeCompulsory();
}

void AnagramEngine::ReleaseAllCompulsory() {
    compulsoryWords.clear();
    RecomputeCompulsory();
}

// One compulsory word refuses the whole request. Each word is first put through SubwordSpelling so
// that it compares with the stored text. NeverUse does not repeat this check.
bool AnagramEngine::CanNeverUse(std::span<const std::string> words, std::string* message) const {
    for (const std::string& word : words) {
        const std::string text = SubwordSpelling(word);
        const auto compulsory =
            std::find_if(compulsoryWords.begin(), compulsoryWords.end(),
                         [&](const Subword* subword) { return subword->text == text; });
        if (compulsory != compulsoryWords.end()) {
            if (message) {
                *message = "\"" + DisplayForm(**compulsory) +
                           "\" is a compulsory word, so it cannot be excluded. Release it first "
                           "and try again.";
            }
            return false;
        }
    }
    return true;
}

// The filter is rebuilt once, after the whole selection is added, so a long selection costs a
// single recount.
void AnagramEngine::NeverUse(std::span<Subword* const> selection) {
    for (const Subword* subword : selection)
        neverUse.push_back(subword->text);
    ApplyWordFilters();
}

void AnagramEngine::ApplyWordFilters() {
    // The new filter must be in place before the recount, because Listed consults it.
    wordFilter_ = WordFilter(settings, neverUse);
    RecomputeCompulsory();
}

}  // namespace quorlax
