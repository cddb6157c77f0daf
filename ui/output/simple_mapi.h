// Hands a message to the system's mail program through Simple MAPI, loaded
// by name at run time so that the program starts without one. Win32 and the
// standard library only, so that it builds and is tested on its own.
#pragma once

#if defined(_WIN32)

#include <string>
#include <string_view>

namespace quorlax {

enum class SimpleMapiOutcome {
    HandedOver,      // MAPISendMail was called; what the mail program did is its own affair
    NoLibrary,       // no MAPI32.DLL in the system folder
    NoSendFunction,  // the library has no MAPISendMail
};

// Calls MAPISendMail with no session and no parent window, letting the mail
// program log on and show its compose window, for a message with `subject`
// and body `body` (both UTF-8, sent in the ANSI code page the interface
// takes), no recipients and no attachments. Blocks until the mail program
// returns; the library is unloaded again before returning.
SimpleMapiOutcome SendThroughSimpleMapi(std::string_view subject, std::string_view body);

// UTF-8 to the process's ANSI code page; characters it lacks become '?'.
std::string AnsiFromUtf8(std::string_view utf8);

}  // namespace quorlax

#endif
