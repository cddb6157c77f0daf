// Custom dictionary reader on arbitrary files. The input is written to a
// dictionary file that is read twice in one pass, once as an ordinary custom
// dictionary and once under a lex name, with a missing dictionary between the
// two. Each entry text must be well formed and go through the code parsers
// the scan applies to it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/lexicon/custom_dictionary.h"
#include "engine/words/entry_codes.h"
#include "fuzz_check.h"

namespace {

namespace fs = std::filesystem;

fs::path g_folder;

bool IsWordCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || c == '\'' || c == '-' || c == ' ';
}

// Splits an entry text the way the scan reads it and checks its shape.
void CheckEntry(const std::string& text, bool customMark) {
    FUZZ_CHECK(text.size() <= quorlax::kMaxEntryTextLength);
    std::size_t i = 0;
    while (i < text.size() && IsWordCharacter(text[i]))
        ++i;
    const std::string word = text.substr(0, i);
    FUZZ_CHECK(word.size() <= quorlax::kMaxDictionaryWordLength);
    FUZZ_CHECK(word.empty() || (word.front() != ' ' && word.back() != ' '));
    FUZZ_CHECK(i < text.size() && text[i] >= '0' && text[i] <= '9');
    const std::size_t hash = text.find('#', i + 1);
    FUZZ_CHECK(hash != std::string::npos);
    const std::string attributes = text.substr(i + 1, hash - i - 1);
    FUZZ_CHECK(attributes.size() <= quorlax::kMaxDictionaryAttributeLength);
    if (customMark)
        FUZZ_CHECK(!attributes.empty() && attributes[0] == '*');
    const std::string codes = text.substr(hash + 1);
    FUZZ_CHECK(codes.size() <= quorlax::kMaxDictionaryPosLength);

    quorlax::Subword subword;
    subword.text = word;
    subword.rarity = static_cast<std::uint8_t>(text[i] - '0');
    quorlax::ParsePartOfSpeech(codes, subword);
    quorlax::ParseAttributes(attributes, subword, true);
    quorlax::AddInterjectionIfExclamatory(subword);
    FUZZ_CHECK((subword.partsOfSpeech & 1u) == 0);  // class 0 is the start and end only
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::error_code ec;
    g_folder =
        fs::temp_directory_path(ec) / ("quorlax-fuzz-dictionary-" + std::to_string(getpid()));
    fs::create_directories(g_folder, ec);
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(g_folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = (g_folder / "fuzz.txt").string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(file != nullptr);
    FUZZ_CHECK(std::fwrite(data, 1, size, file) == size);
    std::fclose(file);

    quorlax::DictionaryList list;
    list.entries.push_back({path, "fuzz", size, true});
    list.entries.push_back({(g_folder / "missing.txt").string(), "missing", 0, true});
    list.entries.push_back({path, "lexfuzz", size, true});

    quorlax::DictionaryReader reader;
    std::string out;
    std::string message;
    // Every call reads at least one byte, opens or closes a dictionary, or
    // reports one that cannot be opened.
    const std::size_t most = 2 * (size + 1) + 3 * list.entries.size() + 4;
    std::size_t calls = 0;
    while (!reader.AllRead()) {
        FUZZ_CHECK(++calls <= most);
        const bool produced = reader.NextDictionaryEntry(list, out, message);
        if (!produced) {
            FUZZ_CHECK(out.empty());
            continue;
        }
        // LexNamed() still describes the entry's dictionary when the call
        // closed it.
        CheckEntry(out, !reader.LexNamed());
    }
    FUZZ_CHECK(!reader.FileOpen());
    FUZZ_CHECK(message == "Couldn't open " + list.entries[1].path + ": " + std::strerror(ENOENT));
    FUZZ_CHECK(reader.BytesRead() == 2 * size);
    return 0;
}
