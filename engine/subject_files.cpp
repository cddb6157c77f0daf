// The per-subject files: the key that names them, and the weeded list and
// subword-change list read from and written to them.
//
// PLACEHOLDERS: only SubjectKey is complete. Reading, writing and applying
// the two files arrive with the per-subject file work; until then nothing is
// read, a list with unsaved entries cannot be written (the save reports so),
// and saved changes are never applied.
#include "engine/anagram_engine.h"
#include "engine/word_set_key.h"

namespace quorlax {

namespace {

constexpr char kFilesUnavailableMessage[] =
    "Saving the subject's lists is not available in this version.";

}  // namespace

std::string AnagramEngine::SubjectKey(std::string_view subjectText) {
    std::string key = WordSetKey(subjectText, false);
    if (key.size() > kSubjectKeyCapacity) key.resize(kSubjectKeyCapacity);
    return key;
}

bool AnagramEngine::LoadWeeded() { return false; }

bool AnagramEngine::SaveWeeded() {
    if (WeededListClean()) return true;
    messageText = kFilesUnavailableMessage;
    return false;
}

bool AnagramEngine::LoadSubwordChanges(const std::string* /*key*/) { return false; }

bool AnagramEngine::SaveSubwordChanges() {
    if (subwordChanges.Empty()) {
        subwordChanges.MarkClean();
        return true;
    }
    messageText = kFilesUnavailableMessage;
    return false;
}

bool AnagramEngine::ApplySubwordChanges() { return false; }

bool AnagramEngine::WeededListClean() const { return weededClean_; }

void AnagramEngine::ReleaseWeeded() {
    ClearWeededAnagramLinks();
    weededList.entries.clear();
    weededClean_ = true;
}

// Kept anagrams lose their weeded mark with the link, so none shows a
// wording the weeded list no longer holds.
void AnagramEngine::ClearWeededAnagramLinks() {
    for (auto& entry : weededList.entries) {
        if (entry.anagram) entry.anagram->marks &= static_cast<std::uint8_t>(~anagram_mark::kWeeded);
        entry.anagram = nullptr;
    }
}

}  // namespace quorlax
