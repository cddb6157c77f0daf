#include "engine/lexicon/custom_dictionary.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "engine/base/letter_fold.h"
#include "engine/base/trace.h"

namespace quorlax {
namespace {

constexpr std::size_t kReadBufferSize = 1 << 16;

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
bool IsCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

bool HasTxtExtension(std::string_view fileName) {
    if (fileName.size() < 4)
        return false;
    std::string_view tail = fileName.substr(fileName.size() - 4);
    return tail[0] == '.' && LowerAscii(tail[1]) == 't' && LowerAscii(tail[2]) == 'x' &&
           LowerAscii(tail[3]) == 't';
}

int FindSelected(const DictionaryList& list, int from) {
    const int count = static_cast<int>(list.entries.size());
    for (int i = std::max(from, 0); i < count; ++i) {
        if (list.entries[i].selected)
            return i;
    }
    return -1;
}

bool IsWordCharacter(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\'' || c == '-';
}

bool IsLineEnd(int c) {
    return c == '\n' || c == '\r';
}

// An accented letter (UTF-8, or a Latin-1 byte) becomes its base letters so
// that the scan can spell the word; any other character is dropped, as the
// reader drops every character that is no word character.
void FoldWordLetters(std::string& word) {
    if (std::none_of(word.begin(), word.end(), [](char c) { return (c & 0x80) != 0; }))
        return;
    std::string folded = FoldLetters(word);
    std::erase_if(folded, [](char c) { return (c & 0x80) != 0; });
    // Spaces that followed a dropped character at the front are leading spaces now.
    folded.erase(0, folded.find_first_not_of(' '));
    if (folded.size() > kMaxDictionaryWordLength)
        folded.resize(kMaxDictionaryWordLength);
    word = std::move(folded);
}

}  // namespace

std::int64_t DictionaryList::SelectionSignature() const {
    std::int64_t signature = 0;
    for (const auto& dictionary : entries) {
        if (!dictionary.selected)
            continue;
        signature += 1;
        for (unsigned char c : dictionary.path)
            signature += c;
    }
    return signature;
}

std::uint64_t DictionaryList::SelectedBytes() const {
    std::uint64_t total = 0;
    for (const auto& dictionary : entries) {
        if (dictionary.selected)
            total += dictionary.size;
    }
    return total;
}

int PopulateDictionaryList(const std::string& folder, DictionaryList& list) {
    namespace fs = std::filesystem;
    list.entries.clear();
    list.leftOut.clear();

    struct Found {
        std::string fileName;
        std::string path;
        std::uint64_t size;
    };
    std::vector<Found> found;
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError))
            continue;
        std::string fileName = it->path().filename().string();
        if (!HasTxtExtension(fileName))
            continue;
        std::uint64_t size = it->file_size(entryError);
        if (entryError)
            size = 0;
        found.push_back({std::move(fileName), it->path().string(), size});
    }
    // The file system's own order differs between systems and runs.
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.fileName < b.fileName; });

    for (auto& file : found) {
        if (list.entries.size() >= static_cast<std::size_t>(kMaxDictionaries)) {
            list.leftOut.push_back(file.fileName.substr(0, file.fileName.size() - 4));
            continue;
        }
        CustomDictionary dictionary;
        dictionary.path = file.path;
        dictionary.name =
            file.fileName.substr(0, file.fileName.size() - 4).substr(0, kMaxDictionaryPathLength);
        dictionary.size = file.size;
        list.entries.push_back(std::move(dictionary));
    }

    const int count = static_cast<int>(list.entries.size());
    QUORLAX_TRACE("populate_dictionary_list() end num_user_dictionaries=" + std::to_string(count));
    return count;
}

std::string LeftOutDictionariesText(const DictionaryList& list, std::string_view folder) {
    if (list.leftOut.empty())
        return {};
    constexpr std::size_t kNamed = 10;
    std::string names;
    for (std::size_t i = 0; i < list.leftOut.size() && i < kNamed; ++i)
        names += (i ? ", " : "") + list.leftOut[i];
    if (list.leftOut.size() > kNamed)
        names += " and " + std::to_string(list.leftOut.size() - kNamed) + " more";
    return "Only the first " + std::to_string(kMaxDictionaries) + " custom dictionaries of " +
           std::string(folder) + ", by name, can be listed; " +
           std::to_string(list.leftOut.size()) + " are left out: " + names + ".";
}

bool IsLexiconNamed(std::string_view name) {
    return name.size() >= 3 && LowerAscii(name[0]) == 'l' && LowerAscii(name[1]) == 'e' &&
           LowerAscii(name[2]) == 'x';
}

// ---------------------------------------------------------------------------
// DictionaryReader

DictionaryReader::DictionaryReader() : buffer_(kReadBufferSize) {}
DictionaryReader::~DictionaryReader() = default;
DictionaryReader::DictionaryReader(DictionaryReader&&) noexcept = default;
DictionaryReader& DictionaryReader::operator=(DictionaryReader&&) noexcept = default;

void DictionaryReader::Reset() {
    file_.reset();
    bufferPos_ = bufferEnd_ = 0;
    endOfFile_ = false;
    next_ = 0;
    current_ = -1;
    lexNamed_ = false;
    allRead_ = false;
    bytesRead_ = 0;
}

bool DictionaryReader::Fill() {
    if (endOfFile_ || !file_)
        return false;
    if (buffer_.size() < kReadBufferSize)
        buffer_.resize(kReadBufferSize);
    bufferPos_ = 0;
    bufferEnd_ = std::fread(buffer_.data(), 1, buffer_.size(), file_.get());
    if (bufferEnd_ == 0) {
        endOfFile_ = true;  // end of file or read error alike
        return false;
    }
    return true;
}

bool DictionaryReader::OpenNext(const DictionaryList& list, std::string& messageText) {
    const int index = FindSelected(list, next_);
    if (index < 0) {
        allRead_ = true;
        return false;
    }
    next_ = index + 1;
    const CustomDictionary& dictionary = list.entries[index];
    std::FILE* file = std::fopen(dictionary.path.c_str(), "rb");
    if (!file) {
        messageText = "Couldn't open " + dictionary.path + ": " + std::strerror(errno);
        if (FindSelected(list, next_) < 0)
            allRead_ = true;
        return false;
    }
    file_.reset(file);
    bufferPos_ = bufferEnd_ = 0;
    endOfFile_ = false;
    current_ = index;
    lexNamed_ = IsLexiconNamed(dictionary.name);
    return true;
}

void DictionaryReader::CloseCurrent(const DictionaryList& list) {
    file_.reset();
    bufferPos_ = bufferEnd_ = 0;
    current_ = -1;
    if (FindSelected(list, next_) < 0)
        allRead_ = true;
}

DictionaryReader::FieldEnd DictionaryReader::SkipLine() {
    for (;;) {
        const int c = Get();
        if (c < 0)
            return FieldEnd::File;
        if (IsLineEnd(c))
            return FieldEnd::Line;
    }
}

DictionaryReader::FieldEnd DictionaryReader::ReadWord(std::string& word) {
    for (;;) {
        const int c = Get();
        if (c < 0)
            return FieldEnd::File;
        if (c == ',')
            return FieldEnd::Comma;
        if (IsLineEnd(c)) {
            if (word.empty())
                continue;  // blank lines and the LF of a CR LF pair
            return FieldEnd::Line;
        }
        if (word.empty() && c == '!') {
            if (SkipLine() == FieldEnd::File)
                return FieldEnd::File;
            continue;
        }
        // Bytes of other characters are kept for FoldWordLetters.
        const bool kept = IsWordCharacter(c) || c >= 0x80 || (c == ' ' && !word.empty());
        // Beyond the cut the rest of the word is dropped, so its fields still parse.
        if (kept && word.size() < kMaxDictionaryWordLength)
            word += static_cast<char>(c);
    }
}

DictionaryReader::FieldEnd DictionaryReader::ReadField(std::string& field, std::size_t keep,
                                                       bool dropHash) {
    for (;;) {
        const int c = Get();
        if (c < 0)
            return FieldEnd::File;
        if (c == ',')
            return FieldEnd::Comma;
        if (IsLineEnd(c))
            return FieldEnd::Line;
        // NUL would cut the entry text short for C-string readers, and a #
        // among the attributes would move the rest into the parts of speech.
        if (c == 0 || (dropHash && c == '#'))
            continue;
        if (field.size() < keep)
            field += static_cast<char>(c);
    }
}

bool DictionaryReader::NextDictionaryEntry(const DictionaryList& list, std::string& out,
                                           std::string& messageText) {
    out.clear();
    if (allRead_)
        return false;
    if (!file_ && !OpenNext(list, messageText))
        return false;

    std::string attributes = lexNamed_ ? "" : "*";
    std::string word;
    std::string partsOfSpeech;
    char rarity = '5';

    FieldEnd end = ReadWord(word);
    FoldWordLetters(word);
    while (!word.empty() && word.back() == ' ')
        word.pop_back();
    if (!word.empty() && IsCapital(word[0])) {
        attributes += (word.size() == 1 || IsCapital(word[1])) ? 'E' : 'D';
    }
    std::transform(word.begin(), word.end(), word.begin(), UpperAscii);

    if (end == FieldEnd::Comma)
        end = ReadField(partsOfSpeech, kMaxDictionaryPosLength, false);
    if (end == FieldEnd::Comma) {
        end = ReadField(attributes, kMaxDictionaryAttributeLength, true);
    }
    if (end == FieldEnd::Comma) {
        int c = Get();
        while (c == ' ')
            c = Get();
        if (c >= '0' && c <= '9')
            rarity = static_cast<char>(c);
        // Whatever follows the rarity character starts the next entry.
    }

    if (endOfFile_)
        CloseCurrent(list);

    if (word.empty() && allRead_)
        return false;
    if (word.size() + attributes.size() + partsOfSpeech.size() + 2 > kMaxEntryTextLength) {
        return false;
    }
    out.reserve(word.size() + attributes.size() + partsOfSpeech.size() + 2);
    out += word;
    out += rarity;
    out += attributes;
    out += '#';
    out += partsOfSpeech;
    return true;
}

// ---------------------------------------------------------------------------
// Writers

std::vector<std::string> DictionaryHeaderLines(std::string_view name) {
    static constexpr const char* kLines[] = {
        "!",
        "! Key: ",
        "! Basic format is:",
        "! <word>,<part of speech>,<other attributes>,<rarity>",
        "!",
        "! There is one entry per line. Alphabetical or other ordering of",
        "! entries is not necessary.",
        "!",
        "! Comment lines (like these) must start with a \"!\" and they will be",
        "! ignored by Quorlax. Keep comments to a single block at the ",
        "! start to simplify alphabetical sorting of custom dictionaries.",
        "!",
        "! <word> is the word in lowercase. If the first letter is uppercase",
        "! Quorlax will assume it is always so. If all the word is in",
        "! UPPERCASE Quorlax will print it in uppercase in any anagrams.",
        "! i.e. Don't capitalise the first letter unless you want it so always.",
        "!",
        "! <rarity> is a single digit from 0 to 9 expressing how useful the",
        "! word is. Give the most useful terms a low number and the rarest",
        "! a higher number. Average terms should be given \"5\". This number is",
        "! used by Quorlax to determine what score to give the word",
        "! and anagrams using this word.",
        "!",
        "! <part of speech> is the type of word it can be, using the following",
        "! code. If it can be more than one part of speech use more than one",
        "! character. N.B. Case is important. \"N\" *is different* from \"n\"",
        "! ",
        "! Noun forms.",
        "! N - a singular noun or noun phrase: \"dog\", \"London\", \"big deal\"...",
        "! p - a plural noun or noun phrase: \"dogs\", \"maids of honor\"...",
        "! S - a possessive singular or plural noun: \"dog's\", \"champions'\"...",
        "!",
        "! Adjective forms.",
        "! A - normal adjective. \"big\", \"green\", \"helpful\"...",
        "! a - comparative adjective, \"bigger\", \"greener\", \"more helpful\"...",
        "! ^ - superlative adjective, \"biggest\", \"greenest\", \"most helpful\"...",
        "!",
        "! Verb forms.",
        "! There are three symbols for each kind of verb form depending on",
        "! whether the verb is chiefly transitive, chiefly intransitive or",
        "! both transitive and intransitive. The order here is:",
        "! both, transitive, intransitive.",
        "!",
        "! V, B, b - base form e.g. \"run\", \"destroy\", \"sleep\".",
        "! T, E, e - 3rd person singular. e.g. \"runs\", \"destroys\", \"sleeps\".",
        "! Q, G, g - present participle. e.g. \"running\", \"destroying\", \"sleeping\".",
        "! Z, J, j - past. e.g. \"ran\", \"destroyed\", \"slept\".",
        "!",
        "! Important others:",
        "! v - Adverb. e.g. \"rarely\", \"happily\".",
        "! ! - Interjection. e.g. \"Wow!\", \"Oh My Goodness!\"...",
        "! s - Sentence (or stand-alone clause): \"No problem\", \"We're happy\"...",
        "",
        "! Rare others (unlikely to appear in a custom dictionary).",
        "! P - preposition",
        "! r - pronoun",
        "! D - definite article.",
        "! I - indefinite article.",
        "!",
        "! <other attributes>",
        "! These use the following code. Again, these are *case sensitive*.",
        "!",
        "! S - mildly satirical. e.g. \"biased\", \"ordinary\"...",
        "! G - strongly satirical. e.g. \"moronic\", \"ugly-looking\"...",
        "! Z - satirical only to women. e.g. \"witch\", \"bitchy\"...",
        "! T - satirical only to men. e.g. \"sonofabitch\", \"ungentlemanly\"...",
        "! A - flattering. e.g. \"lovely\", \"virtuoso\"...",
        "! W - poetic. e.g. \"raven-black\", \"dream-like\", \"silvery\"...",
        "!",
        "! D - Capitalised. e.g. \"John\", \"New York\"... ",
        "! E - Uppercase. e.g. \"UNESCO\", \"CIA\", \"MBA\"...",
        "!",
        "! V - Strongly offensive. i.e. racial insults, strong profanity...",
        "! K - Second-tier offensive. i.e. milder profanity, sex-related terms...",
        "!",
        "! Y - American-only word or spelling. e.g. \"recolor\", \"lady bugs\"...",
        "! U - British-only word or spelling. e.g. \"bloke\", \"recolour\"...",
        "!",
        "! F - Female-related. e.g. \"lady\", \"enchantress\", \"baby girl\"...",
        "! L - Male-related. e.g. \"virile\", \"boy\", \"himself\"...",
        "!",
        "! N - Not familiar. Ignore for the long words section of the report.",
        "!",
        "! Other attributes and POS codes exist but are deprecated. Use the above.",
        "!",
    };
    std::vector<std::string> lines;
    lines.reserve(std::size(kLines) + 1);
    lines.push_back("! Quorlax custom dictionary: " + std::string(name));
    for (const char* line : kLines)
        lines.emplace_back(line);
    return lines;
}

namespace {

WriteResult Refused(std::string reason) {
    return {false, 0, std::move(reason)};
}

WriteResult SystemFailure() {
    const int error = errno;
    return {false, error, std::strerror(error)};
}

bool FieldIsWritable(std::string_view field) {
    return field.find_first_of(std::string_view(",\r\n\0", 4)) == std::string_view::npos;
}

// The log is never parsed back, so a comma in a dictionary's name is harmless.
bool NameIsWritable(std::string_view name) {
    return name.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// Writes `text` to a file opened in `mode` and closes it; the close is checked
// because a full disk often shows only there.
WriteResult WriteWhole(const std::string& path, const char* mode, std::string_view text) {
    std::FILE* file = std::fopen(path.c_str(), mode);
    if (!file)
        return SystemFailure();
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written) {
        errno = writeError;
        return SystemFailure();
    }
    if (!closed)
        return SystemFailure();
    return {true, 0, {}};
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

WriteResult CreateDictionaryFile(const std::string& path, std::string_view name) {
    std::string text;
    for (const auto& line : DictionaryHeaderLines(name)) {
        text += line;
        text += '\n';
    }
    // "x": never truncate a dictionary that exists but could not be read.
    return WriteWhole(path, "wx", text);
}

DictionaryEntryLine MakeDictionaryEntryLine(std::string_view word, std::string_view partsOfSpeech,
                                            std::string_view attributes, std::string_view rarity) {
    while (!word.empty() && IsSpace(word.front()))
        word.remove_prefix(1);
    while (!word.empty() && IsSpace(word.back()))
        word.remove_suffix(1);
    DictionaryEntryLine entry;
    entry.word.assign(word);
    std::transform(entry.word.begin(), entry.word.end(), entry.word.begin(), LowerAscii);
    entry.partsOfSpeech.assign(partsOfSpeech);
    entry.attributes.assign(attributes);
    const bool digit = rarity.size() == 1 && rarity[0] >= '0' && rarity[0] <= '9';
    entry.rarity = digit ? std::string(rarity) : std::string("5");
    return entry;
}

std::string FormatDictionaryEntry(const DictionaryEntryLine& entry) {
    return entry.word + ',' + entry.partsOfSpeech + ',' + entry.attributes + ',' + entry.rarity +
           '\n';
}

std::string FormatAddedWordsLogLine(std::string_view dictionaryName,
                                    const DictionaryEntryLine& entry) {
    return std::string(dictionaryName) + ',' + FormatDictionaryEntry(entry);
}

namespace {

bool EntryIsWritable(const DictionaryEntryLine& entry) {
    return FieldIsWritable(entry.word) && FieldIsWritable(entry.partsOfSpeech) &&
           FieldIsWritable(entry.attributes) && FieldIsWritable(entry.rarity);
}

constexpr char kBadFieldReason[] = "the entry holds a comma, a line end or a NUL character";

// A failed append (a full disk) may have written part of the line; the file
// is cut back to its old length so that no broken entry is left.
WriteResult AppendRestoringOnFailure(const std::string& path, std::string_view text) {
    std::error_code error;
    const auto before = std::filesystem::file_size(path, error);
    WriteResult result = WriteWhole(path, "a", text);
    if (!result && !error)
        std::filesystem::resize_file(path, before, error);
    return result;
}

}  // namespace

WriteResult AppendDictionaryEntry(const std::string& path, const DictionaryEntryLine& entry) {
    if (!EntryIsWritable(entry))
        return Refused(kBadFieldReason);
    return AppendRestoringOnFailure(path, FormatDictionaryEntry(entry));
}

WriteResult AppendAddedWordsLog(const std::string& path, std::string_view dictionaryName,
                                const DictionaryEntryLine& entry) {
    if (!EntryIsWritable(entry) || !NameIsWritable(dictionaryName)) {
        return Refused(kBadFieldReason);
    }
    return AppendRestoringOnFailure(path, FormatAddedWordsLogLine(dictionaryName, entry));
}

}  // namespace quorlax
