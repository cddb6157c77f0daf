// Subword scores and ratings: the score the scan gives an entry, the rating
// bands a score falls into, and the form in which a subword is shown.
// Pure functions; the engine keeps the counters and applies re-ratings.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/run_settings.h"
#include "engine/words/subword.h"

namespace quorlax {

// Lower is better. The value is the rating's index in CategoryCounts.
enum class Rating : int { Superb = 0, Ideal, Excellent, Good, Average, Poor, Terrible };

inline constexpr int kRatingCount = 7;

struct RatingBand {
    Rating rating;
    const char* name;
    int lowestScore;
    int highestScore;
    int reRateScore;  // the score a user re-rating sets
};

inline constexpr std::array<RatingBand, kRatingCount> kRatingBands = {{
    {Rating::Superb, "Superb", 1, 8, 1},
    {Rating::Ideal, "Ideal", 9, 17, 13},
    {Rating::Excellent, "Excellent", 18, 29, 26},
    {Rating::Good, "Good", 30, 49, 40},
    {Rating::Average, "Average", 50, 79, 70},
    {Rating::Poor, "Poor", 80, 99, 90},
    {Rating::Terrible, "Terrible", 100, 255, 140},
}};

constexpr int RatingIndex(Rating rating) {
    return static_cast<int>(rating);
}
constexpr const RatingBand& BandOf(Rating rating) {
    return kRatingBands[RatingIndex(rating)];
}
constexpr int ReRateScore(Rating rating) {
    return BandOf(rating).reRateScore;
}

// The band holding a score; scores below 1 count as Superb, above 255 as Terrible.
Rating RatingOf(int score);

// The name shown beside a subword. Its top threshold is one lower than
// RatingOf's: a score of 8 is counted Superb but named Ideal, and only a
// user's re-rating earns the name Superb.
std::string_view RatingName(const Subword& subword);

// Primary key of the by-rating store: 2 for scan scores below 18, then
// 3 (<30), 4 (<50), 5 (<80), 6 (<100), 7.
int ScanScoreCategory(int scanScore);

// What the scan knows of an entry when it scores it. The word's length L is
// word.size(): spaces, apostrophes and hyphens count.
struct ScoreInput {
    int rarity = 5;  // 0..9
    std::string_view word;
    std::uint32_t attributes = 0;     // attr::
    std::uint8_t state = 0;           // subword_state::
    std::uint32_t partsOfSpeech = 0;  // pos::
    bool droppedH = false;            // the 'ARRY variant of HARRY
};

// The scan score, 10..255. `subject` is the subject exactly as typed.
int ScanScore(const ScoreInput& input, const RunSettings& settings, std::string_view subject);

// The same for a subword record the scan has filled in (text, rarity,
// attributes, state, parts of speech).
int ScanScore(const Subword& subword, bool droppedH, const RunSettings& settings,
              std::string_view subject);

// The text as shown in lists, anagrams and reports: small letters, except
// that Uppercase keeps every capital and Capitalised or Exclamatory keep the
// first character.
std::string DisplayForm(const Subword& subword);

}  // namespace quorlax
