#include "engine/words/scoring.h"

#include <algorithm>

namespace quorlax {
namespace {

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

// Each triple the word shares with the subject multiplies the score by 1.1,
// so a long word in a long, repetitive subject would overflow. Past this
// bound the final clamp gives 255 whatever happens in between, so the loop
// can stop.
constexpr std::int64_t kShuffleCeiling = 1 << 20;

std::int64_t ShuffleBonus(std::int64_t score, std::string_view word, std::string_view subject) {
    const std::size_t length = word.size();
    if (subject.size() > 3) {
        for (std::size_t i = 0; i + 3 <= length; ++i) {
            for (std::size_t j = 0; j + 3 <= subject.size(); ++j) {
                if (!EqualFolded(word.substr(i, 3), subject.substr(j, 3)))
                    continue;
                score = score * 11 / 10 + 2;
                if (score > kShuffleCeiling)
                    return score;
            }
        }
    }
    if (subject.size() > length) {
        bool occurs = false;
        for (std::size_t j = 0; j + length <= subject.size() && !occurs; ++j) {
            occurs = EqualFolded(word, subject.substr(j, length));
        }
        if (occurs) {
            score = std::max<std::int64_t>(score, 10);
            if (length > 5) {
                score *= 3;
            } else if (length > 3) {
                score *= 2;
            }
        }
    }
    return score;
}

}  // namespace

Rating RatingOf(int score) {
    for (const auto& band : kRatingBands) {
        if (score <= band.highestScore)
            return band.rating;
    }
    return Rating::Terrible;
}

std::string_view RatingName(const Subword& subword) {
    const int score = subword.score;
    Rating rating = Rating::Terrible;
    if (score < 8) {
        rating = subword.Has(subword_state::kUserRated) ? Rating::Superb : Rating::Ideal;
    } else if (score < 18) {
        rating = Rating::Ideal;
    } else if (score < 30) {
        rating = Rating::Excellent;
    } else if (score < 50) {
        rating = Rating::Good;
    } else if (score < 80) {
        rating = Rating::Average;
    } else if (score < 100) {
        rating = Rating::Poor;
    }
    return BandOf(rating).name;
}

int ScanScoreCategory(int scanScore) {
    if (scanScore < 18)
        return 2;
    if (scanScore < 30)
        return 3;
    if (scanScore < 50)
        return 4;
    if (scanScore < 80)
        return 5;
    if (scanScore < 100)
        return 6;
    return 7;
}

int ScanScore(const ScoreInput& input, const RunSettings& settings, std::string_view subject) {
    const std::uint32_t a = input.attributes;
    auto has = [a](std::uint32_t bit) { return (a & bit) != 0; };
    const bool flatteryOrMix = settings.emphasisFlattery || settings.emphasisMix;
    const bool satireOrMix = settings.emphasisSatire || settings.emphasisMix;
    const std::int64_t length = std::max<std::int64_t>(1, input.word.size());

    // Every division truncates toward zero; E may go negative for long words.
    std::int64_t f = std::int64_t{input.rarity} * 10 + 10;
    std::int64_t e = f / (2 * length);
    if (length > 7)
        e -= f / 3;
    if (length > 10)
        e -= f / 3;
    if (length > 14)
        e -= f / 6;

    // Later rules override earlier ones.
    if (flatteryOrMix && has(attr::kFlattering))
        f = 10;
    if (satireOrMix && has(attr::kMildSatire))
        f = 20;
    if (settings.genderMale && has(attr::kMale))
        f = 15;
    if (settings.genderFemale && has(attr::kFemale) &&
        !(settings.emphasisFlattery && has(attr::kMildSatire))) {
        f = 15;
    }
    if (satireOrMix && has(attr::kStrongSatire) && (settings.genderFemale || !has(attr::kFemale))) {
        f = 10;
    }
    if (settings.interjections && has(attr::kExclamatory))
        f = 20;
    if (settings.vulgar && satireOrMix && has(attr::kOffensive))
        f = 12;
    if (settings.genderFemale && satireOrMix && has(attr::kStrongSatire) && has(attr::kFemale) &&
        f > 15) {
        f = 15;
    }

    if (settings.emphasisFlattery) {
        if (has(attr::kMildSatire))
            e += 15;
        if (has(attr::kStrongSatire))
            e += 5;
    }
    if (input.droppedH)
        e += 35;

    std::int64_t s = std::max<std::int64_t>(f + e, input.droppedH ? 35 : 5);
    if (input.state & subword_state::kFromCustomDictionary)
        s /= 3;
    if (settings.shuffle && input.word.size() >= 3)
        s = ShuffleBonus(s, input.word, subject);
    if ((settings.american && has(attr::kBritishOnly)) ||
        (settings.british && has(attr::kAmericanOnly))) {
        s += 30;
    }
    if (settings.plural && (input.partsOfSpeech & pos::kNoun))
        s /= 2;
    return static_cast<int>(std::clamp<std::int64_t>(s, 10, 255));
}

int ScanScore(const Subword& subword, bool droppedH, const RunSettings& settings,
              std::string_view subject) {
    ScoreInput input;
    input.rarity = subword.rarity;
    input.word = subword.text;
    input.attributes = subword.attributes;
    input.state = subword.state;
    input.partsOfSpeech = subword.partsOfSpeech;
    input.droppedH = droppedH;
    return ScanScore(input, settings, subject);
}

std::string DisplayForm(const Subword& subword) {
    std::string shown = subword.text;
    if (subword.attributes & attr::kUppercase)
        return shown;
    const bool keepFirst = (subword.attributes & (attr::kCapitalised | attr::kExclamatory)) != 0;
    for (std::size_t i = keepFirst ? 1 : 0; i < shown.size(); ++i)
        shown[i] = Lower(shown[i]);
    return shown;
}

}  // namespace quorlax
