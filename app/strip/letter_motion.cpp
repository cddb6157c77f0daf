#include "app/strip/letter_motion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/letter_fold.h"

namespace quorlax {
namespace {

// The small letter a character stands for in the animation: a..z, A..Z and
// the accented letters that count as one of them (é as e); 0 for any other.
char LetterAt(std::string_view text, std::size_t at) {
    const std::string_view folded = FoldedLetters(NextCharacter(text, at));
    if (folded.size() != 1)
        return 0;
    const char c = folded.front();
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Height above (or below) the line of a letter at `x` on its way from
// `start` to `target`: an arc through both ends, its top `Z` at the middle.
double ArcHeight(double x, int start, int target, double longest, int line) {
    const double c = std::abs(target - start);
    const double z = std::min(longest / 2, static_cast<double>(line)) * c / longest;
    if (z <= 0)
        return 0;  // a line as high as the strip leaves no room to travel in
    const double a = c * c / (4 * z) - 1;
    const double e = std::min(std::abs(x - start), std::abs(target - x));
    const double u = c / 2 - e;
    const double squared = (z + a) * (z + a) - u * u;
    return std::abs(std::sqrt(std::max(0.0, squared)) - a);
}

}  // namespace

std::vector<std::size_t> LetterPositions(std::string_view text) {
    std::vector<std::size_t> positions;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        if (LetterAt(text, start) != 0)
            positions.push_back(start);
        NextCharacter(text, at);
    }
    return positions;
}

std::vector<int> PairLetters(std::string_view from, std::string_view to) {
    const std::vector<std::size_t> fromLetters = LetterPositions(from);
    const std::vector<std::size_t> toLetters = LetterPositions(to);
    std::vector<bool> taken(toLetters.size(), false);
    std::vector<int> partners;
    partners.reserve(fromLetters.size());
    for (std::size_t f : fromLetters) {
        int partner = -1;
        for (std::size_t t = 0; t < toLetters.size(); ++t) {
            if (!taken[t] && LetterAt(to, toLetters[t]) == LetterAt(from, f)) {
                taken[t] = true;
                partner = static_cast<int>(t);
                break;
            }
        }
        partners.push_back(partner);
    }
    return partners;
}

std::optional<MoveFrames> PlanMove(const std::vector<int>& startX, const std::vector<int>& targetX,
                                   int line, std::size_t lettersToArrive, std::size_t maxFrames) {
    const std::size_t count = std::min(startX.size(), targetX.size());
    int longest = 0;
    for (std::size_t k = 0; k < count; ++k)
        longest = std::max(longest, std::abs(targetX[k] - startX[k]));
    const int steps = static_cast<int>(std::floor(longest * 0.125));
    // With no whole step every letter arrives in the first frame.
    const double step = steps > 0 ? static_cast<double>(longest) / steps + 0.00001
                                  : static_cast<double>(longest) + 1;

    std::vector<double> x(startX.begin(), startX.begin() + static_cast<std::ptrdiff_t>(count));
    MoveFrames frames;
    for (;;) {
        if (frames.size() >= maxFrames)
            return std::nullopt;
        std::vector<LetterPlace> places(count);
        std::size_t arrived = 0;
        for (std::size_t k = 0; k < count; ++k) {
            const int d = targetX[k] - startX[k];
            x[k] += d > 0 ? step : -step;
            LetterPlace& place = places[k];
            if ((x[k] <= targetX[k] && d <= 0) || (x[k] >= targetX[k] && d >= 0)) {
                x[k] = targetX[k];
                place = {targetX[k], line, true};
                ++arrived;
                continue;
            }
            const double h = ArcHeight(x[k], startX[k], targetX[k], longest, line);
            const double y = k % 2 == 0 ? line - h : line + h;
            place = {static_cast<int>(x[k]), static_cast<int>(y), false};
        }
        frames.push_back(std::move(places));
        if (arrived >= lettersToArrive)
            return frames;
    }
}

}  // namespace quorlax
