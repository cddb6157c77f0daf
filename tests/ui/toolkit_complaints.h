// The toolkit's complaints on the terminal, caught while a test acts: its
// critical warnings mean the program handed it something wrong.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace quorlax::test {

// While alive, what is written to the standard error (the toolkit's warnings,
// and libraries that print there directly) goes to a file instead.
class CapturedErrors {
  public:
    CapturedErrors() {
        std::fflush(stderr);
        saved_ = dup(2);
        std::FILE* file = std::tmpfile();
        file_ = file;
        dup2(fileno(file), 2);
    }
    ~CapturedErrors() { Restore(); }
    CapturedErrors(const CapturedErrors&) = delete;
    CapturedErrors& operator=(const CapturedErrors&) = delete;

    // Gives the standard error back and returns what was written meanwhile.
    std::string Restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, 2);
            close(saved_);
            saved_ = -1;
            std::rewind(file_);
            char buffer[4096];
            std::size_t count;
            while ((count = std::fread(buffer, 1, sizeof buffer, file_)) > 0)
                text_.append(buffer, count);
            std::fclose(file_);
        }
        return text_;
    }

  private:
    int saved_ = -1;
    std::FILE* file_ = nullptr;
    std::string text_;
};

// The toolkit's complaints in what was written: its critical warnings and
// the drawing library's "*** BUG ***" reports. Other warnings (such as a
// missing system message bus on a virtual display) are the machine's.
inline std::string Complaints(const std::string& text) {
    std::istringstream lines(text);
    std::string line, found;
    while (std::getline(lines, line)) {
        if (line.find("-CRITICAL") != std::string::npos ||
            line.find("*** BUG ***") != std::string::npos)
            found += line + "\n";
    }
    return found;
}

}  // namespace quorlax::test
