// Lexicon decoder on arbitrary images. The size check belongs to Load, so the
// image goes in through LoadImage at whatever size the input has. Beyond the
// sanitizers it checks that decoding always ends, that every entry fits the
// entry limit, and that a saved position replays the same entries. Whatever
// the writer accepts of the decoded entries must then decode back the same,
// and decoding that well-formed stream with a skip limit must give exactly
// the entries whose prefix count is within the limit, with their full text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lexicon/lexicon.h"
#include "engine/lexicon/lexicon_writer.h"
#include "fuzz_check.h"

namespace {

using quorlax::Lexicon;

// Every entry takes at least three symbols (prefix, rarity, end of entry) and
// every three bytes hold four symbols, so this many calls always suffice.
std::size_t MostEntries(std::size_t bytes) {
    return bytes * 4 / 9 + 2;
}

std::vector<std::string> DecodeAll(Lexicon& lexicon, int skipLimit) {
    std::vector<std::string> entries;
    std::string out;
    std::string message;
    const std::size_t most = MostEntries(lexicon.Size());
    for (std::size_t calls = 0;; ++calls) {
        FUZZ_CHECK(calls <= most);
        const int length = lexicon.NextLexiconEntry(out, skipLimit, message);
        FUZZ_CHECK(length >= 0);
        FUZZ_CHECK(static_cast<std::size_t>(length) == out.size());
        if (length == 0) {
            FUZZ_CHECK(lexicon.AtEnd());
            break;
        }
        FUZZ_CHECK(out.size() <= quorlax::kMaxEntryLength);
        FUZZ_CHECK(out.find('#') != std::string::npos);
        entries.push_back(out);
    }
    return entries;
}

std::string_view WordOf(std::string_view entry) {
    std::size_t i = 0;
    while (i < entry.size() && ((entry[i] >= 'A' && entry[i] <= 'Z') || entry[i] == '\'' ||
                                entry[i] == '-' || entry[i] == ' '))
        ++i;
    return entry.substr(0, i);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Lexicon lexicon;
    lexicon.LoadImage(std::vector<std::uint8_t>(data, data + size));
    const std::vector<std::string> entries = DecodeAll(lexicon, quorlax::kNoSkipLimit);

    // A skip limit taken from the input itself; the scan passes 0..35. On a
    // damaged stream skipping may change what later entries copy, so only
    // termination and bounds hold here.
    lexicon.Reset();
    const int skipLimit = size > 0 ? data[0] % 37 : 0;
    DecodeAll(lexicon, skipLimit);

    // Rewinding to a saved position replays exactly what followed it.
    if (!entries.empty()) {
        lexicon.Reset();
        std::string out;
        std::string message;
        const std::size_t half = entries.size() / 2;
        for (std::size_t i = 0; i < half; ++i)
            lexicon.NextLexiconEntry(out, quorlax::kNoSkipLimit, message);
        const quorlax::LexiconPosition saved = lexicon.SavePosition();
        const std::vector<std::string> rest = DecodeAll(lexicon, quorlax::kNoSkipLimit);
        lexicon.RestorePosition(saved);
        FUZZ_CHECK(DecodeAll(lexicon, quorlax::kNoSkipLimit) == rest);
        FUZZ_CHECK(half + rest.size() == entries.size());
    }

    quorlax::LexiconWriter writer;
    std::vector<std::string> accepted;
    for (const std::string& entry : entries) {
        if (writer.Add(entry))
            accepted.push_back(entry);
    }
    FUZZ_CHECK(writer.EntryCount() == accepted.size());
    Lexicon rewritten;
    rewritten.LoadImage(writer.Finish());
    FUZZ_CHECK(DecodeAll(rewritten, quorlax::kNoSkipLimit) == accepted);

    std::vector<std::string> fitting;
    std::string_view previousWord;
    for (const std::string& entry : accepted) {
        const std::string_view word = WordOf(entry);
        std::size_t prefix = 0;
        while (prefix < 35 && prefix < word.size() && prefix < previousWord.size() &&
               word[prefix] == previousWord[prefix])
            ++prefix;
        if (static_cast<int>(prefix) <= skipLimit)
            fitting.push_back(entry);
        previousWord = word;
    }
    rewritten.Reset();
    FUZZ_CHECK(DecodeAll(rewritten, skipLimit) == fitting);
    return 0;
}
