// The letter strip's cost: making one cycle's frames when a new anagram is
// chosen (the work of one timer tick), and composing one frame for showing
// (the work of every other tick), for subjects of 15, 40 and 255 letters on
// the strip of a default-sized window and of a wide one. The counters give
// the frames of the cycle and the bytes its placements take.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <algorithm>
#include <string>

#include "app/strip/letter_animation.h"

namespace quorlax {
namespace {

class BenchApp : public wxApp {
  public:
    bool OnInit() override { return true; }
};

std::string SubjectOfLetters(int letters) {
    switch (letters) {
        case 15:
            return "Clint Eastwood is";  // 15 letters
        case 40:
            return "Margaret Thatcher met Clint Eastwood at a lunch";
        default: {
            std::string text;
            const std::string words = "Clint Eastwood and William Shakespeare ";
            while (static_cast<int>(text.size()) < letters)
                text += words;
            text.resize(static_cast<std::size_t>(letters));
            return text;
        }
    }
}

// The same letters in another order, as an anagram would have them.
std::string AnagramOf(const std::string& subject) {
    std::string anagram(subject.rbegin(), subject.rend());
    if (!anagram.empty())
        anagram[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(anagram[0])));
    return anagram;
}

wxSize StripOfWidth(int width) {
    return wxSize(width, 102);  // three subject-box heights
}

std::size_t PlacementBytes(const LetterAnimation& animation) {
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < animation.FrameCount(); ++i)
        bytes += animation.FrameAt(i).glyphs.size() * sizeof(LetterAnimation::Glyph);
    return bytes;
}

// A new anagram: every frame of the cycle, the font fitted and its glyph
// pictures made afresh (the most a tick ever does).
void BM_MakeCycle(benchmark::State& state) {
    const std::string subject = SubjectOfLetters(static_cast<int>(state.range(0)));
    const wxSize strip = StripOfWidth(static_cast<int>(state.range(1)));
    std::size_t frames = 0, bytes = 0;
    for (auto _ : state) {
        LetterAnimation animation;
        animation.SetTexts({subject, AnagramOf(subject), subject}, 95);
        const bool made = animation.RenderAnimation(strip);
        benchmark::DoNotOptimize(made);
        animation.Compose(0);
        frames = animation.FrameCount();
        bytes = PlacementBytes(animation);
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["placement_bytes"] = static_cast<double>(bytes);
    state.counters["strip_bytes"] = static_cast<double>(strip.x) * strip.y * 4;
}

// Showing one frame in the middle of the letters' journey.
void BM_ComposeFrame(benchmark::State& state) {
    const std::string subject = SubjectOfLetters(static_cast<int>(state.range(0)));
    const wxSize strip = StripOfWidth(static_cast<int>(state.range(1)));
    LetterAnimation animation;
    animation.SetTexts({subject, AnagramOf(subject), subject}, 95);
    if (!animation.RenderAnimation(strip)) {
        state.SkipWithError("no frames: the text does not fit the strip");
        return;
    }
    const std::size_t middle = animation.FrameCount() / 4;
    for (auto _ : state)
        benchmark::DoNotOptimize(animation.Compose(middle).IsOk());
}

BENCHMARK(BM_MakeCycle)
    ->Args({15, 732})
    ->Args({40, 732})
    ->Args({15, 1850})
    ->Args({40, 1850})
    ->Args({255, 1850})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeFrame)
    ->Args({15, 732})
    ->Args({40, 732})
    ->Args({40, 1850})
    ->Args({255, 1850})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorlax

wxIMPLEMENT_APP_NO_MAIN(quorlax::BenchApp);

int main(int argc, char** argv) {
    if (!wxEntryStart(argc, argv) || !wxTheApp || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "no display for the letter strip benchmark\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
