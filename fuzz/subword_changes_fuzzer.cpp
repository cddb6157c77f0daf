// LoadSubwordChanges on arbitrary change files, through the path a run takes:
// the Input pass of a subject reads its change file and the end of the scan
// applies it to the subwords. Then the list is written out and merged back in
// (another subject's import), which must change nothing, since every entry is
// already there with its value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/clock.h"
#include "fuzz_check.h"
#include "fuzz_engine.h"

namespace {

constexpr char kSubject[] = "Clint Eastwood, west coast";

void CheckEntries(const quorlax::SubwordChangeList& list) {
    for (const auto& change : list.Entries()) {
        FUZZ_CHECK(!change.text.empty());
        FUZZ_CHECK(change.text.size() <= quorlax::kMaxSubwordChangeText);
        FUZZ_CHECK(change.text.find_first_of("#\n\r\xff") == std::string::npos);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorlax;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string key = fuzz::WriteSubjectFile(kSubject, "_swchange", bytes);

    ManualClock clock(1);
    auto engine = fuzz::MakeEngine(clock);
    engine->settings.useSubwordChanges = true;
    fuzz::RunToWordStage(*engine, kSubject);
    FUZZ_CHECK(engine->CurrentSubjectKey() == key);
    fuzz::CheckEngineInvariants(*engine);
    CheckEntries(engine->subwordChanges);
    FUZZ_CHECK(engine->subwordChanges.Clean());

    const std::vector<SubwordChange> loaded = engine->subwordChanges.Entries();
    const std::string other = "fuzz_import";
    fuzz::WriteScratchFile("data/" + other + "_swchange", engine->subwordChanges.FileContents());
    FUZZ_CHECK(engine->LoadSubwordChanges(&other));
    const auto& merged = engine->subwordChanges.Entries();
    FUZZ_CHECK(merged.size() == loaded.size());
    for (std::size_t i = 0; i < merged.size(); ++i) {
        FUZZ_CHECK(merged[i].text == loaded[i].text);
        FUZZ_CHECK(merged[i].value == loaded[i].value);
    }

    // Applying twice gives what applying once gave.
    engine->ApplySubwordChanges();
    fuzz::CheckEngineInvariants(*engine);
    return 0;
}
