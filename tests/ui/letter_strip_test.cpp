// The letter strip on screen: the subject with its compulsory letters at the
// Word stage, the animation of the anagrams at the Search stage.
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/radiobut.h>

#include "app/commands/word_commands.h"
#include "app/screens/engine_sources.h"
#include "app/strip/letter_motion.h"
#include "app/view_letter_strip.h"
#include "engine/anagrams/anagram.h"
#include "engine/base/letter_fold.h"
#include "engine/words/letter_marks.h"
#include "tests/ui/browser_stub.h"
#include "tests/ui/program_fixture.h"
#include "ui/ids.h"
#include "ui/lists/anagram_list.h"
#include "ui/lists/weed_list.h"
#include "ui/options/options_page.h"
#include "ui/options/options_sheet.h"
#include "ui/panels/stage_button.h"

namespace quorlax::test {
namespace {

using std::chrono::milliseconds;

// Compares two views of the strip: the frames and glyphs the animation holds, and the pixels the
// window really shows. The tests read the first through Strip() and the second through
// StripOnScreen().
class LetterStripTest : public ProgramTest {
  protected:
    LetterStrip& Strip() { return View().LetterStripOfView().Strip(); }

    // What the window shows on the strip now.
    wxImage StripOnScreen() {
        // The rectangle is relative to the view's client area, as is the device context below, so
        // its corner serves directly as the source offset of the copy.
        const wxRect rect = Strip().Rect();
        wxClientDC screen(&View());
        wxBitmap copy(rect.width, rect.height, 24);
        wxMemoryDC memory(copy);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
        // The bitmap must be released from the memory context before it is converted, as a
        // selected bitmap may not be used elsewhere.
        memory.SelectObject(wxNullBitmap);
        return copy.ConvertToImage();
    }

    static bool SameImage(const wxImage& a, const wxImage& b) {
        // Sizes are compared first, which keeps the byte comparison inside both buffers. An image
        // has three bytes a pixel, so 700 by 100 pixels means 210000 bytes, and one differing byte
        // makes the images unequal.
        return a.GetSize() == b.GetSize() &&
               std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
    }

    static std::string Characters(const LetterAnimation::Frame& frame) {
        std::string text;
        for (const LetterAnimation::Glyph& glyph : frame.glyphs)
            AppendUtf8(glyph.character, text);
        return text;
    }

    // The strip's part of the screenshots strip-1.. and strip-anagram as one
    // animated picture, strip-animation.gif, when ImageMagick is at hand.
    void AnimateScreenshots(std::size_t moving) {
        const char* folder = std::getenv("QUORLAX_SCREENSHOT_DIR");
        if (!folder)
            return;
        const wxRect rect = Strip().Rect();
        // The crop offset counts from the corner of the screen, so the strip's client position is
        // converted.
        const wxPoint at = View().ClientToScreen(rect.GetPosition());
        std::string command = "cd '" + std::string(folder) + "' && convert -delay 12";
        // With `moving` at 3 the command names strip-1.png to strip-3.png at 0.12 seconds each,
        // then holds strip-anagram.png for 1.2 seconds.
        for (std::size_t i = 1; i <= moving; ++i)
            command += " strip-" + std::to_string(i) + ".png";
        command += " -delay 120 strip-anagram.png -crop " + std::to_string(rect.width) + "x" +
                   std::to_string(rect.height) + "+" + std::to_string(at.x) + "+" +
                   std::to_string(at.y) + " +repage -loop 0 strip-animation.gif 2>/dev/null";
        // A failed conversion is only reported on stderr; the picture is an extra and does not
        // affect the test's result.
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "no animated picture: %s\n", command.c_str());
    }

    void RunToSearch() {
        TypeSubject("Clint Eastwood");
        Click(View().Button(Stage::Search));
        // Both conditions are needed: the stage can be on screen while the search is still
        // running. The count checked afterwards makes keptAnagrams.At(1) valid for the tests that
        // read it.
        ASSERT_TRUE(RunUntil(
            [&] { return Controller().ShownStage() == Stage::Search && SearchCompleted(Engine()); },
            std::chrono::minutes(5)));
        ASSERT_GT(Engine().keptAnagrams.Count(), 0);
    }
};

TEST(LetterAnimationTest, AccentedLettersTravelAndRestAsTheyAreWritten) {
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the "e" would become part of \xA9.
    const std::string subject =
        "Ren\xC3\xA9"
        "e Zellweger";  // é in UTF-8
    const std::string anagram = "Greener well, Zee";
    LetterAnimation animation;
    animation.SetTexts({subject, anagram, subject}, 95);
    ASSERT_TRUE(animation.RenderAnimation(wxSize(700, 100)));
    ASSERT_GE(animation.FrameCount(), 3u);
    std::string first, last;
    for (const LetterAnimation::Glyph& glyph : animation.FrameAt(0).glyphs)
        AppendUtf8(glyph.character, first);
    for (const LetterAnimation::Glyph& glyph : animation.FrameAt(animation.FrameCount() - 1).glyphs)
        AppendUtf8(glyph.character, last);
    EXPECT_EQ(first, subject);
    EXPECT_EQ(last, subject);
    // Counts characters, not bytes: the subject has 15 characters in 16 bytes, and the space has a
    // glyph too.
    EXPECT_EQ(animation.FrameAt(0).glyphs.size(), CharacterCount(subject));
    EXPECT_TRUE(animation.Compose(1).IsOk());
}

TEST_F(LetterStripTest, SearchStagePlaysTheTopAnagram) {
    RunToSearch();
    ASSERT_FALSE(Strip().Rect().IsEmpty());
    const std::string top = Engine().keptAnagrams.At(1)->displayText;
    // The size is tested before Texts()[1] is read, since the texts may not be set yet while the
    // wait polls.
    ASSERT_TRUE(RunUntil([&] {
        return Strip().HasCurrentFrame() && Strip().Animation().Texts().size() == 3 &&
               Strip().Animation().Texts()[1] == top;
    }));
    LetterAnimation& animation = Strip().Animation();
    EXPECT_EQ(animation.Texts()[0], "Clint Eastwood");
    EXPECT_EQ(animation.Texts()[2], "Clint Eastwood");
    const std::size_t frames = animation.FrameCount();
    ASSERT_GE(frames, 3u);
    EXPECT_TRUE(animation.FrameAt(0).resting);
    EXPECT_TRUE(animation.FrameAt(frames - 1).resting);
    std::size_t atRest = 0;
    // The first and last frames rest on the subject, so only those between are searched. Zero
    // therefore means that none was found. Writing i + 1 < frames avoids subtracting from an
    // unsigned count.
    for (std::size_t i = 1; i + 1 < frames; ++i) {
        if (animation.FrameAt(i).resting)
            atRest = i;
    }
    ASSERT_GT(atRest, 0u) << "one frame shows the anagram at rest";
    EXPECT_EQ(Characters(animation.FrameAt(atRest)), top);
    EXPECT_EQ(Characters(animation.FrameAt(0)), "Clint Eastwood");
    // Moving frames carry only letters, in lower case unless in place.
    for (std::size_t i = 1; i < atRest; ++i) {
        // The range test must come first, because isalpha is undefined for values beyond an
        // unsigned char.
        for (const LetterAnimation::Glyph& glyph : animation.FrameAt(i).glyphs)
            EXPECT_TRUE(glyph.character < 128 && std::isalpha(static_cast<int>(glyph.character)))
                << "frame " << i;
    }

    // Pictures caught at several moments of the journey differ.
    std::vector<wxImage> seen;
    std::vector<int> indices;
    int last = -2;
    // The predicate also collects: each poll takes at most one picture, only of a frame not just
    // taken, up to six in all. It ends the wait when the resting frame is reached, which the
    // assertion below confirms.
    RunUntil(
        [&] {
            int index = Strip().FrameIndex();
            if (index != last && index > 0 && index < static_cast<int>(atRest) && seen.size() < 6) {
                last = index;
                seen.push_back(StripOnScreen());
                indices.push_back(index);
                Screenshot("strip-" + std::to_string(seen.size()), false);
            }
            return Strip().FrameIndex() == static_cast<int>(atRest);
        },
        std::chrono::seconds(20));
    ASSERT_EQ(Strip().FrameIndex(), static_cast<int>(atRest));
    ASSERT_GE(seen.size(), 2u);
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_FALSE(SameImage(seen[i - 1], seen[i])) << indices[i - 1] << " " << indices[i];

    // The anagram at rest: the screen shows exactly that frame.
    RunFor(milliseconds(100));
    // Checked again because the animation keeps running: the pause lets the frame be painted, but
    // the strip could have moved on meanwhile.
    ASSERT_EQ(Strip().FrameIndex(), static_cast<int>(atRest));
    Screenshot("strip-anagram", false);
    AnimateScreenshots(seen.size());
    const wxImage shown = StripOnScreen();
    const wxImage expected = animation.Compose(atRest).ConvertToImage();
    EXPECT_TRUE(SameImage(shown, expected));
    // Guards the comparison above against passing for the wrong reason, such as a strip that still
    // shows the subject.
    EXPECT_FALSE(SameImage(shown, animation.Compose(0).ConvertToImage()));
}

TEST_F(LetterStripTest, WordStageMarksTheCompulsoryLetters) {
    TypeSubject("Clint Eastwood");
    Click(View().Button(Stage::Word));
    ASSERT_TRUE(WaitForScan());
    ASSERT_FALSE(Strip().Rect().IsEmpty());
    ASSERT_TRUE(RunUntil([&] { return Strip().Animation().SubjectPicture().IsOk(); }));
    Subword* told = nullptr;
    for (int i = 1; i <= Engine().SubwordCount() && !told; ++i) {
        // Subwords count from 1 and are compared in capitals. SubwordAt gives a const pointer,
        // while AddCompulsory takes a changeable subword, hence the cast.
        if (Engine().SubwordAt(i)->text == "TOLD")
            told = const_cast<Subword*>(Engine().SubwordAt(i));
    }
    ASSERT_NE(told, nullptr);
    // Has to be taken before the word is made compulsory, as the redraw is proved by comparing
    // with it.
    const wxImage before = StripOnScreen();
    ASSERT_TRUE(View().Screens().word->Commands().AddCompulsory(*told));
    ASSERT_TRUE(RunUntil([&] { return Strip().Animation().SubjectPicture().IsOk(); }));
    EXPECT_FALSE(SameImage(before, StripOnScreen())) << "the strip is redrawn at once";
    Screenshot("strip-word-stage");

    const LetterAnimation::Frame& frame = Strip().Animation().SubjectFrame();
    const std::vector<bool> marks = CompulsoryLetterMarks("Clint Eastwood", {"TOLD"});
    // One mark for each character, the space included: 14 here. The loop below relies on this to
    // use the same index for marks and glyphs.
    ASSERT_EQ(frame.glyphs.size(), marks.size());
    const wxImage picture = Strip().Animation().SubjectPicture().ConvertToImage();
    EXPECT_TRUE(SameImage(StripOnScreen(), picture));
    // The middle of each letter is green exactly where the rule marks it.
    auto greenIn = [&](int from, int to) {
        // Counts pixels in the columns from `from` up to but not including `to` whose channels
        // each lie less than 20 from the marking green; red, for example, may run from 103 to 141.
        // An empty range gives 0.
        int count = 0;
        for (int x = from; x < to; ++x) {
            for (int y = 0; y < picture.GetHeight(); ++y) {
                if (std::abs(picture.GetRed(x, y) - 122) < 20 &&
                    std::abs(picture.GetGreen(x, y) - 150) < 20 &&
                    std::abs(picture.GetBlue(x, y) - 80) < 20)
                    ++count;
            }
        }
        return count;
    };
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (frame.glyphs[i].character == ' ')
            continue;
        const int left = frame.glyphs[i].x;
        // A letter ends where the next glyph starts; the last one has no neighbour, so 10 pixels
        // are assumed.
        const int right = i + 1 < marks.size() ? frame.glyphs[i + 1].x : left + 10;
        // A quarter is cut off on each side to keep a neighbour's colour out. For a letter from
        // 100 to 120 the quarter is 5, and columns 105 to 114 are examined.
        const int quarter = (right - left) / 4;
        SCOPED_TRACE(testing::Message() << "letter " << i);
        if (marks[i])
            EXPECT_GT(greenIn(left + quarter, right - quarter), 0);
        else
            EXPECT_EQ(greenIn(left + quarter, right - quarter), 0);
    }
}

TEST_F(LetterStripTest, WeedStagePlaysTheWeededListOnceItHasEntries) {
    RunToSearch();
    Controller().SelectTargetStage(Stage::Weed);
    ASSERT_TRUE(RunUntil([&] { return Controller().ShownStage() == Stage::Weed; }));
    ASSERT_FALSE(Strip().Rect().IsEmpty());
    ViewLetterStrip& host = View().LetterStripOfView();
    ASSERT_TRUE(Engine().weededList.Empty());
    AnimationRows* rows = host.RowsToPlay();
    ASSERT_NE(rows, nullptr);
    // With the weeded list empty, the kept anagrams are played instead. Row 0 of the play is entry
    // 1 of the engine's list.
    EXPECT_EQ(rows->Text(0), Engine().keptAnagrams.At(1)->displayText);

    ASSERT_TRUE(Engine().weededList.AddEntry("Cold west, Taino!"));
    View().Weeds()->WeedListSync();
    RunFor(milliseconds(100));
    // Asked for again because the source of the rows changes once the weeded list has an entry.
    rows = host.RowsToPlay();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->Rows(), (std::vector<std::size_t>{0}));
    EXPECT_EQ(rows->Text(0), "Cold west, Taino!");
    EXPECT_TRUE(RunUntil([&] {
        return Strip().Animation().Texts().size() == 3 &&
               Strip().Animation().Texts()[1] == "Cold west, Taino!";
    }));
}

TEST_F(LetterStripTest, AnimationOptionsTakeEffectOnTheShownScreen) {
    RunToSearch();
    ASSERT_FALSE(Strip().Rect().IsEmpty());
    ASSERT_TRUE(RunUntil([&] { return Strip().HasCurrentFrame(); }));
    const wxRect listWithStrip = View().Anagrams()->GetRect();

    // Opens the Options sheet, sets both choices and confirms. The handler holds the parameters by
    // reference, so it must run before this call returns; the checks after each call also rely on
    // the sheet being closed by then.
    auto setOptions = [&](bool animateSearch, bool largeLetters) {
        WhenShown<CMyPropertySheet>([&](CMyPropertySheet& sheet) {
            sheet.GetBookCtrl()->SetSelection(3);
            wxDynamicCast(sheet.FindWindow(IDC_OPT_ANIMATE_SEARCH), wxCheckBox)
                ->SetValue(animateSearch);
            // The two radio buttons have consecutive ids: the base id is large letters, the next
            // one small.
            wxDynamicCast(sheet.FindWindow(IDC_OPT_LETTER_SIZE + (largeLetters ? 0 : 1)),
                          wxRadioButton)
                ->SetValue(true);
            // Sent to the OK button rather than ending the dialog directly, so that the sheet's
            // own handling of OK applies the settings.
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            sheet.FindWindow(wxID_OK)->ProcessWindowEvent(ok);
        });
        Command(ID_OPTIONS);
    };

    // Off: the Search screen is laid out without the strip, and the next tick
    // stops the timer.
    setOptions(false, true);
    EXPECT_FALSE(View().Display().animateSearch);
    // The default of -1 differs from both stored values, so a setting that was never written fails
    // the check.
    EXPECT_EQ(settings_.ReadInt("Animation", "search", -1), 0);
    EXPECT_TRUE(Strip().Rect().IsEmpty());
    EXPECT_LT(View().Anagrams()->GetRect().y, listWithStrip.y);
    EXPECT_TRUE(RunUntil([&] { return !Strip().TimerRunning(); }, std::chrono::seconds(10)));

    // On again: the strip is back and playing.
    setOptions(true, true);
    EXPECT_EQ(View().Anagrams()->GetRect(), listWithStrip);
    EXPECT_TRUE(Strip().TimerRunning());
    EXPECT_TRUE(RunUntil([&] { return Strip().HasCurrentFrame(); }));

    // Smaller letters: the same anagram is rendered again in a smaller font.
    ASSERT_TRUE(RunUntil([&] { return Strip().Animation().FrameCount() > 0; }));
    const int largeLine = Strip().Animation().FrameAt(0).glyphs.front().y;
    setOptions(true, false);
    EXPECT_EQ(settings_.ReadInt("Animation", "largetext", -1), 0);
    // Read before events run again: the change only flags the animation, and the wait below sees
    // the flag cleared once new frames exist.
    EXPECT_TRUE(Strip().Animation().rebuild);
    ASSERT_TRUE(RunUntil(
        [&] { return !Strip().Animation().rebuild && Strip().Animation().FrameCount() > 0; }));
    // Screen coordinates grow downwards, so a larger y is a lower position.
    EXPECT_GT(Strip().Animation().FrameAt(0).glyphs.front().y, largeLine)
        << "smaller letters stand lower on the strip";
}

}  // namespace
}  // namespace quorlax::test
