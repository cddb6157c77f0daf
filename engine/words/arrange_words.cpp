#include "engine/words/arrange_words.h"

#include <algorithm>
#include <climits>

namespace quorlax {

// clang-format off
const std::uint8_t ClassCost[kWordClassCount][kWordClassCount] = {
    {0, 0, 0, 0, 0, 3, 3, 3, 0, 3, 3, 3, 0, 3, 3, 3, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 0
    {1, 2, 2, 5, 9, 0, 3, 5, 9, 0, 3, 5, 9, 0, 3, 5, 7, 7, 7, 5, 0, 7, 7, 7, 9, 9, 1, 5, 5, 3},  // 1
    {1, 5, 5, 5, 0, 9, 3, 5, 0, 9, 3, 5, 0, 9, 3, 5, 7, 7, 7, 5, 0, 7, 7, 7, 9, 9, 1, 5, 5, 3},  // 2
    {9, 0, 0, 6, 9, 9, 4, 9, 9, 9, 4, 9, 9, 9, 4, 9, 0, 0, 0, 7, 4, 5, 9, 9, 9, 9, 1, 7, 7, 9},  // 3
    {1, 1, 1, 1, 1, 5, 5, 5, 1, 5, 5, 5, 1, 5, 5, 5, 1, 1, 1, 0, 0, 4, 2, 2, 9, 9, 0, 5, 5, 5},  // 4
    {1, 1, 1, 1, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 1, 1, 1, 0, 0, 4, 2, 2, 9, 9, 0, 5, 5, 5},  // 5
    {1, 1, 1, 1, 5, 5, 2, 5, 5, 5, 2, 5, 5, 5, 2, 5, 1, 1, 1, 0, 0, 4, 2, 2, 9, 9, 0, 5, 5, 5},  // 6
    {1, 1, 1, 1, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 1, 1, 1, 0, 0, 4, 2, 2, 9, 9, 0, 5, 5, 5},  // 7
    {7, 0, 0, 1, 1, 5, 5, 5, 1, 5, 5, 5, 1, 5, 5, 5, 0, 0, 0, 0, 0, 4, 2, 2, 9, 9, 0, 5, 5, 5},  // 8
    {7, 0, 0, 1, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0, 0, 0, 0, 0, 4, 2, 2, 9, 9, 0, 5, 5, 5},  // 9
    {7, 0, 0, 1, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0, 0, 0, 0, 0, 4, 2, 2, 9, 9, 0, 5, 5, 5},  // 10
    {7, 0, 0, 1, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0, 0, 0, 0, 0, 4, 2, 2, 9, 9, 0, 5, 5, 5},  // 11
    {0, 5, 5, 5, 1, 5, 5, 5, 1, 5, 5, 5, 1, 5, 5, 5, 6, 6, 6, 0, 0, 4, 2, 2, 9, 9, 0, 5, 5, 5},  // 12
    {0, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 0, 0, 4, 2, 2, 9, 9, 0, 5, 5, 5},  // 13
    {0, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 0, 0, 4, 2, 2, 9, 9, 0, 5, 5, 5},  // 14
    {0, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 0, 0, 4, 2, 2, 9, 9, 0, 5, 5, 5},  // 15
    {5, 0, 0, 2, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 1, 2, 3, 5, 0, 5, 8, 8, 9, 9, 5, 5, 5, 5},  // 16
    {5, 0, 0, 2, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 1, 1, 5, 5, 0, 5, 8, 8, 9, 9, 5, 5, 5, 5},  // 17
    {5, 0, 0, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 2, 3, 1, 5, 0, 5, 8, 8, 9, 9, 5, 5, 5, 5},  // 18
    {1, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 3, 0, 4, 4, 4, 9, 9, 3, 5, 5, 5},  // 19
    {9, 1, 1, 1, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 0, 0, 0, 0, 9, 0, 0, 0, 9, 9, 0, 3, 3, 3},  // 20
    {8, 6, 6, 6, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 5, 3, 9, 3, 3, 9, 9, 6, 7, 7, 7},  // 21
    {9, 0, 0, 1, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0, 0, 0, 9, 9, 9, 9, 9, 9, 9, 7, 9, 9, 9},  // 22
    {9, 0, 0, 1, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0, 0, 8, 9, 9, 9, 9, 9, 9, 9, 7, 9, 9, 9},  // 23
    {0, 0, 0, 0, 0, 3, 3, 3, 0, 3, 3, 3, 0, 3, 3, 3, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 24
    {0, 0, 0, 0, 0, 3, 3, 3, 0, 3, 3, 3, 0, 3, 3, 3, 0, 0, 0, 0, 5, 0, 0, 0, 0, 9, 0, 0, 0, 0},  // 25
    {4, 0, 0, 0, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 1, 1, 1, 1, 0, 5, 0, 0, 9, 9, 5, 5, 5, 5},  // 26
    {9, 0, 0, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0, 0, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9},  // 27
    {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0, 0, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9},  // 28
    {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0, 0, 9, 9, 9, 9, 9, 9},  // 29
};
// clang-format on

namespace {

// Working classes are indices into a 31-wide table whose extra index stands
// for "classless": every junction touching it costs 6, so the class search
// needs no special case for classless words.
constexpr int kClasslessIndex = kWordClassCount;
constexpr int kTableWidth = kWordClassCount + 1;

struct JunctionTable {
    std::uint8_t cost[kTableWidth][kTableWidth];
};

// Built at start-up: ClassCost is an extern const, not usable in a constant expression.
JunctionTable MakeJunctionTable() {
    JunctionTable table{};
    for (int x = 0; x < kTableWidth; ++x) {
        for (int y = 0; y < kTableWidth; ++y) {
            table.cost[x][y] = (x == kClasslessIndex || y == kClasslessIndex)
                                   ? static_cast<std::uint8_t>(kClasslessJunctionCost)
                                   : ClassCost[x][y];
        }
    }
    return table;
}

const JunctionTable kJunction = MakeJunctionTable();

constexpr std::int64_t kIterationCap = std::int64_t{1} << 40;

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsVowelLetter(char c) {
    switch (AsciiLower(c)) {
        case 'a':
        case 'e':
        case 'i':
        case 'o':
        case 'u':
            return true;
        default:
            return false;
    }
}

// True when `text` is `word` or ends with a space and `word` (`word` in lower case).
bool IsOrEndsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size())
        return false;
    const std::size_t start = text.size() - word.size();
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (AsciiLower(text[start + i]) != word[i])
            return false;
    }
    return start == 0 || text[start - 1] == ' ';
}

// The words of one arrangement, reduced to what the cost search reads.
struct WordSet {
    int n = 0;
    std::uint8_t choiceCount[kMaxArrangedWords];                 // at least 1
    std::uint8_t choice[kMaxArrangedWords][kMaxClassesPerWord];  // junction table indices
    bool anyArticle = false;
    bool singleChoice = true;       // every word has one class choice: the bound is exact
    bool useBound = false;          // worth its set-up only with many orders to try
    std::int64_t combinations = 1;  // class combinations per order
    // penalty[x][y]: article penalty of word x directly before word y.
    std::uint8_t penalty[kMaxArrangedWords][kMaxArrangedWords];
    // A lower bound on any order's cost, junction by junction: the penalty
    // plus the cheapest pair of classes; from the start and to the end alone.
    std::uint16_t bound[kMaxArrangedWords][kMaxArrangedWords];
    std::uint8_t boundFromStart[kMaxArrangedWords];
    std::uint8_t boundToEnd[kMaxArrangedWords];
};

void Load(const WordProfile* const* profiles, int n, WordSet& set) {
    set.n = n;
    for (int i = 0; i < n; ++i) {
        const WordProfile& p = *profiles[i];
        const int count = std::min<int>(p.classCount, kMaxClassesPerWord);
        if (count == 0) {
            set.choiceCount[i] = 1;
            set.choice[i][0] = kClasslessIndex;
        } else {
            set.choiceCount[i] = static_cast<std::uint8_t>(count);
            for (int c = 0; c < count; ++c)
                set.choice[i][c] = p.classes[c];
        }
        set.combinations = std::min(set.combinations * set.choiceCount[i], kIterationCap);
        set.singleChoice = set.singleChoice && set.choiceCount[i] == 1;
        set.anyArticle = set.anyArticle || p.isA || p.isAn;
        std::uint8_t fromStart = UINT8_MAX;
        std::uint8_t toEnd = UINT8_MAX;
        for (int c = 0; c < set.choiceCount[i]; ++c) {
            fromStart = std::min(fromStart, kJunction.cost[0][set.choice[i][c]]);
            toEnd = std::min(toEnd, kJunction.cost[set.choice[i][c]][0]);
        }
        set.boundFromStart[i] = fromStart;
        set.boundToEnd[i] = toEnd;
    }
    set.useBound = set.singleChoice || n >= 4;
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            const int penalty = set.anyArticle ? ArticlePenalty(*profiles[x], *profiles[y]) : 0;
            set.penalty[x][y] = static_cast<std::uint8_t>(penalty);
            if (!set.useBound)
                continue;
            int cheapest = INT_MAX;
            for (int c = 0; c < set.choiceCount[x]; ++c) {
                for (int d = 0; d < set.choiceCount[y]; ++d) {
                    cheapest =
                        std::min<int>(cheapest, kJunction.cost[set.choice[x][c]][set.choice[y][d]]);
                }
            }
            set.bound[x][y] = static_cast<std::uint16_t>(penalty + cheapest);
        }
    }
}

int ArticlePenalty(const WordSet& set, const std::uint8_t* order) {
    if (!set.anyArticle)
        return 0;
    int total = 0;
    for (int p = 0; p + 1 < set.n; ++p)
        total += set.penalty[order[p]][order[p + 1]];
    return total;
}

int LowerBound(const WordSet& set, const std::uint8_t* order) {
    int total = set.boundFromStart[order[0]] + set.boundToEnd[order[set.n - 1]];
    for (int p = 0; p + 1 < set.n; ++p)
        total += set.bound[order[p]][order[p + 1]];
    return total;
}

// Lowest class cost of one order over every combination of classes; a word i
// with fixed[i] >= 0 is held to that choice. A shortest path along the order,
// so its cost is linear in the words rather than in the combinations.
int LowestClassCost(const WordSet& set, const std::uint8_t* order, const std::int8_t* fixed) {
    int cost[kMaxClassesPerWord];
    int nextCost[kMaxClassesPerWord];
    const std::uint8_t* classes = nullptr;
    int classCount = 0;
    auto choicesOf = [&](int word, const std::uint8_t*& first, int& count) {
        if (fixed != nullptr && fixed[word] >= 0) {
            first = &set.choice[word][fixed[word]];
            count = 1;
        } else {
            first = set.choice[word];
            count = set.choiceCount[word];
        }
    };
    choicesOf(order[0], classes, classCount);
    for (int c = 0; c < classCount; ++c)
        cost[c] = kJunction.cost[0][classes[c]];
    for (int p = 1; p < set.n; ++p) {
        const std::uint8_t* nextClasses = nullptr;
        int nextCount = 0;
        choicesOf(order[p], nextClasses, nextCount);
        for (int d = 0; d < nextCount; ++d) {
            const int to = nextClasses[d];
            int best = INT_MAX;
            for (int c = 0; c < classCount; ++c) {
                best = std::min(best, cost[c] + kJunction.cost[classes[c]][to]);
            }
            nextCost[d] = best;
        }
        std::copy(nextCost, nextCost + nextCount, cost);
        classes = nextClasses;
        classCount = nextCount;
    }
    int best = INT_MAX;
    for (int c = 0; c < classCount; ++c)
        best = std::min(best, cost[c] + kJunction.cost[classes[c]][0]);
    return best;
}

// The combinations of an order are tried like an odometer over the words in
// their found positions, the last word fastest, and the first to reach the
// lowest cost wins. That first one is the lexicographically smallest choice
// vector reaching it, so fix the words one by one to their smallest choice
// that still allows the lowest cost.
void ChooseClasses(const WordSet& set, const std::uint8_t* order, int lowest, Arrangement& result) {
    std::int8_t fixed[kMaxArrangedWords];
    std::fill(fixed, fixed + set.n, static_cast<std::int8_t>(-1));
    for (int i = 0; i < set.n; ++i) {
        const int last = set.choiceCount[i] - 1;
        for (int c = 0; c <= last; ++c) {
            fixed[i] = static_cast<std::int8_t>(c);
            if (c == last || LowestClassCost(set, order, fixed) == lowest)
                break;
        }
    }
    for (int p = 0; p < set.n; ++p) {
        const int word = order[p];
        const int cls = set.choice[word][fixed[word]];
        result.wordClass[p] = cls == kClasslessIndex ? kClassless : static_cast<std::int8_t>(cls);
    }
}

class OrderSearch {
  public:
    OrderSearch(const WordSet& set, Arrangement& result) : set_(set), result_(result) {}

    // Evaluates one order; it becomes the chosen one only when strictly
    // cheaper than every order before it. Returns whether it did.
    bool Evaluate(const std::uint8_t* order) {
        result_.iterations = std::min(result_.iterations + set_.combinations, kIterationCap);
        const int bound = set_.useBound ? LowerBound(set_, order) : 0;
        if (bound >= best_)
            return false;
        const int penalty = ArticlePenalty(set_, order);
        if (penalty >= best_)
            return false;  // class costs are never negative
        const int cost =
            set_.singleChoice ? bound : penalty + LowestClassCost(set_, order, nullptr);
        if (cost >= best_)
            return false;
        best_ = cost;
        bestPenalty_ = penalty;
        std::copy(order, order + set_.n, result_.order.begin());
        return true;
    }

    void Finish() {
        result_.cost = best_;
        ChooseClasses(set_, result_.order.data(), best_ - bestPenalty_, result_);
    }

  private:
    const WordSet& set_;
    Arrangement& result_;
    int best_ = INT_MAX;
    int bestPenalty_ = 0;
};

// Moves the word at position `from` to position `to`, shifting those between.
void MoveWord(std::uint8_t* order, int from, int to) {
    const std::uint8_t word = order[from];
    if (from < to) {
        std::copy(order + from + 1, order + to + 1, order + from);
    } else {
        std::copy_backward(order + to, order + from, order + from + 1);
    }
    order[to] = word;
}

int MovesFor(int k) {
    if (k > 200)
        return 5;
    if (k > 150)
        return 4;
    if (k > 100)
        return 3;
    if (k > 50)
        return 2;
    return 1;
}

void SampleOrders(int n, OrderSearch& search) {
    ArrangeRandom random(5);
    std::uint8_t base[kMaxArrangedWords];
    std::uint8_t sample[kMaxArrangedWords];
    for (int i = 0; i < n; ++i)
        base[i] = static_cast<std::uint8_t>(i);
    const int budget = n <= 8 ? 200 : 250;
    for (int k = budget; k >= 1; --k) {
        std::copy(base, base + n, sample);
        for (int move = MovesFor(k); move > 0; --move) {
            const int from = random.Next() % n;
            int to = random.Next() % n;
            while (to == from)
                to = random.Next() % n;
            MoveWord(sample, from, to);
        }
        if (k == 1)
            break;  // the last sample is drawn but never judged
        if (search.Evaluate(sample))
            std::copy(sample, sample + n, base);
    }
}

}  // namespace

WordProfile MakeWordProfile(std::uint32_t partsOfSpeech, std::string_view text) {
    WordProfile profile{};
    std::uint32_t bits = partsOfSpeech & ((std::uint32_t{1} << kWordClassCount) - 1);
    while (bits != 0 && profile.classCount < kMaxClassesPerWord) {
        profile.classes[profile.classCount++] = static_cast<std::uint8_t>(__builtin_ctz(bits));
        bits &= bits - 1;
    }
    profile.isA = IsOrEndsWithWord(text, "a");
    profile.isAn = IsOrEndsWithWord(text, "an");
    profile.startsWithVowel = !text.empty() && IsVowelLetter(text.front());
    return profile;
}

void ArrangeWords(const WordProfile* const* profiles, int count, Arrangement& result) {
    result = Arrangement{};
    const int n = std::min(count, kMaxArrangedWords);
    if (n <= 0)
        return;
    result.count = n;
    WordSet set;
    Load(profiles, n, set);
    OrderSearch search(set, result);
    if (n <= 5) {
        std::uint8_t order[5];
        for (int i = 0; i < n; ++i)
            order[i] = static_cast<std::uint8_t>(i);
        do {
            search.Evaluate(order);
        } while (std::next_permutation(order, order + n));
    } else {
        SampleOrders(n, search);
    }
    search.Finish();
}

int ProfilesOf(const Subword* const* words, int count, WordProfile* profiles,
               const WordProfile** pointers) {
    const int n = std::clamp(count, 0, kMaxArrangedWords);
    for (int i = 0; i < n; ++i) {
        profiles[i] = MakeWordProfile(*words[i]);
        pointers[i] = &profiles[i];
    }
    return n;
}

void ArrangeWords(const Subword* const* words, int count, Arrangement& result) {
    WordProfile profiles[kMaxArrangedWords];
    const WordProfile* pointers[kMaxArrangedWords];
    const int n = ProfilesOf(words, count, profiles, pointers);
    ArrangeWords(pointers, n, result);
}

}  // namespace quorlax
