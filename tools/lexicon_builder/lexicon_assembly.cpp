#include "lexicon_assembly.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string_view>

#include "derived_readings.h"
#include "morphology.h"
#include "word_form.h"

namespace quorlax::lexicon_build {
namespace {

// SCOWL's largest lists of everyday words; beyond them lie a specialist's.
constexpr int kLargestCommonSize = 50;
// Steps of the rarity scale the rules refer to.
constexpr int kCommonestRarity = 1;     // SCOWL's smallest list
constexpr int kCommonRarity = 2;        // its two smallest lists
constexpr int kPhraseRarity = 5;        // our phrases, unless they say
constexpr int kAbbreviationRarity = 9;  // a reader takes one for a filler
constexpr int kUnratedRarity = 6;       // a word no source rates
constexpr int kRareRarity = 7;          // beyond the everyday lists
constexpr int kSymbolRarity = 9;        // letter strings too

// WordNet's sense counts come from a concordance about a quarter of the
// newspaper corpus's size; scaled by this they read as times per million.
constexpr double kSenseCountsPerMillion = 4.0;
// An inflected form takes about half of its lemma's uses.
constexpr double kFormShareOfLemma = 0.5;

// The rarity digit that a word's real use warrants, by times per million
// running words: 1 for the hundred or so commonest words.
int RarityOfUsage(double perMillion) {
    constexpr std::array<double, 6> kFloors = {1000, 300, 100, 30, 10, 3};
    for (std::size_t step = 0; step < kFloors.size(); ++step) {
        if (perMillion >= kFloors[step]) {
            return static_cast<int>(step) + 1;
        }
    }
    return static_cast<int>(kFloors.size()) + 1;
}

// Attributes that belong to a word's meaning and so pass from a word to its
// plural, verb forms, comparisons and (but for tone) possessive. Spelling and case codes
// (D, E, Y, U) come from each form's own listing instead. Gender passes only
// along a noun's plural and possessive.
constexpr std::string_view kMeaningAttributes = "ASGZTWVKN";
constexpr std::string_view kNounAttributes = "FL";
// Tone stands in for a word's rarity under the satire and flattery
// emphases, so a possessive, two steps rarer than its noun, would come out
// cheapest of all ("moocher's"): tone does not pass to it.
constexpr std::string_view kToneAttributes = "ASGZT";

bool IsPossessive(const std::string& key) {
    return key.ends_with("'S") || key.ends_with("S'");
}

// Verb codes per form, indexed by transitivity: both, transitive, intransitive.
enum VerbForm { kBase = 0, kThird = 1, kIng = 2, kPast = 3 };
constexpr std::array<std::array<char, 3>, 4> kVerbCodes = {
    {{'V', 'B', 'b'}, {'T', 'E', 'e'}, {'Q', 'G', 'g'}, {'Z', 'J', 'j'}}};

// Lexicographer files of WordNet whose words are mostly the vocabulary of a
// specialist: animals, body, plants, processes, quantities, states (diseases),
// substances; relational adjectives.
bool TechnicalLexFile(WordNetPos pos, int lexFile) {
    switch (pos) {
        case WordNetPos::kNoun:
            return lexFile == 5 || lexFile == 8 || lexFile == 20 || lexFile == 22 ||
                   lexFile == 23 || lexFile == 26 || lexFile == 27;
        case WordNetPos::kAdjective:
            return lexFile == 1;
        default:
            return false;
    }
}

bool IsPhrase(const std::string& key) {
    return key.find(' ') != std::string::npos;
}

std::vector<std::string> SplitWords(const std::string& key) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start <= key.size()) {
        const auto space = key.find(' ', start);
        words.push_back(key.substr(start, space - start));
        if (space == std::string::npos) {
            break;
        }
        start = space + 1;
    }
    return words;
}

std::string JoinWords(const std::vector<std::string>& words) {
    std::string key;
    for (const auto& word : words) {
        if (!key.empty()) {
            key += ' ';
        }
        key += word;
    }
    return key;
}

bool EndsWith(const std::string& word, std::string_view tail) {
    return word.size() >= tail.size() &&
           word.compare(word.size() - tail.size(), tail.size(), tail) == 0;
}

// "CS", "KS": the plural of a letter is no anagram word ("as", "is", "us" are words).
bool IsLetterPlural(const std::string& key) {
    return key.size() == 2 && key[1] == 'S' && key != "AS" && key != "IS" && key != "US";
}

// Symbols and abbreviations written without a vowel ("KW", "MS", "PB").
bool HasNoVowel(const std::string& key) {
    return key.find_first_of("AEIOUY") == std::string::npos;
}

// Past participles that read wrongly as a simple past in a phrase
// ("gnawn at", "born down on"); "bore down on" and "gnawed at" serve.
bool LooksLikeParticiple(const std::string& form) {
    return EndsWith(form, "EN") || EndsWith(form, "WN") || EndsWith(form, "RN") ||
           EndsWith(form, "NE");
}

int CountLetters(const std::string& key) {
    return static_cast<int>(
        std::count_if(key.begin(), key.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
}

// Transitivity index of a verb entry's base code: 0 both, 1 transitive, 2 intransitive; -1 none.
int VerbTransitivityIndex(const CodeSet& parts) {
    for (int t = 0; t < 3; ++t) {
        if (parts.Has(kVerbCodes[kBase][t])) {
            return t;
        }
    }
    return -1;
}

struct Inflections {
    std::vector<std::string> plurals;
    std::array<std::vector<std::string>, 4> verbForms;  // by VerbForm; kBase unused
    bool irregularPast = false;  // a past form came from WordNet's exception list
};

class Assembler {
  public:
    Assembler(const ScowlLists& scowl, const WordNet& wordNet,
              const std::vector<CuratedList>& lists, const AssemblyOptions& options,
              EntryMap* entries, AssemblyStats* stats)
        : scowl_(scowl),
          wordNet_(wordNet),
          lists_(lists),
          options_(options),
          entries_(*entries),
          stats_(*stats) {}

    void Run() {
        excluded_ = ListedWords([](ListRole role) { return role == ListRole::kExclusions; });
        AddScowlWords();
        AddWordNetReadings();
        ApplyFunctionWords();
        AddInflections();
        AddPossessives();
        AddDerivedReadings();
        AddDerivedReadings();  // a second pass reaches words derived from derived words
        RemoveSingularReadingOfPlurals();
        CodeProperNounPlurals();
        DropUnusedReadings();
        AdjustRarity();
        AdjustPossessives();
        AdjustSymbols();
        DropFillers();
        AddWordNetPhrases();
        ApplyEntryLists();
        ApplyGender();
        MarkUnfamiliar();
        ApplyAnnotations();
        PropagateAttributes();
        PropagateAttributes();  // possessives of plurals are two steps from the lemma
        ApplyRarities();
        Finish();
    }

  private:
    LexiconEntry* Find(const std::string& key) {
        const auto it = entries_.find(key);
        return it == entries_.end() ? nullptr : &it->second;
    }

    bool Excluded(const std::string& key) const { return excluded_.contains(key); }

    // The words of our own lists whose role passes `takes`.
    template <typename RoleTest>
    std::set<std::string> ListedWords(RoleTest takes) const {
        std::set<std::string> words;
        for (const auto& list : lists_) {
            if (takes(list.role)) {
                for (const auto& line : list.lines) {
                    words.insert(line.word);
                }
            }
        }
        return words;
    }

    // Remembers where an inflected form came from, so that the base's
    // meaning can pass to it; plurals and possessives are kept apart because
    // only they share a noun's gender ("queens", not "queened").
    void RecordBase(const std::string& form, const std::string& base, char code) {
        formBases_[form].insert(base);
        if (code == 'p' || code == 'S') {
            nounFormBases_[form].insert(base);
        }
    }
    bool IsFunctionWord(const std::string& key) const { return functionWords_.contains(key); }

    // Gives an inflected form one more reading, if the form is a word of the
    // lexicon that no curated list has fixed.
    bool AddForm(const std::string& form, const std::string& base, char code) {
        LexiconEntry* entry = Find(form);
        if (entry == nullptr || fixedReadings_.contains(form) || form == base) {
            return false;
        }
        entry->partsOfSpeech.Add(code);
        RecordBase(form, base, code);
        return true;
    }

    void AddScowlWords() {
        for (const auto& [key, word] : scowl_.words) {
            // Single letters come only from the function words; their plurals
            // and possessives ("C's") are no words at all.
            if (Excluded(key) || CountLetters(key) < 2 || IsLetterPlural(key) ||
                (key.size() == 3 && key.ends_with("'S"))) {
                continue;
            }
            const bool attested = [&] {
                const WordNetLemma* lemma = wordNet_.Find(key);
                return lemma != nullptr && lemma->lowerForm && lemma->TagCount() > 0;
            }();
            if (word.size > options_.maxSize && !(word.size <= options_.attestedSize && attested)) {
                continue;
            }
            LexiconEntry entry;
            int rarity = RarityOfSize(word.size);
            if (word.standardSize > options_.attestedSize && word.variant > 0) {
                rarity += word.variant == 1 ? 1 : 2;  // a variant spelling only
            }
            // The largest common lists carry a specialist's words
            // ("eukaryotic", "uxorious"); those never seen in use are rare.
            if (word.size > kLargestCommonSize && !attested) {
                rarity = std::max(rarity, RarityOfSize(kLargestCommonSize) + 2);
            }
            entry.rarity = std::min(rarity, 9);
            if (word.Capitalised()) {
                entry.attributes.Add('D');
            } else if (word.AllCapitals()) {
                entry.attributes.Add('E');
            }
            // "-ize" spellings count as American: British writers mostly use
            // "-ise", though the Oxford spelling shares "-ize" with America.
            if (word.american && !word.english && !word.britishS) {
                entry.attributes.Add('Y');
            }
            if (word.british && !word.english && !word.american) {
                entry.attributes.Add('U');
            }
            entries_.emplace(key, entry);
        }
    }

    char VerbCode(const std::string& key) const {
        const Transitivity t = wordNet_.VerbTransitivity(key);
        const int total = t.transitive + t.intransitive;
        if (total == 0) {
            return 'V';
        }
        if (10 * t.transitive >= 7 * total) {
            return 'B';
        }
        if (10 * t.intransitive >= 7 * total) {
            return 'b';
        }
        return 'V';
    }

    void AddLemmaReadings(const std::string& key, const WordNetLemma& lemma, LexiconEntry& entry) {
        if (lemma.Has(WordNetPos::kNoun)) {
            entry.partsOfSpeech.Add('N');
        }
        if (lemma.Has(WordNetPos::kVerb)) {
            entry.partsOfSpeech.Add(VerbCode(key));
        }
        if (lemma.Has(WordNetPos::kAdjective)) {
            entry.partsOfSpeech.Add('A');
        }
        if (lemma.Has(WordNetPos::kAdverb)) {
            entry.partsOfSpeech.Add('v');
        }
    }

    void AddWordNetReadings() {
        for (auto& [key, entry] : entries_) {
            if (const WordNetLemma* lemma = wordNet_.Find(key)) {
                AddLemmaReadings(key, *lemma, entry);
            }
        }
    }

    void ApplyFunctionWords() {
        for (const auto& list : lists_) {
            if (list.role != ListRole::kFunctionWords) {
                continue;
            }
            for (const auto& line : list.lines) {
                LexiconEntry& entry = entries_[line.word];
                if (!line.keepReadings) {
                    entry.partsOfSpeech = CodeSet(kPartOfSpeechOrder);
                }
                entry.partsOfSpeech.Add(line.partsOfSpeech);
                entry.rarity = line.rarity;
                entry.attributes.Add(line.attributes);
                functionWords_.insert(line.word);
                if (!line.keepReadings) {
                    fixedReadings_.insert(line.word);
                }
            }
        }
    }

    // The verb forms, plurals and comparisons of every word with a reading,
    // kept where the word lists know the spelling.
    void AddInflections() {
        std::vector<std::pair<std::string, CodeSet>> bases;
        for (const auto& [key, entry] : entries_) {
            // Names and abbreviations do not inflect: "Dy" (dysprosium) is no base of "dies".
            if (!IsPhrase(key) && !entry.partsOfSpeech.Empty() && !entry.attributes.Has('D') &&
                !entry.attributes.Has('E')) {
                bases.emplace_back(key, entry.partsOfSpeech);
            }
        }
        for (const auto& [base, parts] : bases) {
            Inflections& found = inflections_[base];
            if (parts.Has('N')) {
                // "men" is the plural of "man"; "mans" is only a verb form.
                const bool menPlural = EndsWith(base, "MAN") &&
                                       entries_.contains(base.substr(0, base.size() - 2) + "EN");
                for (const auto& form : SFormCandidates(base)) {
                    if (menPlural && EndsWith(form, "MANS")) {
                        continue;
                    }
                    if (AddForm(form, base, 'p')) {
                        found.plurals.push_back(form);
                    }
                }
            }
            if (const int t = VerbTransitivityIndex(parts); t >= 0) {
                AddVerbForms(base, t, kThird, SFormCandidates(base), found);
                AddVerbForms(base, t, kIng, IngFormCandidates(base), found);
                AddVerbForms(base, t, kPast, EdFormCandidates(base), found);
            }
            if (parts.Has('A')) {
                AddComparisons(base);
            }
        }
        AddExceptionForms();
    }

    // A function word's own forms are listed by hand ("do", "does", "did"):
    // the rules give it no more ("dos" is no verb), but its listed forms
    // still serve to inflect phrases ("does one's best").
    void AddVerbForms(const std::string& base, int t, VerbForm form,
                      const std::vector<std::string>& candidates, Inflections& found) {
        const bool handListed = fixedReadings_.contains(base);
        for (const auto& candidate : candidates) {
            if (handListed ? fixedReadings_.contains(candidate)
                           : AddForm(candidate, base, kVerbCodes[form][t])) {
                found.verbForms[form].push_back(candidate);
            }
        }
    }

    // "bigger" is only a comparative when "biggest" exists too; otherwise the
    // -er word is more likely a noun ("setter", "number").
    void AddComparisons(const std::string& base) {
        std::vector<std::string> comparatives;
        std::vector<std::string> superlatives;
        for (const auto& c : ComparativeCandidates(base)) {
            if (Find(c) != nullptr) {
                comparatives.push_back(c);
            }
        }
        for (const auto& s : SuperlativeCandidates(base)) {
            if (Find(s) != nullptr) {
                superlatives.push_back(s);
            }
        }
        if (comparatives.empty() || superlatives.empty()) {
            return;
        }
        for (const auto& c : comparatives) {
            AddForm(c, base, 'a');
        }
        for (const auto& s : superlatives) {
            AddForm(s, base, '^');
        }
    }

    void AddExceptionForms() {
        for (const auto& [form, base] : wordNet_.Exceptions(WordNetPos::kNoun)) {
            const LexiconEntry* entry = Find(base);
            if (entry != nullptr && entry->partsOfSpeech.Has('N') && AddForm(form, base, 'p')) {
                inflections_[base].plurals.push_back(form);
            }
        }
        for (const auto& [form, base] : wordNet_.Exceptions(WordNetPos::kVerb)) {
            const LexiconEntry* entry = Find(base);
            const int t = entry == nullptr ? -1 : VerbTransitivityIndex(entry->partsOfSpeech);
            if (t < 0) {
                continue;
            }
            VerbForm kind = kPast;
            const auto sForms = SFormCandidates(base);
            if (EndsWith(form, "ING")) {
                kind = kIng;
            } else if (std::find(sForms.begin(), sForms.end(), form) != sForms.end() ||
                       form == "HAS" || form == "IS" || form == "DOES" || form == "GOES") {
                kind = kThird;
            }
            Inflections& found = inflections_[base];
            if (fixedReadings_.contains(base) ? fixedReadings_.contains(form)
                                              : AddForm(form, base, kVerbCodes[kind][t])) {
                found.verbForms[kind].push_back(form);
                found.irregularPast = found.irregularPast || kind == kPast;
            }
        }
        for (const auto& [form, base] : wordNet_.Exceptions(WordNetPos::kAdjective)) {
            const LexiconEntry* entry = Find(base);
            if (entry != nullptr && entry->partsOfSpeech.Has('A')) {
                AddForm(form, base, EndsWith(form, "ST") ? '^' : 'a');
            }
        }
    }

    void AddPossessives() {
        for (auto& [key, entry] : entries_) {
            const ScowlWord* word = scowl_.Find(key);
            if (word == nullptr || !word->possessive || fixedReadings_.contains(key) ||
                !EndsWith(key, "'S")) {
                continue;
            }
            entry.partsOfSpeech.Add('S');
            RecordBase(key, key.substr(0, key.size() - 2), 'S');
        }
    }

    // Readings for words that neither WordNet nor the inflection rules
    // explain, from their shape: names, abbreviations, derived words,
    // prefixed words and compounds.
    void AddDerivedReadings() {
        std::vector<std::pair<std::string, std::string>> found;
        for (const auto& [key, entry] : entries_) {
            if (!entry.partsOfSpeech.Empty() || IsPhrase(key)) {
                continue;
            }
            const std::string codes = DerivedPartsOfSpeech(key, entries_, scowl_);
            if (!codes.empty()) {
                found.emplace_back(key, codes);
            }
        }
        for (const auto& [key, codes] : found) {
            entries_[key].partsOfSpeech.Add(codes);
        }
    }

    bool KnownLemma(const std::string& key) const {
        return wordNet_.Find(key) != nullptr || IsFunctionWord(key);
    }

    // Words WordNet does not know are one step rarer; abbreviations are
    // never better than average, possessives two steps rarer.
    void AdjustRarity() {
        for (auto& [key, entry] : entries_) {
            if (IsFunctionWord(key)) {
                continue;
            }
            bool known = KnownLemma(key);
            if (const auto it = formBases_.find(key); !known && it != formBases_.end()) {
                for (const auto& base : it->second) {
                    known = known || KnownLemma(base) || formBases_.contains(base);
                }
            }
            if (!known) {
                entry.rarity = std::min(entry.rarity + 1, 9);
                unknownToWordNet_.insert(key);
            }
            // The smallest list leans to computing ("byte", "cursor", "mod"):
            // a common base word that WordNet's sense counts never saw in use
            // is not as cheap as "room".
            if (entry.rarity <= kCommonRarity && !formBases_.contains(key)) {
                const WordNetLemma* lemma = wordNet_.Find(key);
                if (lemma != nullptr && lemma->TagCount() == 0) {
                    entry.rarity = kCommonRarity + 2;
                }
            }
            CalibrateOnUsage(key, entry);
            const ScowlWord* word = scowl_.Find(key);
            if (word != nullptr && word->MainlyAbbreviation()) {
                entry.rarity = std::min(std::max(entry.rarity + 2, kAbbreviationRarity), 9);
            }
            if (entry.attributes.Has('E') || HasNoVowel(key) || ShortFormOfSynonym(key, entry)) {
                entry.rarity = std::max(entry.rarity, kAbbreviationRarity);  // or a symbol
            }
        }
    }

    // A capitalised word is a name unless WordNet knows it, or the word it
    // is a form of, only as a kind ("Presbyterians", "Catholic").
    bool IsName(const std::string& key) const {
        auto kindOnly = [&](const std::string& word) {
            const WordNetLemma* lemma = wordNet_.Find(word);
            return lemma != nullptr && !wordNet_.NamesAnIndividual(*lemma);
        };
        if (wordNet_.Find(key) != nullptr) {
            return !kindOnly(key);
        }
        const auto it = formBases_.find(key);
        return it == formBases_.end() ||
               std::none_of(it->second.begin(), it->second.end(), kindOnly);
    }

    // Times per million a word is used: the corpus's count of the form
    // itself, or its lemma's sense counts; 0 when neither source saw it.
    double UsagePerMillion(const std::string& key) const {
        double perMillion = 0;
        if (options_.usage != nullptr) {
            if (const WordUsage* usage = options_.usage->Find(key)) {
                perMillion = options_.usage->PerMillion(usage->Total());
            }
        }
        if (const WordNetLemma* lemma = wordNet_.Find(key)) {
            perMillion = std::max(perMillion, kSenseCountsPerMillion * lemma->TagCount());
        } else if (const auto it = formBases_.find(key); it != formBases_.end()) {
            for (const auto& base : it->second) {
                if (const WordNetLemma* baseLemma = wordNet_.Find(base)) {
                    perMillion = std::max(perMillion, kFormShareOfLemma * kSenseCountsPerMillion *
                                                          baseLemma->TagCount());
                }
            }
        }
        return perMillion;
    }

    // The word lists' size levels say how widely a word is known, not how
    // often it is used: "nay", "inane" and "wade" share the smallest list
    // with "year". A word the corpora saw far less than its level says is
    // one step rarer; only one, since they see little of everyday speech
    // ("cat" is in the newspaper once).
    void CalibrateOnUsage(const std::string& key, LexiconEntry& entry) const {
        if (options_.usage == nullptr || IsPhrase(key) || entry.attributes.Has('E')) {
            return;
        }
        if (RarityOfUsage(UsagePerMillion(key)) > entry.rarity + 1) {
            entry.rarity = std::min(entry.rarity + 1, 9);
        }
    }

    // "Feb", "Fri", "Jr", "Mr", "Esth": a short capitalised word that WordNet
    // holds beside a longer word of the same sense which it abbreviates (the
    // same first letter, its letters in order).
    bool ShortFormOfSynonym(const std::string& key, const LexiconEntry& entry) const {
        constexpr std::size_t kLongestShortForm = 4;
        const WordNetLemma* lemma = wordNet_.Find(key);
        if (lemma == nullptr || !entry.attributes.Has('D') || key.size() > kLongestShortForm) {
            return false;
        }
        auto abbreviates = [&](const std::string& word) {
            if (word.size() <= key.size() + 1 || word[0] != key[0] || IsPhrase(word)) {
                return false;
            }
            std::size_t at = 0;
            for (char c : word) {
                at += at < key.size() && c == key[at];
            }
            return at == key.size();
        };
        for (int pos = 0; pos < kWordNetPosCount; ++pos) {
            for (const auto& sense : lemma->senses[pos]) {
                const Synset* synset =
                    wordNet_.FindSynset(static_cast<WordNetPos>(pos), sense.synset);
                if (synset != nullptr &&
                    std::any_of(synset->words.begin(), synset->words.end(), abbreviates)) {
                    return true;
                }
            }
        }
        return false;
    }

    // Fillers a reader takes for junk are left out, since rarity cannot keep
    // them out of the top lines: the length term of the score makes a long
    // word cheap however rare it is ("cnidarian", "incarnadine"), and a short
    // subject has few other words to offer. Left out is the rarest step, the
    // abbreviations, letter strings and symbols ("LBJ", "Th", "Hg") and the
    // words that neither WordNet nor the everyday lists know, and,
    // where the tagged corpus is at hand, the words beyond the everyday lists
    // that no corpus saw in use and the names beyond them too that it saw
    // hardly at all ("Ferber", "Rankine"). Our own lists keep what they name,
    // bar the symbols.
    void DropFillers() {
        const std::set<std::string> listed =
            ListedWords([](ListRole role) { return role != ListRole::kSymbols; });
        std::vector<std::string> dropped;
        for (const auto& [key, entry] : entries_) {
            if (IsFunctionWord(key) || IsPhrase(key) || listed.contains(key)) {
                continue;
            }
            if (entry.rarity >= kAbbreviationRarity) {
                dropped.push_back(key);
                ++stats_.rarestWords;
            } else if (UnusedRareWord(key, entry)) {
                dropped.push_back(key);
                ++stats_.unusedRareWords;
            }
        }
        for (const auto& key : dropped) {
            entries_.erase(key);
            excluded_.insert(key);
        }
    }

    // A name is held to a higher bar than a word: a newspaper mentions many
    // a person or place once ("Fahd"), and a reader knows none of them.
    bool UnusedRareWord(const std::string& key, const LexiconEntry& entry) const {
        if (options_.usage == nullptr) {
            return false;  // without the tagged corpus, unseen says too little
        }
        if (entry.attributes.Has('D') && IsName(key)) {
            return entry.rarity >= kUnratedRarity &&
                   RarityOfUsage(UsagePerMillion(key)) > kUnratedRarity;
        }
        return entry.rarity >= kRareRarity && UsagePerMillion(key) == 0 &&
               !DerivedFromEverydayWord(key);
    }

    // A transparent derivative of an everyday word in use reads as easily as
    // its base, though no corpus saw the form itself: an agent noun or an
    // "-ish" adjective ("starer", "bellower", "weakish"). Long derivatives
    // ("-ness", "-ly") stay out: the length term makes them cheap fillers.
    bool DerivedFromEverydayWord(const std::string& key) const {
        static constexpr std::array<std::string_view, 2> kSuffixes = {"ER", "ISH"};
        constexpr int kEverydayRarity = 5;  // SCOWL's lists up to size 50
        auto everyday = [&](const std::string& base) {
            const auto it = entries_.find(base);
            return it != entries_.end() && it->second.rarity <= kEverydayRarity &&
                   UsagePerMillion(base) > 0;
        };
        for (const auto suffix : kSuffixes) {
            if (key.size() < suffix.size() + 3 || !EndsWith(key, suffix)) {
                continue;
            }
            const auto bases = StemSpellings(key.substr(0, key.size() - suffix.size()));
            if (std::any_of(bases.begin(), bases.end(), everyday)) {
                return true;
            }
        }
        return false;
    }

    // A possessive is a poorer anagram word than its noun: two steps rarer.
    // Words used mainly as adjectives have none ("raw's").
    void AdjustPossessives() {
        std::vector<std::string> dropped;
        for (auto& [key, entry] : entries_) {
            if (!entry.partsOfSpeech.Has('S') || !EndsWith(key, "'S") || IsFunctionWord(key)) {
                continue;
            }
            const std::string base = key.substr(0, key.size() - 2);
            const LexiconEntry* baseEntry = Find(base);
            if (baseEntry == nullptr) {
                entry.rarity = std::min(entry.rarity + 2, 9);
                continue;
            }
            if (AdjectiveLed(base, *baseEntry) || OwnsNothing(base, *baseEntry)) {
                entry.partsOfSpeech.Remove('S');
                if (entry.partsOfSpeech.Empty()) {
                    dropped.push_back(key);
                }
                continue;
            }
            entry.rarity = std::min(std::max(entry.rarity, baseEntry->rarity + 2), 9);
        }
        for (const auto& key : dropped) {
            entries_.erase(key);
            excluded_.insert(key);
        }
    }

    // A function word that is neither noun nor pronoun has no possessive
    // ("in's", "if's", "by's"); "someone's" and "nothing's" stay.
    bool OwnsNothing(const std::string& key, const LexiconEntry& entry) const {
        return IsFunctionWord(key) && !entry.partsOfSpeech.Has('N') &&
               !entry.partsOfSpeech.Has('r');
    }

    // The word is read as an adjective far more than as a noun.
    bool AdjectiveLed(const std::string& key, const LexiconEntry& entry) const {
        if (!entry.partsOfSpeech.Has('A')) {
            return false;
        }
        if (!entry.partsOfSpeech.Has('N') && !entry.partsOfSpeech.Has('p')) {
            return true;
        }
        const WordNetLemma* lemma = wordNet_.Find(key);
        return lemma != nullptr &&
               lemma->TagCount(WordNetPos::kAdjective) > 2 * lemma->TagCount(WordNetPos::kNoun);
    }

    // Symbols of the elements and units ("Zn", "Hz") are rarer than any
    // abbreviation, wherever the lexicon holds them as symbols.
    void AdjustSymbols() {
        for (const auto& list : lists_) {
            if (list.role != ListRole::kSymbols) {
                continue;
            }
            for (const auto& line : list.lines) {
                LexiconEntry* entry = Find(line.word);
                if (entry != nullptr && !IsFunctionWord(line.word) &&
                    (entry->attributes.Has('D') || entry->attributes.Has('E'))) {
                    entry->rarity = std::max(entry->rarity, kSymbolRarity);
                }
            }
        }
    }

    bool ListedAs(ListRole role, const std::string& key) const {
        for (const auto& list : lists_) {
            if (list.role == role) {
                for (const auto& line : list.lines) {
                    if (line.word == key) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // "men", "teeth", "windows": a plural is no singular noun as well, unless
    // the word is both ("news", "series").
    void RemoveSingularReadingOfPlurals() {
        std::set<std::string> keep;
        for (const auto& list : lists_) {
            if (list.role == ListRole::kSingularPlurals) {
                for (const auto& line : list.lines) {
                    keep.insert(line.word);
                }
            }
        }
        for (const auto& [base, found] : inflections_) {
            for (const auto& plural : found.plurals) {
                LexiconEntry* entry = Find(plural);
                if (entry != nullptr && !keep.contains(plural) && !IsFunctionWord(plural) &&
                    entry->partsOfSpeech.Has('p')) {
                    entry->partsOfSpeech.Remove('N');
                }
            }
        }
    }

    // The readings of a word, grouped as the tagged corpus counts them: the
    // codes of one group and the WordNet category its lemma is counted in.
    struct ReadingGroup {
        std::string_view codes;
        UsageReading usage;
        WordNetPos lemmaPos;
        bool lemmaForm;  // the lemma itself carries it, not an inflected form
    };
    static constexpr std::array<ReadingGroup, 8> kReadingGroups = {{
        {"N", UsageReading::kNoun, WordNetPos::kNoun, true},
        {"p", UsageReading::kPlural, WordNetPos::kNoun, false},
        {"VBb", UsageReading::kVerb, WordNetPos::kVerb, true},
        {"TEe", UsageReading::kVerbThird, WordNetPos::kVerb, false},
        {"QGg", UsageReading::kVerbIng, WordNetPos::kVerb, false},
        {"ZJj", UsageReading::kVerbPast, WordNetPos::kVerb, false},
        {"Aa^", UsageReading::kAdjective, WordNetPos::kAdjective, true},
        {"v", UsageReading::kAdverb, WordNetPos::kAdverb, true},
    }};
    // Enough uses to read shares from, the share below which a reading is one
    // nobody uses, and the uses that make a reading real whatever its share:
    // a common word's minor reading is a small share of many uses ("just" as
    // an adjective, "home" as an adverb).
    static constexpr double kCorpusEvidence = 20;
    static constexpr double kUnusedShare = 0.02;
    static constexpr double kRealUses = 5;
    static constexpr int kSenseEvidence = 5;

    // Whether the corpora show the group's reading to be one nobody uses:
    // a tiny share of the word's own uses in the newspaper, or, where that
    // saw the word too seldom, no sense count at all in WordNet for the
    // category while the word's other senses are well counted.
    bool UnusedReading(const std::string& key, const ReadingGroup& group) const {
        if (options_.usage != nullptr) {
            if (const WordUsage* usage = options_.usage->Find(key);
                usage != nullptr && usage->Total() >= kCorpusEvidence) {
                const double uses = usage->Of(group.usage);
                return uses < kUnusedShare * usage->Total() && uses < kRealUses;
            }
        }
        auto unattested = [&](const WordNetLemma& lemma) {
            return lemma.TagCount() >= kSenseEvidence && lemma.TagCount(group.lemmaPos) == 0;
        };
        if (const WordNetLemma* lemma = wordNet_.Find(key)) {
            return group.lemmaForm && unattested(*lemma);
        }
        const auto it = formBases_.find(key);
        if (group.lemmaForm || it == formBases_.end()) {
            return false;
        }
        return std::all_of(it->second.begin(), it->second.end(), [&](const std::string& base) {
            const WordNetLemma* lemma = wordNet_.Find(base);
            return lemma != nullptr && unattested(*lemma);
        });
    }

    // WordNet and the inflection rules give a word every reading it could
    // have, and the arrangement always takes the cheapest: "cat" and "hue"
    // as verbs, "go" and "old" as nouns, "men" as a verb form. Only readings
    // the corpora give a real share are kept; a word keeps at least one.
    void DropUnusedReadings() {
        for (auto& [key, entry] : entries_) {
            if (IsPhrase(key) || IsFunctionWord(key) || entry.attributes.Has('D') ||
                entry.attributes.Has('E')) {
                continue;
            }
            CodeSet kept = entry.partsOfSpeech;
            for (const auto& group : kReadingGroups) {
                if (std::none_of(group.codes.begin(), group.codes.end(),
                                 [&](char c) { return kept.Has(c); }) ||
                    !UnusedReading(key, group)) {
                    continue;
                }
                // Our list of -s words that stay singular has the last word.
                if (group.usage == UsageReading::kNoun &&
                    ListedAs(ListRole::kSingularPlurals, key)) {
                    continue;
                }
                for (char c : group.codes) {
                    kept.Remove(c);
                }
            }
            if (!kept.Empty()) {
                entry.partsOfSpeech = kept;
            }
        }
    }

    // Names do not inflect, so "Americans" has only the reading WordNet gives
    // it, a singular noun; a capitalised -s word whose stem is a capitalised
    // noun is that noun's plural.
    void CodeProperNounPlurals() {
        for (auto& [key, entry] : entries_) {
            if (!entry.attributes.Has('D') || !EndsWith(key, "S") || IsPhrase(key) ||
                IsFunctionWord(key) || entry.partsOfSpeech.Text() != "N") {
                continue;
            }
            const LexiconEntry* stem = Find(key.substr(0, key.size() - 1));
            if (stem != nullptr && stem->attributes.Has('D') && stem->partsOfSpeech.Has('N') &&
                key.size() > 4 && !ListedAs(ListRole::kSingularPlurals, key)) {
                entry.partsOfSpeech.Remove('N');
                entry.partsOfSpeech.Add('p');
            }
        }
    }

    // Our rarity list has the last word on rarity.
    void ApplyRarities() {
        for (const auto& list : lists_) {
            if (list.role != ListRole::kRarities) {
                continue;
            }
            for (const auto& line : list.lines) {
                if (LexiconEntry* entry = Find(line.word)) {
                    entry->rarity = line.rarity;
                } else if (!Excluded(line.word)) {
                    stats_.warnings.push_back(list.name + ":" + std::to_string(line.lineNumber) +
                                              ": \"" + line.word + "\" is not in the lexicon");
                }
            }
        }
    }

    bool CommonWord(const std::string& word) const {
        const ScowlWord* info = scowl_.Find(word);
        return info != nullptr && info->lowerSize <= options_.phraseWordSize && !Excluded(word) &&
               entries_.contains(word);
    }

    // WordNet's collocations and hyphenated compounds that are everyday
    // English: two or three common words, in lower case, seen in use (or on
    // one of our lists).
    void AddWordNetPhrases() {
        std::set<std::string> curated;
        for (const auto& list : lists_) {
            if (list.role == ListRole::kEntries || list.role == ListRole::kAnnotations) {
                for (const auto& line : list.lines) {
                    curated.insert(line.word);
                }
            }
        }
        for (const auto& [key, lemma] : wordNet_.Lemmas()) {
            const bool hyphenated = key.find('-') != std::string::npos;
            if ((!IsPhrase(key) && !hyphenated) || !lemma.lowerForm || Excluded(key) ||
                entries_.contains(key)) {
                continue;
            }
            std::string spaced = key;
            std::replace(spaced.begin(), spaced.end(), '-', ' ');
            const auto words = SplitWords(spaced);
            if (words.size() < 2 || words.size() > 3 ||
                (lemma.TagCount() == 0 && !curated.contains(key)) ||
                !std::all_of(words.begin(), words.end(),
                             [&](const std::string& w) { return CommonWord(w); })) {
                continue;
            }
            // One step rarer than its rarest word: a phrase is a poorer anagram
            // word than the words it is made of, however often it is used.
            int rarity = 0;
            for (const auto& w : words) {
                rarity = std::max(rarity, entries_.at(w).rarity);
            }
            ++rarity;
            LexiconEntry& entry = entries_[key];
            entry.rarity = std::clamp(rarity, kCommonestRarity + 1, kRareRarity);
            AddLemmaReadings(key, lemma, entry);
            if (IsPhrase(key)) {
                ++stats_.wordNetPhrases;
                AddPhraseForms(key, SplitWords(key), entry);
            } else {
                ++stats_.wordNetCompounds;
            }
        }
    }

    void AddPhraseForm(const std::string& form, const std::string& base, char code,
                       const LexiconEntry& baseEntry) {
        if (Excluded(form)) {
            return;
        }
        auto [it, added] = entries_.try_emplace(form);
        if (added) {
            it->second.rarity = baseEntry.rarity;
            ++stats_.inflectedPhrases;
        }
        it->second.partsOfSpeech.Add(code);
        RecordBase(form, base, code);
    }

    // Plural of a noun phrase ("ice creams", "maids of honour") and the verb
    // forms of a phrasal verb ("gave up"), built from the single word's forms.
    void AddPhraseForms(const std::string& key, const std::vector<std::string>& words,
                        const LexiconEntry& entry) {
        const LexiconEntry snapshot = entry;
        if (snapshot.partsOfSpeech.Has('N')) {
            const bool ofPhrase = words.size() == 3 && words[1] == "OF";
            const std::size_t head = ofPhrase ? 0 : words.size() - 1;
            const auto it = inflections_.find(words[head]);
            if (it != inflections_.end() && ChieflyNoun(words[head])) {
                for (const auto& plural : it->second.plurals) {
                    auto formWords = words;
                    formWords[head] = plural;
                    AddPhraseForm(JoinWords(formWords), key, 'p', snapshot);
                }
            }
        }
        const int t = VerbTransitivityIndex(snapshot.partsOfSpeech);
        const auto it = inflections_.find(words[0]);
        if (t >= 0 && it != inflections_.end()) {
            const Inflections& forms = it->second;
            for (int form = kThird; form <= kPast; ++form) {
                for (const auto& verbForm : forms.verbForms[form]) {
                    // "tore down", not "teared down": a verb with an irregular
                    // past keeps its regular one for the other senses.
                    if (form == kPast && !PhrasePast(words[0], verbForm, forms)) {
                        continue;
                    }
                    auto formWords = words;
                    formWords[0] = verbForm;
                    AddPhraseForm(JoinWords(formWords), key, kVerbCodes[form][t], snapshot);
                }
            }
        }
    }

    // The past a phrasal verb takes: the irregular simple past where there is
    // one ("tore down", not "teared down" nor "torn down"), else the regular.
    bool PhrasePast(const std::string& base, const std::string& form, const Inflections& forms) {
        bool simpleIrregular = false;
        for (const auto& f : forms.verbForms[kPast]) {
            simpleIrregular =
                simpleIrregular || (IsIrregularForm(base, f) && !LooksLikeParticiple(f));
        }
        if (IsIrregularForm(base, form)) {
            return !LooksLikeParticiple(form);
        }
        return !simpleIrregular;
    }

    // "sick pay" has no plural: a head word used mainly as a verb is read as
    // a mass noun.
    bool ChieflyNoun(const std::string& word) const {
        const WordNetLemma* lemma = wordNet_.Find(word);
        return lemma == nullptr ||
               lemma->TagCount(WordNetPos::kNoun) >= lemma->TagCount(WordNetPos::kVerb);
    }

    bool IsIrregularForm(const std::string& base, const std::string& form) {
        if (irregularVerbForms_.empty()) {
            const auto& pairs = wordNet_.Exceptions(WordNetPos::kVerb);
            irregularVerbForms_.insert(pairs.begin(), pairs.end());
        }
        return irregularVerbForms_.contains({form, base});
    }

    void ApplyEntryLists() {
        for (const auto& list : lists_) {
            if (list.role != ListRole::kEntries) {
                continue;
            }
            for (const auto& line : list.lines) {
                if (Excluded(line.word)) {
                    continue;
                }
                auto [it, added] = entries_.try_emplace(line.word);
                LexiconEntry& entry = it->second;
                entry.partsOfSpeech.Add(line.partsOfSpeech);
                entry.attributes.Add(line.attributes);
                if (line.rarity != kNoRarity) {
                    entry.rarity = line.rarity;
                } else if (added) {
                    entry.rarity = kPhraseRarity;
                }
            }
        }
    }

    std::set<std::uint32_t> PeopleUnder(std::initializer_list<const char*> lemmas) const {
        std::set<std::uint32_t> all;
        for (const char* name : lemmas) {
            const WordNetLemma* lemma = wordNet_.Find(name);
            if (lemma == nullptr || !lemma->Has(WordNetPos::kNoun)) {
                continue;
            }
            const auto subtree =
                wordNet_.NounSubtree(lemma->senses[static_cast<int>(WordNetPos::kNoun)][0].synset);
            all.insert(subtree.begin(), subtree.end());
        }
        return all;
    }

    // Female- and male-related words from WordNet's kinds of woman and man,
    // only where that is the word's main sense ("queen" yes, "nurse" shark no).
    void ApplyGender() {
        const auto female = PeopleUnder({"WOMAN", "FEMALE PERSON"});
        const auto male = PeopleUnder({"MAN", "MALE PERSON"});
        for (auto& [key, entry] : entries_) {
            const WordNetLemma* lemma = wordNet_.Find(key);
            // Names are WordNet's instances of women and men ("Braun"), not kinds.
            if (lemma == nullptr || !lemma->Has(WordNetPos::kNoun) || IsFunctionWord(key) ||
                entry.attributes.Has('D') || entry.attributes.Has('E')) {
                continue;
            }
            const int nounTags = lemma->TagCount(WordNetPos::kNoun);
            if (2 * nounTags < lemma->TagCount()) {
                continue;  // mostly used as a verb or adjective
            }
            const std::uint32_t main = lemma->senses[static_cast<int>(WordNetPos::kNoun)][0].synset;
            const bool isFemale = female.contains(main);
            const bool isMale = male.contains(main);
            if (isFemale != isMale) {
                entry.attributes.Add(isFemale ? 'F' : 'L');
            }
        }
    }

    // Rare words whose every sense lies in a specialist's vocabulary, and the
    // rarest words that neither WordNet nor their shape explains ("acridine",
    // "abmho"; not "slinkily"), so that reports of the longest subwords pass
    // over them.
    void MarkUnfamiliar() {
        for (auto& [key, entry] : entries_) {
            if (entry.rarity < kRareRarity || IsPhrase(key)) {
                continue;
            }
            if (entry.rarity > kRareRarity && unknownToWordNet_.contains(key) &&
                entry.partsOfSpeech.Empty() && !entry.attributes.Has('D') &&
                !entry.attributes.Has('E')) {
                entry.attributes.Add('N');
                continue;
            }
            const WordNetLemma* lemma = wordNet_.Find(key);
            if (lemma == nullptr || lemma->TagCount() > 0) {
                continue;
            }
            bool technical = true;
            bool any = false;
            for (int pos = 0; pos < kWordNetPosCount && technical; ++pos) {
                for (const auto& sense : lemma->senses[pos]) {
                    const Synset* synset =
                        wordNet_.FindSynset(static_cast<WordNetPos>(pos), sense.synset);
                    any = true;
                    if (synset == nullptr ||
                        !TechnicalLexFile(static_cast<WordNetPos>(pos), synset->lexFile)) {
                        technical = false;
                        break;
                    }
                }
            }
            if (any && technical) {
                entry.attributes.Add('N');
            }
        }
    }

    void ApplyAnnotations() {
        for (const auto& list : lists_) {
            if (list.role != ListRole::kAnnotations) {
                continue;
            }
            for (const auto& line : list.lines) {
                LexiconEntry* entry = Find(line.word);
                if (entry == nullptr) {
                    if (!Excluded(line.word)) {
                        ++stats_.unknownAnnotations;
                        stats_.warnings.push_back(list.name + ":" +
                                                  std::to_string(line.lineNumber) + ": \"" +
                                                  line.word + "\" is not in the lexicon");
                    }
                    continue;
                }
                entry->attributes.Add(line.attributes);
            }
        }
    }

    void PropagateAttributes() {
        PropagateAttributes(formBases_, kMeaningAttributes);
        PropagateAttributes(nounFormBases_, kNounAttributes);
    }

    void PropagateAttributes(const std::map<std::string, std::set<std::string>>& bases,
                             std::string_view codes) {
        for (const auto& [form, formBases] : bases) {
            LexiconEntry* entry = Find(form);
            if (entry == nullptr) {
                continue;
            }
            const bool possessive = IsPossessive(form);
            for (const auto& base : formBases) {
                if (const LexiconEntry* baseEntry = Find(base)) {
                    for (char code : codes) {
                        if (possessive && kToneAttributes.find(code) != std::string_view::npos) {
                            continue;
                        }
                        if (baseEntry->attributes.Has(code)) {
                            entry->attributes.Add(code);
                        }
                    }
                }
            }
        }
    }

    void Finish() {
        for (auto it = entries_.begin(); it != entries_.end();) {
            const std::string& key = it->first;
            const bool valid = !key.empty() && CountLetters(key) > 0 &&
                               std::all_of(key.begin(), key.end(), IsKeyCharacter) &&
                               (CountLetters(key) > 1 || IsFunctionWord(key));
            if (!valid || Excluded(key)) {
                it = entries_.erase(it);
                continue;
            }
            NormaliseTransitivity(it->second.partsOfSpeech);
            if (it->second.rarity == kNoRarity) {
                it->second.rarity = kUnratedRarity;
            }

            ++it;
        }
    }

    const ScowlLists& scowl_;
    const WordNet& wordNet_;
    const std::vector<CuratedList>& lists_;
    const AssemblyOptions& options_;
    EntryMap& entries_;
    AssemblyStats& stats_;

    std::set<std::string> excluded_;
    std::set<std::string> functionWords_;
    std::set<std::string> fixedReadings_;     // function words whose codes no rule may add to
    std::set<std::string> unknownToWordNet_;  // neither a lemma nor a form of one
    std::map<std::string, std::set<std::string>> formBases_;      // inflected form -> its bases
    std::map<std::string, std::set<std::string>> nounFormBases_;  // plurals and possessives only
    std::map<std::string, Inflections> inflections_;              // base -> forms found
    std::set<std::pair<std::string, std::string>> irregularVerbForms_;  // (form, base)
};

}  // namespace

int RarityOfSize(int size) {
    // No word is free: the commonest list starts at 1, so that every word an
    // anagram places costs a step and three short words do not beat two good
    // ones. 0 is left to the articles.
    constexpr std::array<std::pair<int, int>, 8> kLevels = {
        {{10, 1}, {20, 2}, {35, 3}, {40, 4}, {50, 5}, {60, 6}, {70, 7}, {80, 8}}};
    for (const auto& [largest, rarity] : kLevels) {
        if (size <= largest) {
            return rarity;
        }
    }
    return 9;
}

bool AssembleLexicon(const ScowlLists& scowl, const WordNet& wordNet,
                     const std::vector<CuratedList>& lists, const AssemblyOptions& options,
                     EntryMap* entries, AssemblyStats* stats, std::string* error) {
    if (scowl.words.empty()) {
        *error = "The SCOWL word lists are empty";
        return false;
    }
    if (wordNet.Lemmas().empty()) {
        *error = "WordNet has no lemmas";
        return false;
    }
    entries->clear();
    *stats = AssemblyStats{};
    Assembler(scowl, wordNet, lists, options, entries, stats).Run();
    return true;
}

}  // namespace quorlax::lexicon_build
