#include "engine/search/sense_cost.h"

namespace quorlax {
namespace {

// Classes 4..15 are the verb forms.
bool IsVerbClass(std::int8_t wordClass) {
    return wordClass >= 4 && wordClass <= 15;
}

}  // namespace

std::int32_t SenseWordsCost(const Subword* const* words, int count) {
    if (count < 2) {
        return 0;
    }
    std::int32_t cost = kSenseWordCost * (count - 1);
    for (int j = 1; j < count; ++j) {
        for (int i = 0; i < j; ++i) {
            if (words[i]->text == words[j]->text) {
                cost += kSenseRepeatCost;
                break;
            }
        }
    }
    return cost;
}

std::int32_t SenseOrderCost(const Arrangement& arrangement) {
    if (arrangement.count < 2) {
        return 0;
    }
    std::int32_t cost = IsVerbClass(arrangement.wordClass[0]) ? kSenseVerbOpeningCost : 0;
    for (int p = 1; p < arrangement.count; ++p) {
        if (IsVerbClass(arrangement.wordClass[p - 1]) && IsVerbClass(arrangement.wordClass[p])) {
            cost += kSenseVerbLinkCost;
        }
    }
    return cost;
}

}  // namespace quorlax
