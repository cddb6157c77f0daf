// The subword scan on arbitrary sources: the input is either a lexicon image
// (first byte even) or a custom dictionary read with the lexicon switched off
// (first byte odd), scanned for a subject holding every letter. Whatever the
// decoders let through, the scan must store only well-formed subwords that
// fit the subject.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/letter_counts.h"
#include "fuzz_check.h"
#include "fuzz_engine.h"

namespace {

constexpr char kSubject[] =
    "The quick brown fox jumps over the lazy dog while Clint Eastwood waltzes by";

bool IsSubwordCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || c == ' ' || c == '\'' || c == '-';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorlax;
    if (size == 0)
        return -1;
    const bool asDictionary = data[0] & 1;
    ManualClock clock(1);
    auto engine = fuzz::MakeEngine(clock);
    engine->settings.droppedH = data[0] & 2;
    engine->settings.vulgar = data[0] & 4;
    if (asDictionary) {
        const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
        fuzz::WriteScratchFile("dictionaries/fuzz.txt", bytes);
        PopulateDictionaryList(fuzz::ScratchProgramFolder() + "dictionaries", engine->dictionaries);
        FUZZ_CHECK(engine->dictionaries.entries.size() == 1);
        engine->dictionaries.entries[0].selected = true;
        engine->settings.customOnly = true;
    } else {
        engine->UseLexiconImage(std::vector<std::uint8_t>(data + 1, data + size));
    }
    fuzz::RunToWordStage(*engine, kSubject);
    fuzz::CheckEngineInvariants(*engine);

    const LetterCounts subject = LetterCounts::Of(kSubject);
    for (auto* entry = engine->ByRating().First(); entry; entry = SubwordStore::Next(entry)) {
        const Subword& subword = *entry->Payload();
        FUZZ_CHECK(subject.Covers(LetterCounts::Of(subword.text)));
        FUZZ_CHECK(LetterCounts::Of(subword.text).Total() > 0);
        for (char c : subword.text)
            FUZZ_CHECK(IsSubwordCharacter(c));
        FUZZ_CHECK(subword.rarity <= 9);
        FUZZ_CHECK(subword.score >= 1);
    }
    return 0;
}
