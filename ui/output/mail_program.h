// Hands a new message to the user's mail program: on Windows through Simple
// MAPI, elsewhere through xdg-email, started with an argument vector, so that
// no text of the message is ever read by a shell.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quorlax {

enum class MailStart {
    Started,         // handed to the mail program, or on its way there
    NoMailProgram,   // nothing that could take it
    NoSendFunction,  // a mail library without its send function (Windows)
};

#if !defined(_WIN32)
inline constexpr char kMailLauncher[] = "xdg-email";

// The launcher's argument vector for a message with no recipients.
std::vector<std::string> ComposeArguments(const std::string& subject, const std::string& body);
#endif

// Hands over a message with `subject` and `body` (UTF-8) and no recipients.
// The launcher may start and fail later: then `onFailure` is called from the
// event loop; the mail program it opens may stay running long after.
MailStart ComposeMail(const std::string& subject, const std::string& body,
                      std::function<void()> onFailure);

}  // namespace quorlax
