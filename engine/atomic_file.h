// Replacing a file so that it is never seen half written: the new contents go
// to a temporary file in the same folder, which is flushed to the disk and
// then renamed over the old file. A crash, a full disk or a kill at any moment
// leaves either the old file or the new one, whole. Standard library only,
// plus fsync where the platform has it.
#pragma once

#include <string>
#include <string_view>

namespace quorlax {

// Makes `contents` the file at `path`. On failure the old file, if any, is
// left byte for byte as it was, no temporary file stays behind, and the
// reason is in *error (when given).
bool ReplaceFileContents(const std::string& path, std::string_view contents,
                         std::string* error = nullptr);

// Removes the file at `path`; a missing file is no error.
bool RemoveFileIfPresent(const std::string& path, std::string* error = nullptr);

// Creates `folder` and any missing parents; an existing folder is no error.
bool EnsureFolder(const std::string& folder, std::string* error = nullptr);

}  // namespace quorlax
