// LoadWeeded on arbitrary weed files, as the Input pass of a subject reads
// them. What is loaded must be anagrams of the subject without repeats, and
// writing the list out and reading it back must give the same list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/clock.h"
#include "fuzz_check.h"
#include "fuzz_engine.h"

namespace {

constexpr char kSubject[] = "Clint Eastwood";

std::vector<std::string> Texts(const quorlax::WeededList& list) {
    std::vector<std::string> texts;
    for (const auto& entry : list.Entries())
        texts.push_back(entry.text);
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorlax;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::WriteSubjectFile(kSubject, "_weed", bytes);

    ManualClock clock(1);
    auto engine = fuzz::MakeEngine(clock);
    engine->settings.includeWeeded = true;
    fuzz::RunToWordStage(*engine, kSubject);
    fuzz::CheckEngineInvariants(*engine);
    FUZZ_CHECK(engine->WeededListClean());
    for (const auto& entry : engine->weededList.Entries()) {
        FUZZ_CHECK(!entry.text.empty());
        FUZZ_CHECK(entry.text.size() <= kMaxWeedLine);
        FUZZ_CHECK(entry.anagram == nullptr);
    }

    const std::string path =
        fuzz::WriteScratchFile("data/reread_weed", engine->weededList.FileContents());
    WeededList reread;
    FUZZ_CHECK(reread.Load(path, kSubject));
    FUZZ_CHECK(Texts(reread) == Texts(engine->weededList));
    return 0;
}
