// Words the user adds at the Word stage go into both subword stores as
// Superb, user-rated custom-dictionary entries.
#include <memory>

#include "engine/anagram_engine.h"
#include "engine/words/entry_codes.h"

namespace quorlax {

Subword* AnagramEngine::AddUserWord(const AddWordResult& result) {
    constexpr std::uint8_t kSuperbScore = 1;
    auto word = std::make_unique<Subword>();
    for (char c : result.term)
        word->text += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    ParsePartOfSpeech(result.posCodes, *word);
    ParseAttributes(result.attrCodes, *word, settings.offensiveSecondTier);
    word->score = word->scanScore = word->groupScore = kSuperbScore;
    word->rarity = 1;
    word->storeOrder = subwordTotal + 1;
    word->state = subword_state::kUserRated | subword_state::kFromCustomDictionary;

    if (auto* found = alphabetical_.Find(word.get())) {
        Subword& existing = *found->Payload();
        existing.attributes = word->attributes;
        existing.partsOfSpeech = word->partsOfSpeech;
        existing.score = kSuperbScore;
        existing.groupScore = kSuperbScore;
        // The exclusion by compulsory words is RecomputeCompulsory's to redo.
        existing.state =
            static_cast<std::uint8_t>(word->state | (existing.state & subword_state::kExcluded));
        return &existing;
    }
    if (!result.isSubword || word->text.empty())
        return nullptr;
    return FileSubword(std::move(word));
}

}  // namespace quorlax
