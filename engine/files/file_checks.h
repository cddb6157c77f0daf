// What a path names before the program reads or writes it, so that a link, a
// FIFO or a device is never followed into, blocked on, or replaced by
// accident; the advisory lock that lets two runs share a data folder; and the
// sweep of temporary files that a killed save left behind. POSIX where the
// platform has it, the standard library elsewhere.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>

namespace quorlax {

// The kind of the directory entry itself: a link is not followed.
enum class EntryKind { Missing, Regular, Folder, Link, Other };
EntryKind EntryKindOf(const std::string& path);

// Why `kind` may not be read or replaced as one of the program's own files,
// or empty for a regular file or a missing one.
std::string RefusalFor(EntryKind kind);

// A regular file opened for reading in binary mode, or null. The open never
// follows a link at the last step and never waits on a FIFO or a device;
// a missing file (or one that cannot exist: its name is too long, or its
// folder is a file) leaves *refusal empty, anything else that is not a
// regular file (or cannot be opened) says why there.
std::FILE* OpenOwnFileForReading(const std::string& path, std::string* refusal);

// How long a FolderLock waits for another process to let the folder go.
inline constexpr int kFolderLockWaitSeconds = 5;

// Holds an exclusive advisory lock on a folder while it lives, so that two
// processes merging into one of its files take turns. Waits a few seconds at
// most: a process that hangs with the lock delays a save, never stops it.
class FolderLock {
  public:
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return held_; }

    // How many locks of this process went on without their folder's lock,
    // which another process held for the whole wait. A caller that compares
    // the figure before and after its work can tell the user.
    static int GivenUpCount();

  private:
    int descriptor_ = -1;
    bool held_ = false;
};

// True for the name of a temporary file of the replacing writer
// ("<name>.tmp" and one to six digits).
bool IsReplacementTemporaryName(const std::string& fileName);

// Removes the replacing writer's temporary files whose names end one of
// `suffixes` + ".tmpNNN" from `folder`. Call it only while holding the
// folder's lock, which every writer into the folder takes: any such file is
// then left over from a save that was killed. Returns how many were removed.
int RemoveStaleTemporaries(const std::string& folder, std::initializer_list<const char*> suffixes);

}  // namespace quorlax
