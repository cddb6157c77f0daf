/*
 * Takes in a subject, steps the run through its stages, and answers questions about the subwords
 * the run has stored. An accepted subject puts the engine back at Input, and from there repeated
 * calls of Step run one pass at a time for the current stage. Subwords sit in two stores at once,
 * one by rating that deletes them and one alphabetical that refers to them; while compulsory words
 * or word filters are active, lookups by row go to the filtered list instead. Because of that
 * sharing, clearing follows a fixed order: anagrams and search index, then lists and alphabetical
 * store, then the owning store.
 */
#include "engine/anagram_engine.h"

#include "engine/files/program_folders.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "engine/base/letter_fold.h"

namespace quorlax {

namespace {

constexpr char kNoSubjectMessage[] =
    "No subject text. The subject text is the subject from which the anagrams will be "
    "generated. Please enter it and try again.";
constexpr char kNoLettersMessage[] =
    "Subject text doesn't contain any letters so anagram generation is impossible. Please try "
    "again.";
constexpr char kOneLetterMessage[] =
    "Subject text only contains one letter. How can I rearrange a single letter? Please try "
    "again with something longer.";
constexpr char kTooShortMessage[] =
    "Subject text is too short to make meaningful anagrams. Please try again with something "
    "longer.";
constexpr char kTooFewLettersMessage[] =
    "Subject text contains too few letters to make meaningful anagrams. Please try again with "
    "something containing more letters.";

bool IsLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Returns false in every case, so a check can report its reason and fail in one return statement.
// The text is dropped when the caller passed no message.
bool Refuse(const char* text, std::string* message) {
    if (message)
        *message = text;
    return false;
}

bool EndsWithSeparator(const std::string& folder) {
    return !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Upper(a[i]) != Upper(b[i]))
            return false;
    }
    return true;
}

}  // namespace

RunSettings ClearedRunSettings() {
    // Overwriting an object's bytes is defined only for trivially copyable types, so a string or
    // vector added to RunSettings stops the build here.
    static_assert(std::is_trivially_copyable_v<RunSettings>);
    RunSettings cleared;
    // Every member is a bool or an int32, for which all-zero bytes mean 0.
    std::memset(static_cast<void*>(&cleared), 0, sizeof cleared);
    return cleared;
}

// Reads scanScore, not score, so giving a stored subword a new score, as AddUserWord does, leaves
// its place in the by-rating store valid. Changing scanScore or text while it is stored would
// break the order.
int CompareByRating(const Subword* a, const Subword* b) {
    const int categoryA = ScanScoreCategory(a->scanScore);
    const int categoryB = ScanScoreCategory(b->scanScore);
    if (categoryA != categoryB)
        return categoryA < categoryB ? -1 : 1;
    return CompareAlphabetical(a, b);
}

int CompareAlphabetical(const Subword* a, const Subword* b) {
    // Bytes decide, so punctuation sorts before capitals: CO-OP comes before COAT.
    const int order = a->text.compare(b->text);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// A gap is only remembered when it is met and is written when the next letter arrives, which keeps
// spaces off both ends and makes one of a whole run. "-it's  me!" becomes "IT S ME".
std::string NormalisedSubject(std::string_view typed) {
    // Folding comes first because IsLetter knows A to Z alone; an accented letter left as it is
    // would count as a gap.
    const std::string text = FoldLetters(typed);
    std::string normalised;
    bool gap = false;
    for (char c : text) {
        if (IsLetter(static_cast<unsigned char>(c))) {
            if (gap && !normalised.empty())
                normalised.push_back(' ');
            gap = false;
            normalised.push_back(Upper(c));
        } else {
            gap = true;
        }
    }
    return normalised;
}

// "/app/Release/q" gives "/app/", "/app/q" also gives "/app/", and a bare "q" gives "./".
std::string ProgramFolderOf(const std::string& programFile) {
    std::string folder = programFile;
    auto cut = folder.find_last_of("/\\");
    folder = cut == std::string::npos ? std::string() : folder.substr(0, cut);
    auto last = folder.find_last_of("/\\");
    std::string_view name = last == std::string::npos ? std::string_view(folder)
                                                      : std::string_view(folder).substr(last + 1);
    if (EqualsIgnoringCase(name, "debug") || EqualsIgnoringCase(name, "release")) {
        folder = last == std::string::npos ? std::string() : folder.substr(0, last);
    }
    if (folder.empty())
        return "./";
    return folder + '/';
}

// steadyClock_ is not yet constructed when its reference is passed on; that works because the
// other constructor merely stores its address before the members exist.
AnagramEngine::AnagramEngine() : AnagramEngine(steadyClock_) {}

AnagramEngine::AnagramEngine(Clock& clock) : clock_(&clock), filteredList_(CompareByRating) {
    byRating_.Init([](Subword* subword) { delete subword; }, CompareByRating);
    alphabetical_.Init({}, CompareAlphabetical);
    ResetSearchResults();
}

AnagramEngine::~AnagramEngine() {
    // Whatever the user changed for this subject outlives the engine.
    if (saveSubjectFiles) {
        if (!WeededListClean())
            SaveWeeded();
        if (!subwordChanges.Clean())
            SaveSubwordChanges();
    }
    // Anagrams and the search index refer to subwords: they go first.
    keptAnagrams.Reset(0);
    DiscardIndex();
    ClearSubwords();
}

void AnagramEngine::SetProgramDirectory(const std::string& folder) {
    programDirectory = folder.empty() ? "./" : folder;
    if (!EndsWithSeparator(programDirectory))
        programDirectory += '/';
    // An installed program's folder is not the user's to write in.
    const std::string user = UserDataFolder();
    // The condition groups as (files kept inside, or no user folder) ? program folder : user
    // folder. The result is joined to the names below as it stands, so it must end with a
    // separator.
    const std::string home =
        KeepsUserFilesInside(programDirectory) || user.empty() ? programDirectory : user;
    dataDirectory = home + "data/";
    dictionaryDirectory = home + "dictionaries/";
}

void AnagramEngine::SetFoldersFromProgramFile(const std::string& programFile) {
    SetProgramDirectory(DataFolderFor(ProgramFolderOf(programFile)));
}

bool AnagramEngine::SetSubject(std::string_view text, std::string* message) {
    if (text.empty())
        return Refuse(kNoSubjectMessage, message);
    // Cutting before the comparison lets an overlong text entered again match the shortened one
    // already stored, so the run is not sent back to Input.
    text = CutAtCharacter(text, kSubjectCapacity);
    if (text == subject.View())
        return true;
    // This precedes the checks, so a refused text also returns the engine to Input, with the old
    // subject still in place.
    SetStage(Stage::Input);

    int letters = 0;
    ForEachLetter(text, [&letters](int) { ++letters; });
    if (letters == 0)
        return Refuse(kNoLettersMessage, message);
    if (letters == 1)
        return Refuse(kOneLetterMessage, message);
    // The order of the checks picks the message: "ab" has two characters and is too short, while
    // "a b 1" has five characters but two letters and falls to the check below.
    if (CharacterCount(text) < 3)
        return Refuse(kTooShortMessage, message);
    if (letters < 3)
        return Refuse(kTooFewLettersMessage, message);
    subject = text;
    return true;
}

void AnagramEngine::SetStage(Stage newStage) {
    stage = newStage;
    paused = false;
}

StepResult AnagramEngine::Step() {
    switch (stage) {
        case Stage::Input:
            // Input is the one stage that compares itself with targetStage here; the Word and
            // Search passes are entered whatever the target is.
            if (targetStage > Stage::Input)
                return InputPass();
            return StepResult::Done;
        case Stage::Word:
            return WordPass();
        case Stage::Search:
            return SearchPass();
        case Stage::Weed:
            break;
    }
    return StepResult::Done;
}

// Positions here start at 1 but FindSubword's at 0, so a result of 4 from there is position 5
// here.
Subword* AnagramEngine::SubwordAt(int position) const {
    if (Filtering()) {
        const auto& rows = filteredList_.Rows();
        if (position < 1 || position > static_cast<int>(rows.size()))
            return nullptr;
        return rows[static_cast<std::size_t>(position - 1)];
    }
    const auto* entry = (order == 0 ? byRating_ : alphabetical_).At(position);
    return entry ? entry->Payload() : nullptr;
}

int AnagramEngine::SubwordCount() const {
    if (Filtering())
        return static_cast<int>(filteredList_.Size());
    return byRating_.Count();
}

int AnagramEngine::FindSubword(std::string_view text, bool exact) const {
    // Words with a common beginning are not adjacent in rating order, so a prefix search is
    // refused there. In alphabetical order a text that reduces to nothing matches the first row.
    if (!exact && order == 0)
        return -1;
    const std::string wanted = SubwordSpelling(text);
    auto matches = [&](const Subword& subword) {
        return exact ? subword.text == wanted : subword.text.starts_with(wanted);
    };
    if (Filtering()) {
        const auto& rows = filteredList_.Rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (matches(*rows[i]))
                return static_cast<int>(i);
        }
        return -1;
    }
    const SubwordStore& store = order == 0 ? byRating_ : alphabetical_;
    int position = 0;
    for (auto* entry = store.First(); entry; entry = SubwordStore::Next(entry), ++position) {
        if (matches(*entry->Payload()))
            return position;
    }
    return -1;
}

Subword* AnagramEngine::StoredSubword(std::string_view text) const {
    // CompareAlphabetical reads nothing but the text, so a probe with just that field set is
    // enough for the lookup.
    Subword probe;
    probe.text = SubwordSpelling(text);
    auto* entry = alphabetical_.Find(&probe);
    return entry ? entry->Payload() : nullptr;
}

void AnagramEngine::SetOrder(int newOrder) {
    order = newOrder == 0 ? 0 : 1;
    if (Filtering()) {
        RebuildFilteredList();
    } else {
        filteredList_.Reset(StoreOrder());  // rows filed from now on go in the new order
    }
}

FilteredList::Order AnagramEngine::StoreOrder() const {
    return order == 0 ? CompareByRating : CompareAlphabetical;
}

bool AnagramEngine::ScanComplete() const {
    // Both sources can be at their end while a dropped-H variant of the last entry still waits to
    // be stored, so the scan is not complete until that is gone too.
    return lexicon_.HasImage() && lexicon_.AtEnd() && dictionaryReader_.AllRead() &&
           !variantPending_;
}

bool AnagramEngine::LoadLexicon(std::string& message) {
    return lexicon_.Load(programDirectory + kLexiconFileName, recordedSizes.lexicon, message);
}

void AnagramEngine::UseLexiconImage(std::vector<std::uint8_t> image) {
    lexicon_.LoadImage(std::move(image));
}

// Pointers into the stores are dropped before the owning store deletes the subwords. Kept anagrams
// and the search index also refer to them and are not touched here, so they must be emptied
// beforehand, as the destructor does.
void AnagramEngine::ClearSubwords() {
    filteredList_.Reset(StoreOrder());
    compulsoryWords.clear();
    earliestByRating = nullptr;
    earliestAlphabetical = nullptr;
    // The index refers to the subwords the other store owns: empty it first.
    alphabetical_.Init({}, CompareAlphabetical);
    byRating_.Init([](Subword* subword) { delete subword; }, CompareByRating);
}

void AnagramEngine::ClearScanState() {
    lexicon_.Reset();
    dictionaryReader_.Reset();
    skipLimit_ = kNoSkipLimit;
    variantPending_ = false;
    // AddUserWord numbers a new word subwordTotal + 1, so this also restarts the store order at 1.
    subwordTotal = 0;
    wordProgress = 0;
    CategoryCounts.fill(0);
}

}  // namespace quorlax
