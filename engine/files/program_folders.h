// Where the program's files live. A build-tree run keeps everything in the
// program's own folder, as it always has. An installed program (PREFIX/bin)
// finds its read-only data in PREFIX/share/quorlax, so the tree can be moved,
// and keeps the user's files (per-subject files, custom dictionaries) in the
// per-user data folder, never in the install tree. Standard library only.
#pragma once

#include <string>

namespace quorlax {

// The name of the per-user folder and of the installed data folder.
inline constexpr char kProgramFolderName[] = "quorlax";

// `folder` with one trailing separator, as the engine keeps folders; "./"
// for an empty one.
std::string WithSeparator(std::string folder);

// The folder that holds the data files (yak.dat) for the program file at
// `programFile`, with a trailing separator: `ownFolder` itself when the data
// lies there (a build tree), else ../share/quorlax/ beside it when the data
// lies there (an installed tree), else `ownFolder`.
std::string DataFolderFor(const std::string& ownFolder);

// $XDG_DATA_HOME/quorlax/ when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/quorlax/; empty when neither can be formed.
std::string UserDataFolder();

// Whether the program may keep the user's files inside `programFolder`: not
// when it is an installed data folder (…/share/quorlax/), nor when it cannot
// be written.
bool KeepsUserFilesInside(const std::string& programFolder);

}  // namespace quorlax
