/*
 * Applies the start-up choices to an engine, then prepares its folders and dictionary list.
 * PlaceEngine has to come first, because OpenEngineFolders works on the folder paths it sets.
 */
#include "engine/engine_start.h"

#include <filesystem>
#include <system_error>

#include "engine/files/program_folders.h"
#include "engine/lexicon/custom_dictionary.h"

namespace quorlax {

void PlaceEngine(AnagramEngine& engine, const EngineStart& start) {
    if (start.programDirectory.empty()) {
        engine.SetFoldersFromProgramFile(start.programFile);
    } else {
        engine.SetProgramDirectory(start.programDirectory);
    }
    // The explicit folders are applied after the program folder so that they override its
    // defaults; an empty one leaves the default.
    if (!start.dataDirectory.empty())
        engine.dataDirectory = WithSeparator(start.dataDirectory);
    if (!start.dictionaryDirectory.empty())
        engine.dictionaryDirectory = WithSeparator(start.dictionaryDirectory);
    engine.recordedSizes = start.recordedSizes;
}

std::vector<std::string> OpenEngineFolders(AnagramEngine& engine) {
    std::vector<std::string> failures;
    for (const std::string& folder : {engine.dataDirectory, engine.dictionaryDirectory}) {
        // A folder that already exists is no error, and a failure with one does not stop the
        // other.
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error)
            failures.push_back("could not create " + folder + ": " + error.message());
    }
    // Read last, when the dictionaries folder has been made if it could be.
    PopulateDictionaryList(engine.dictionaryDirectory, engine.dictionaries);
    return failures;
}

std::vector<std::string> StartEngine(AnagramEngine& engine, const EngineStart& start) {
    PlaceEngine(engine, start);
    return OpenEngineFolders(engine);
}

}  // namespace quorlax
