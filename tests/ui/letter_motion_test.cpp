// The letter strip's rules without drawing: which letter goes where, the arcs
// they travel and the order in which rows are played.
#include "app/strip/letter_motion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "app/strip/letter_strip.h"

namespace quorlax {
namespace {

// Every letter of `from` has exactly one partner of the same letter in `to`.
void ExpectOneToOne(std::string_view from, std::string_view to) {
    const std::vector<int> partners = PairLetters(from, to);
    const std::vector<std::size_t> fromLetters = LetterPositions(from);
    const std::vector<std::size_t> toLetters = LetterPositions(to);
    ASSERT_EQ(partners.size(), fromLetters.size());
    std::set<int> taken;
    for (std::size_t k = 0; k < partners.size(); ++k) {
        ASSERT_GE(partners[k], 0) << "letter " << k << " of " << from;
        EXPECT_TRUE(taken.insert(partners[k]).second) << "partner taken twice";
        const char a = from[fromLetters[k]];
        const char b = to[toLetters[static_cast<std::size_t>(partners[k])]];
        EXPECT_EQ(std::tolower(a), std::tolower(b));
    }
    EXPECT_EQ(taken.size(), toLetters.size());
}

TEST(LetterMotionTest, PairsEveryLetterWithOnePlace) {
    struct Case {
        const char* from;
        const char* to;
        std::vector<int> partners;
    } cases[] = {
        {"abc", "cab", {1, 2, 0}},
        {"aab", "aba", {0, 2, 1}},            // repeated letters in order
        {"Clint", "lintC", {4, 0, 1, 2, 3}},  // capitals anywhere
        {"a b-c", "C'B A!", {2, 1, 0}},       // spaces and punctuation are no letters
        {"ab", "a", {0, -1}},                 // no partner left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_EQ(PairLetters(c.from, c.to), c.partners);
    }
    for (auto [from, to] : {std::pair{"Clint Eastwood", "Old West action"},
                            std::pair{"Old West action", "Clint Eastwood"},
                            std::pair{"Mississippi", "I, sip PIS sims"}}) {
        SCOPED_TRACE(std::string(from) + " -> " + to);
        ExpectOneToOne(from, to);
    }
    EXPECT_EQ(LetterPositions("a b-C'd!"), (std::vector<std::size_t>{0, 2, 4, 6}));
    // Byte positions: the accented letter takes two bytes; a sign is no letter.
    EXPECT_EQ(LetterPositions("R\xC3\xA9"
                              "e \xE2\x82\xAC!"),
              (std::vector<std::size_t>{0, 1, 3}));
}

TEST(LetterMotionTest, LettersTravelAlongArcsIntoTheirPlaces) {
    const std::vector<int> start{0, 40, 80, 120};
    const std::vector<int> target{120, 80, 40, 120};  // the last one stays
    const int line = 20;
    std::optional<MoveFrames> frames = PlanMove(start, target, line, 4, 600);
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->size(), 15u) << "120 pixels at 8 a frame";
    for (std::size_t f = 0; f < frames->size(); ++f) {
        const std::vector<LetterPlace>& places = (*frames)[f];
        ASSERT_EQ(places.size(), 4u);
        // A letter that does not move arrives in the first frame, on the line.
        EXPECT_TRUE(places[3].arrived);
        EXPECT_EQ(places[3].y, line);
        for (std::size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE(testing::Message() << "frame " << f << " letter " << k);
            const LetterPlace& p = places[k];
            if (p.arrived) {
                EXPECT_EQ(p.x, target[k]);
                EXPECT_EQ(p.y, line);
                continue;
            }
            EXPECT_GE(p.x, std::min(start[k], target[k]));
            EXPECT_LE(p.x, std::max(start[k], target[k]));
            if (k % 2 == 0)
                EXPECT_LE(p.y, line) << "even letters rise";
            else
                EXPECT_GE(p.y, line) << "odd letters dip";
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y, 2 * line);
        }
    }
    // The longest move arcs highest at its middle; all end in their places.
    const int middle = (*frames)[7][0].y;
    EXPECT_LT(middle, (*frames)[1][0].y);
    EXPECT_LT(middle, line - 10);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_TRUE(frames->back()[k].arrived);
        EXPECT_EQ(frames->back()[k].x, target[k]);
    }
}

TEST(LetterMotionTest, ShortMovesLimitsAndFlatLines) {
    // Under 8 pixels: one frame in which everything arrives.
    std::optional<MoveFrames> short_ = PlanMove({0, 10}, {7, 3}, 20, 2, 600);
    ASSERT_TRUE(short_);
    ASSERT_EQ(short_->size(), 1u);
    EXPECT_TRUE((*short_)[0][0].arrived && (*short_)[0][1].arrived);

    // More letters to arrive than move: never complete, refused at the limit.
    EXPECT_FALSE(PlanMove({0}, {100}, 20, 2, 600));
    // Frames beyond what is left of the limit.
    EXPECT_FALSE(PlanMove({0}, {800}, 20, 1, 50));
    EXPECT_TRUE(PlanMove({0}, {800}, 20, 1, 100));

    // A line at the strip's top leaves no room: letters stay on it.
    std::optional<MoveFrames> flat = PlanMove({0, 100}, {100, 0}, 0, 2, 600);
    ASSERT_TRUE(flat);
    for (const auto& places : *flat) {
        for (const LetterPlace& p : places)
            EXPECT_EQ(p.y, 0);
    }
}

// Rows with marks, the selection rule already applied.
class FakeRows : public AnimationRows {
  public:
    explicit FakeRows(std::vector<std::size_t> rows) : rows_(std::move(rows)) {}
    std::vector<std::size_t> Rows() const override { return rows_; }
    bool Marked(std::size_t row) const override { return marks_.count(row) && marks_.at(row); }
    void ToggleMark(std::size_t row) override { marks_[row] = !Marked(row); }
    std::string Text(std::size_t row) const override { return "row" + std::to_string(row); }
    std::vector<std::size_t> rows_;

  private:
    std::map<std::size_t, bool> marks_;
};

TEST(AnimationRowsTest, RowsArePlayedInTurnFromTheTop) {
    FakeRows rows({0, 1, 2});
    bool phase = true;
    std::vector<std::string> played;
    for (int i = 0; i < 7; ++i)
        played.push_back(PickNextText(rows, phase));
    EXPECT_EQ(played,
              (std::vector<std::string>{"row0", "row1", "row2", "row0", "row1", "row2", "row0"}));

    // A new selection restricts the play to it; nothing to play gives nothing.
    rows.rows_ = {5, 7};
    std::vector<std::string> selected;
    for (int i = 0; i < 4; ++i)
        selected.push_back(PickNextText(rows, phase));
    EXPECT_EQ(selected, (std::vector<std::string>{"row5", "row7", "row5", "row7"}));
    rows.rows_ = {};
    EXPECT_EQ(PickNextText(rows, phase), "");
}

}  // namespace
}  // namespace quorlax
