// Reads the SCOWL word lists of the Debian package scowl: files named
// <spelling>-<sublist>.<size> under /usr/share/dict/scowl, one word a line.
// A word's size is the smallest size of any list that holds it.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace quorlax::lexicon_build {

struct ScowlWord {
    int size = 1000;          // smallest size level over every list read
    int standardSize = 1000;  // the same over the non-variant spellings only

    bool HasLowerForm() const { return lowerSize < 1000; }
    // An abbreviation first and foremost: "NE" rather than "ne", "IDs" rather than "ids".
    bool MainlyAbbreviation() const { return abbreviation && abbreviationSize < wordsSize; }
    // Shown with a capital: the capitalised spelling is more common than the
    // lower-case one ("Clint" at 50 against "clint" at 80; not "Polish").
    bool Capitalised() const {
        return capitalisedSize < lowerSize && capitalisedSize < allCapitalsSize;
    }
    // Shown in capitals: "CIA", and "NATO" against "Nato".
    bool AllCapitals() const {
        return allCapitalsSize < lowerSize && allCapitalsSize <= capitalisedSize;
    }
    bool english = false;  // in a list common to all spellings
    bool american = false;
    bool british = false;   // british or british_z
    bool britishS = false;  // british, the -ise spelling most British writers use
    int variant = 0;        // 0, or the lowest variant_N list that holds it
    // Smallest size at which each spelling appears: "bill" and "Bill",
    // "clint" and "Clint", "NATO" and "Nato".
    int lowerSize = 1000;
    int capitalisedSize = 1000;
    int allCapitalsSize = 1000;
    bool properName = false;  // from a proper-names list
    bool upperList = false;   // from an upper list (capitalised words such as African)
    bool abbreviation = false;
    bool wordsList = false;  // from a words list (ordinary vocabulary)
    int abbreviationSize = 1000;
    int wordsSize = 1000;
    bool contraction = false;
    bool possessive = false;  // spelt with a final 's or s'
};

inline constexpr int kNotListed = 1000;

struct ScowlLists {
    std::map<std::string, ScowlWord> words;  // by lexicon key
    int filesRead = 0;
    int wordsSkipped = 0;  // digits, dots or characters without a plain spelling

    const ScowlWord* Find(const std::string& key) const;
};

// Reads every list of the spellings english, american, british, british_z and
// variant_1..3 with a size up to maxSize. Fails, with a message naming the
// Debian package, when the folder or its lists are missing.
bool ReadScowl(const std::filesystem::path& folder, int maxSize, ScowlLists* lists,
               std::string* error);

}  // namespace quorlax::lexicon_build
