// The Simple MAPI hand-over, run under Wine with stand-in MAPI32.DLLs put in
// the system folder one at a time (Wine's own is kept out by a DLL override).
#include "ui/output/simple_mapi.h"

#include "ui/output/mail_program.h"

#include <gtest/gtest.h>
#include <windows.h>
// mapi.h needs windows.h first.
#include <mapi.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace quorlax {
namespace {

namespace fs = std::filesystem;

// The stub libraries are copied from beside the test program. Its own path is used because the
// current folder is changed in one of the tests.
fs::path ExeFolder() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path();
}

fs::path SystemLibrary() {
    wchar_t folder[MAX_PATH];
    GetSystemDirectoryW(folder, MAX_PATH);
    return fs::path(folder) / L"MAPI32.DLL";
}

// One MAPISendMail call as the stub wrote it down.
struct Record {
    std::string header;  // the call's handles, flags and counts
    std::string subject;
    std::string body;
};

// Reads one text as the stub writes it: a line with the length, that many bytes, then a line end,
// so "s" is stored as "1\ns\n". The length lets a text contain line ends of its own. A null
// pointer is stored as the word null without a length.
std::string ReadText(std::istream& in) {
    std::string size;
    std::getline(in, size);
    if (size == "null")
        return "(null)";
    std::string text(std::stoul(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Takes the line end after the text, so that the next call starts on its length line.
    in.get();
    return text;
}

class SimpleMapiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        record_ = fs::temp_directory_path() / "quorlax_mapi_record";
        fs::remove(record_);
        // The stub is loaded into this process, so it sees the variable set here.
        SetEnvironmentVariableW(L"QUORLAX_MAPI_RECORD", record_.c_str());
    }
    // Each test leaves the system folder without the library, which a test that expects none
    // relies on. Removing a file that is not there is no error.
    void TearDown() override { fs::remove(SystemLibrary()); }

    static void InstallStub(const wchar_t* name) {
        fs::copy_file(ExeFolder() / name, SystemLibrary(), fs::copy_options::overwrite_existing);
    }

    // The stub creates the file whenever it is called, so its existence stands for the call. This
    // holds only because SetUp removes the record of an earlier test.
    bool Called() const { return fs::exists(record_); }

    Record ReadRecord() const {
        // Binary mode keeps the "\r\n" in a body as it is; text mode would shorten it and the
        // stored lengths would no longer match.
        std::ifstream in(record_, std::ios::binary);
        Record record;
        std::string line;
        std::getline(in, record.header);
        std::getline(in, line);
        record.header += " " + line;
        record.subject = ReadText(in);
        record.body = ReadText(in);
        return record;
    }

    fs::path record_;
};

TEST_F(SimpleMapiTest, HandsOverSubjectAndBodyWithTheComposeWindowAndNothingElse) {
    InstallStub(L"mapi_stub_send.dll");
    // Nothing here is interpreted on the way: quotes, substitutions, line ends.
    const std::string subject = "Anagrams of 'Tom O'Neil \"$(touch pwned)\"; `x` & y'";
    std::string body = "\"Mint Lot Gunoe\"\r\nlongest words:\n";
    // Grows in steps of 26 characters to at least 200000, far more than the 32767 a Windows
    // command line can hold.
    while (body.size() < 200000)
        body += "Tom Cruise, Mister Cuomo. ";

    EXPECT_EQ(SendThroughSimpleMapi(subject, body), SimpleMapiOutcome::HandedOver);

    ASSERT_TRUE(Called());
    const Record record = ReadRecord();
    // The zeros after originator and type mean that those pointers were null in the message.
    std::ostringstream expected;
    expected << "session 0 window 0 flags " << (MAPI_LOGON_UI | MAPI_DIALOG)
             << " reserved 0 recipients 0 files 0 originator 0 type 0";
    EXPECT_EQ(record.header, expected.str());
    EXPECT_EQ(record.subject, subject);
    EXPECT_EQ(record.body, body);
    // The mail program's answer (a cancel here) does not matter; the library
    // is released either way.
    EXPECT_EQ(GetModuleHandleW(L"MAPI32.DLL"), nullptr);
}

TEST_F(SimpleMapiTest, TextArrivesInTheAnsiCodePage) {
    // The bytes expected below are those of code page 1252, so under another one the comparison
    // would mean nothing.
    ASSERT_EQ(GetACP(), 1252u) << "the runner sets an English locale";
    InstallStub(L"mapi_stub_send.dll");
    // Two UTF-8 bytes become one byte for each accented letter: C3 AB turns into EB, C3 85 into
    // C5, C3 B6 into F6 and C3 9F into DF.
    EXPECT_EQ(SendThroughSimpleMapi("Anagrams of 'Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m'", "\xC3\x9F"),
              SimpleMapiOutcome::HandedOver);
    const Record record = ReadRecord();
    EXPECT_EQ(record.subject, "Anagrams of 'Zo\xEB \xC5ngstr\xF6m'");
    EXPECT_EQ(record.body, "\xDF");
    EXPECT_EQ(AnsiFromUtf8(""), "");
}

TEST_F(SimpleMapiTest, AMissingLibraryOrFunctionIsSaidAndNothingIsSent) {
    struct Case {
        const wchar_t* stub;  // none: the system folder has no MAPI32.DLL
        SimpleMapiOutcome outcome;
    };
    for (const Case& c : {Case{nullptr, SimpleMapiOutcome::NoLibrary},
                          Case{L"mapi_stub_empty.dll", SimpleMapiOutcome::NoSendFunction}}) {
        SCOPED_TRACE(c.stub ? "library without the function" : "no library");
        // TearDown runs only after the whole loop, so each case clears the folder itself.
        fs::remove(SystemLibrary());
        if (c.stub)
            InstallStub(c.stub);
        EXPECT_EQ(SendThroughSimpleMapi("s", "b"), c.outcome);
        EXPECT_FALSE(Called());
        // A library that was loaded and lacks the function must be let go as well; Windows does
        // not delete a DLL that is still in use.
        EXPECT_EQ(GetModuleHandleW(L"MAPI32.DLL"), nullptr);
    }
}

TEST_F(SimpleMapiTest, TheProgramsMailCommandTellsTheThreeOutcomesApart) {
    struct Case {
        const wchar_t* stub;
        MailStart start;
    };
    for (const Case& c : {Case{nullptr, MailStart::NoMailProgram},
                          Case{L"mapi_stub_empty.dll", MailStart::NoSendFunction},
                          Case{L"mapi_stub_send.dll", MailStart::Started}}) {
        fs::remove(SystemLibrary());
        if (c.stub)
            InstallStub(c.stub);
        bool calledLater = false;
        // The outcome is the return value; the callback stays uncalled in all three cases, success
        // included.
        EXPECT_EQ(ComposeMail("s", "b", [&] { calledLater = true; }), c.start);
        EXPECT_FALSE(calledLater);
    }
}

TEST_F(SimpleMapiTest, ALibraryPlantedOutsideTheSystemFolderIsNeverLoaded) {
    const fs::path folder = fs::temp_directory_path() / "quorlax_planted";
    fs::create_directories(folder);
    // Windows looks in both places when a DLL is loaded by its bare name, and in the program's
    // folder before the system folder. The copies have the send function, so using one would leave
    // a record.
    const fs::path planted[] = {folder / L"MAPI32.DLL", ExeFolder() / L"MAPI32.DLL"};
    for (const fs::path& path : planted)
        fs::copy_file(ExeFolder() / L"mapi_stub_send.dll", path,
                      fs::copy_options::overwrite_existing);
    const fs::path before = fs::current_path();
    fs::current_path(folder);

    EXPECT_EQ(SendThroughSimpleMapi("s", "b"), SimpleMapiOutcome::NoLibrary);
    EXPECT_FALSE(Called());

    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow.
    fs::current_path(before);
    for (const fs::path& path : planted)
        fs::remove(path);
}

}  // namespace
}  // namespace quorlax
