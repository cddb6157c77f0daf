// Custom dictionaries: the user's plain-text word lists in the dictionaries
// folder. The list of available files, the reader that turns the selected
// ones into entry texts for the scan, and the writers that create a
// dictionary, append an entry and log the addition. Standard library only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorlax {

inline constexpr int kMaxDictionaries = 1000;
inline constexpr std::size_t kMaxDictionaryPathLength = 255;  // path and name alike
inline constexpr std::size_t kMaxDictionaryWordLength = 177;
inline constexpr std::size_t kMaxDictionaryPosLength = 255;
inline constexpr std::size_t kMaxDictionaryAttributeLength = 10;  // with the * mark
inline constexpr std::size_t kMaxEntryTextLength = 255;
inline constexpr char kAddedWordsFileName[] = "addedwords.dat";

struct CustomDictionary {
    std::string path;        // full path, whole: a cut one would name another file
    std::string name;        // file name without .txt, at most 255 characters
    std::uint64_t size = 0;  // bytes
    bool selected = false;
};

struct DictionaryList {
    std::vector<CustomDictionary> entries;  // at most kMaxDictionaries
    // The names (without .txt) of the files past the first kMaxDictionaries,
    // which the list leaves out.
    std::vector<std::string> leftOut;

    // Changes when the selection or the files behind it change; the Input pass
    // compares it with the previous pass's to decide on a new scan.
    std::int64_t SelectionSignature() const;
    std::uint64_t SelectedBytes() const;
};

// What the user is told when `list` leaves dictionaries out: the limit, the
// folder and the names left out (the first few, then how many more). Empty
// when none is.
std::string LeftOutDictionariesText(const DictionaryList& list, std::string_view folder);

// Replaces the list by the *.txt files of `folder` (the extension compared
// without regard to case), sorted by file name, none selected. A missing or
// unreadable folder gives an empty list. Returns the number of entries.
int PopulateDictionaryList(const std::string& folder, DictionaryList& list);

// True when a dictionary of this name adds its entries without the custom
// mark: names beginning with "lex" in any case extend the lexicon itself.
bool IsLexiconNamed(std::string_view name);

// Reads the selected dictionaries of a list, one entry per call, in list
// order. Holds at most one open file. Single-threaded; the list must not be
// repopulated while a read is under way without a Reset.
class DictionaryReader {
  public:
    DictionaryReader();
    ~DictionaryReader();
    DictionaryReader(DictionaryReader&&) noexcept;
    DictionaryReader& operator=(DictionaryReader&&) noexcept;
    DictionaryReader(const DictionaryReader&) = delete;
    DictionaryReader& operator=(const DictionaryReader&) = delete;

    // Closes any open file and starts again before the first dictionary.
    void Reset();

    // Produces the entry text of the next entry (word in capitals, rarity
    // digit, attribute letters, '#', part-of-speech codes) and returns true,
    // or returns false with `out` empty: all dictionaries read, a dictionary
    // that could not be opened ("Couldn't open %s" left in messageText), or
    // an entry too long to deliver. Call until AllRead().
    bool NextDictionaryEntry(const DictionaryList& list, std::string& out,
                             std::string& messageText);

    bool AllRead() const { return allRead_; }
    bool FileOpen() const { return file_ != nullptr; }
    int DictionaryIndex() const { return current_; }  // open dictionary, or -1
    bool LexNamed() const { return lexNamed_; }
    std::uint64_t BytesRead() const { return bytesRead_; }  // over all files since Reset

  private:
    enum class FieldEnd { Comma, Line, File };

    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    bool OpenNext(const DictionaryList& list, std::string& messageText);
    void CloseCurrent(const DictionaryList& list);
    FieldEnd ReadWord(std::string& word);
    FieldEnd ReadField(std::string& field, std::size_t keep, bool dropHash);
    FieldEnd SkipLine();
    bool Fill();

    // -1 at the end of the file; a read error counts as the end too.
    int Get() {
        if (bufferPos_ == bufferEnd_ && !Fill())
            return -1;
        ++bytesRead_;
        return buffer_[bufferPos_++];
    }

    std::unique_ptr<std::FILE, FileCloser> file_;
    std::vector<unsigned char> buffer_;
    std::size_t bufferPos_ = 0;
    std::size_t bufferEnd_ = 0;
    bool endOfFile_ = false;
    int next_ = 0;  // first list index not yet opened
    int current_ = -1;
    bool lexNamed_ = false;
    bool allRead_ = false;
    std::uint64_t bytesRead_ = 0;
};

// The outcome of a writer: ok, or why not (errno-based where the system
// refused).
struct WriteResult {
    bool ok = false;
    int error = 0;  // errno, 0 when the fields themselves were refused
    std::string reason;
    explicit operator bool() const { return ok; }
};

// The comment block that opens a new dictionary, one text per line without
// its line feed.
std::vector<std::string> DictionaryHeaderLines(std::string_view name);

// Creates a dictionary file holding only its header. Refuses to replace an
// existing file, so an unreadable dictionary is never overwritten.
WriteResult CreateDictionaryFile(const std::string& path, std::string_view name);

// One added word, as it is written to a dictionary and to the log.
struct DictionaryEntryLine {
    std::string word;  // lower case, outer white space removed
    std::string partsOfSpeech;
    std::string attributes;
    std::string rarity;  // one digit; "5" for anything else given
};

DictionaryEntryLine MakeDictionaryEntryLine(std::string_view word, std::string_view partsOfSpeech,
                                            std::string_view attributes, std::string_view rarity);

// "word,pos,attributes,rarity\n"
std::string FormatDictionaryEntry(const DictionaryEntryLine& entry);
// "dictionary,word,pos,attributes,rarity\n"
std::string FormatAddedWordsLogLine(std::string_view dictionaryName,
                                    const DictionaryEntryLine& entry);

// Append one line, creating the file when it is missing. An entry field
// holding a line end, a comma or a NUL is refused, as it would split or
// corrupt the line; the log's dictionary name may hold commas.
WriteResult AppendDictionaryEntry(const std::string& path, const DictionaryEntryLine& entry);
WriteResult AppendAddedWordsLog(const std::string& path, std::string_view dictionaryName,
                                const DictionaryEntryLine& entry);

}  // namespace quorlax
