// The archive step of the Search stage: every archived anagram that uses
// exactly the subject's letters joins the kept anagrams, with score 0, before
// the search proper begins. One linear pass over the image in one call; a
// record is abandoned at its first letter the subject cannot supply.
#include <algorithm>
#include <memory>
#include <new>

#include "engine/anagram_engine.h"
#include "engine/anagrams/anagram.h"
#include "engine/anagrams/word_set_key.h"
#include "engine/lexicon/archive_format.h"

namespace quorlax {

namespace {

constexpr char kStoreRefusedMessage[] = "Couldn't store anagram - lack of memory?";
constexpr char kRecordAllocationMessage[] = "Out of memory.";

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The form in which a compulsory word is looked for as a whole word: letters
// in capitals, every run of other characters one full stop, with a full stop
// at each end. A leading run joins the opening full stop, so that a word
// such as 'ARRY is found as the whole word it is.
std::string WholeWordForm(std::string_view text) {
    std::string form = ".";
    for (char c : text) {
        if (IsLetter(c)) {
            form.push_back(Upper(c));
        } else if (form.back() != '.') {
            form.push_back('.');
        }
    }
    if (form.back() != '.')
        form.push_back('.');
    return form;
}

}  // namespace

// An archived anagram with a word the word filters leave out: the stored
// subword of that text decides, or the word itself when it is none.
bool AnagramEngine::ArchiveTextFilteredOut(std::string_view text) const {
    Subword probe;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find_first_of(" .,;:!?\"-", at), text.size());
        probe.text = SubwordSpelling(text.substr(at, end - at));
        at = end + 1;
        if (probe.text.empty())
            continue;
        const auto* stored = alphabetical_.Find(&probe);
        if (FilteredOut(stored ? *stored->Payload() : probe))
            return true;
    }
    return false;
}

StepResult AnagramEngine::ArchiveStep() {
    const std::string name(ArchiveFileName(settings.vulgar));
    if (!archiveName_.empty() && archiveName_ != name) {
        archiveImage_.clear();
        archiveImage_.shrink_to_fit();
        archiveName_.clear();
    }
    if (archiveName_.empty()) {
        const std::size_t size =
            settings.vulgar ? recordedSizes.bigArchive : recordedSizes.smallArchive;
        std::string message;
        if (!LoadArchiveImage(programDirectory + name, size, archiveImage_, message)) {
            messageText = message;
            targetStage = Stage::Input;
            SetStage(Stage::Input);
            return StepResult::Failed;
        }
        archiveName_ = name;
    }

    const LetterCounts counts = LetterCounts::Of(subject.View());
    std::vector<std::string> compulsoryForms;
    for (const Subword* word : compulsoryWords)
        compulsoryForms.push_back(WholeWordForm(word->text));

    ArchiveRecordCursor cursor(archiveImage_);
    std::string_view record;
    while (!keptAnagrams.Full() && cursor.Next(record)) {
        if (!ArchiveRecordMatches(record, counts))
            continue;
        std::string text = UnscrambleArchiveRecord(record);
        if (!text.empty() && IsLetter(text.back()))
            text.push_back('.');
        // A text the anagram list cannot hold whole is not shown cut.
        if (text.size() > kMaxDisplayText)
            continue;
        if (!compulsoryForms.empty()) {
            const std::string form = WholeWordForm(text);
            bool all = true;
            for (const auto& word : compulsoryForms) {
                if (form.find(word) == std::string::npos) {
                    all = false;
                    break;
                }
            }
            if (!all)
                continue;
        }
        if (settings.maxWords && WordCountOf(text) > settings.maxWordsCount)
            continue;
        if (wordFilter_.Active() && ArchiveTextFilteredOut(text))
            continue;

        std::unique_ptr<Anagram> anagram;
        try {
            anagram = std::make_unique<Anagram>();
            anagram->displayText = std::move(text);
        } catch (const std::bad_alloc&) {
            messageText = kRecordAllocationMessage;
            return StepResult::Failed;
        }
        anagram->score = 0;
        anagram->marks = anagram_mark::kArchive;
        const StoreResult stored =
            keptAnagrams.StoreAnagram(std::move(anagram), settings.ignoreApostrophes);
        if (stored.outcome == StoreOutcome::Refused) {
            messageText = kStoreRefusedMessage;
            return StepResult::Failed;
        }
        if (stored.outcome == StoreOutcome::Stored)
            ++anagramsFound;
    }
    archiveDone = true;
    return StepResult::MoreWork;
}

}  // namespace quorlax
