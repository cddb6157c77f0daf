// One start-up of the engine for every front end (the program, the command
// line, the fuzz and bench harnesses): where its files are, the sizes its
// data files were built with, the folders it keeps the user's files in and
// the custom dictionary list.
#pragma once

#include <string>
#include <vector>

#include "engine/anagram_engine.h"

namespace quorlax {

struct EngineStart {
    // The program folder; when empty, the one that holds the data files of
    // the program file `programFile`.
    std::string programDirectory;
    std::string programFile;
    // Where the per-subject files and the custom dictionaries go, when not
    // where the program folder puts them.
    std::string dataDirectory;
    std::string dictionaryDirectory;
    RecordedSizes recordedSizes;
};

// Sets the engine's folders and recorded sizes as `start` says; touches no
// file.
void PlaceEngine(AnagramEngine& engine, const EngineStart& start);

// Makes the data and dictionaries folders when missing, so that a fresh
// build tree or installation works at once, and reads the custom dictionary
// list from the dictionaries folder. Returns a line for each folder that
// could not be made: the engine goes on, and reports when it cannot write.
std::vector<std::string> OpenEngineFolders(AnagramEngine& engine);

// Both, in that order.
std::vector<std::string> StartEngine(AnagramEngine& engine, const EngineStart& start);

}  // namespace quorlax
