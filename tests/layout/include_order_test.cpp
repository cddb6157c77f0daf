// Includes run downhill: the engine's folders are floors that include only the
// floors below them, and the subsystems sit on one another in a fixed order.
// Read from the source tree's own #include lines, so a move that breaks the
// layout fails here before anyone has to draw the tree.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Include {
    std::string from;  // the including file, relative to the source root
    std::string to;    // the path it names
    int line;
};

std::vector<Include> IncludesUnder(const fs::path& root, const std::string& folder) {
    static const std::regex kInclude(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            ++line;
            std::smatch match;
            if (std::regex_search(text, match, kInclude))
                found.push_back({fs::relative(entry.path(), root).generic_string(), match[1], line});
        }
    }
    return found;
}

std::string FolderOf(const std::string& path) {
    return fs::path(path).parent_path().generic_string();
}

std::string Where(const Include& include) {
    return include.from + ":" + std::to_string(include.line) + " includes " + include.to;
}

// The engine's floors, bottom first; a folder may include its own floor's
// folders only as the one-way pairs below allow.
const std::map<std::string, int> kEngineFloors = {
    {"engine/base", 0},    {"engine/store", 1}, {"engine/lexicon", 2}, {"engine/words", 2},
    {"engine/files", 3},   {"engine/anagrams", 4}, {"engine/search", 5}, {"engine", 6},
};
const std::set<std::pair<std::string, std::string>> kSameFloorAllowed = {
    {"engine/lexicon", "engine/words"},
};

// Which subsystems each may include (itself always).
const std::map<std::string, std::set<std::string>> kSubsystemMayInclude = {
    {"engine", {}},
    {"settings", {"engine"}},
    {"reports", {"engine"}},
    {"ui", {"engine", "settings", "reports"}},
    {"app", {"engine", "settings", "reports", "ui"}},
    {"cli", {"engine", "settings", "reports"}},
};

std::string SubsystemOf(const std::string& path) {
    return path.substr(0, path.find('/'));
}

fs::path SourceRoot() { return fs::path(QUORLAX_SOURCE_DIR); }

TEST(IncludeOrder, EngineFloorsIncludeOnlyFloorsBelow) {
    for (const auto& include : IncludesUnder(SourceRoot(), "engine")) {
        if (SubsystemOf(include.to) != "engine") {
            ADD_FAILURE() << Where(include) << ": the engine includes nothing of ours";
            continue;
        }
        const std::string from = FolderOf(include.from);
        const std::string to = FolderOf(include.to);
        if (from == to) continue;
        ASSERT_TRUE(kEngineFloors.count(from)) << include.from << " is in no floor";
        ASSERT_TRUE(kEngineFloors.count(to)) << Where(include) << ": " << to << " is in no floor";
        const int fromFloor = kEngineFloors.at(from);
        const int toFloor = kEngineFloors.at(to);
        if (fromFloor == toFloor) {
            EXPECT_TRUE(kSameFloorAllowed.count({from, to}))
                << Where(include) << ": " << to << " is on the same floor and may not be included";
        } else {
            EXPECT_LT(toFloor, fromFloor) << Where(include) << ": floor " << toFloor
                                          << " is above floor " << fromFloor;
        }
    }
}

TEST(IncludeOrder, SubsystemsIncludeOnlyThoseBelow) {
    for (const auto& [subsystem, allowed] : kSubsystemMayInclude) {
        for (const auto& include : IncludesUnder(SourceRoot(), subsystem)) {
            const std::string to = SubsystemOf(include.to);
            if (to == subsystem || !kSubsystemMayInclude.count(to)) continue;
            EXPECT_TRUE(allowed.count(to)) << Where(include) << ": " << subsystem
                                           << " may not include " << to;
        }
    }
}

// Folders of one subsystem never include each other in a circle.
TEST(IncludeOrder, NoFolderCircles) {
    for (const auto& [subsystem, allowed] : kSubsystemMayInclude) {
        std::map<std::string, std::set<std::string>> arrows;
        for (const auto& include : IncludesUnder(SourceRoot(), subsystem)) {
            const std::string from = FolderOf(include.from);
            const std::string to = FolderOf(include.to);
            if (from != to && SubsystemOf(to) == subsystem) arrows[from].insert(to);
        }
        // Depth-first search; a folder met again while still on the path closes a circle.
        std::map<std::string, int> state;  // 1 on the path, 2 done
        std::vector<std::string> path;
        std::function<void(const std::string&)> visit = [&](const std::string& folder) {
            state[folder] = 1;
            path.push_back(folder);
            for (const auto& next : arrows[folder]) {
                if (state[next] == 1) {
                    std::string circle;
                    for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                        circle += *it + " -> ";
                    ADD_FAILURE() << "folders include each other in a circle: " << circle << next;
                } else if (state[next] == 0) {
                    visit(next);
                }
            }
            path.pop_back();
            state[folder] = 2;
        };
        for (const auto& [folder, targets] : arrows)
            if (state[folder] == 0) visit(folder);
    }
}

}  // namespace
