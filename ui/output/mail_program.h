// Hands a new message to the user's mail program. Each platform has its own
// implementation file (mail_program_posix.cpp: xdg-email, started with an
// argument vector, so that no text of the message is ever read by a shell;
// a body too long for one argument goes as an attached file).
#pragma once

#include <functional>
#include <string>

namespace quorlax {

enum class MailStart {
    Started,        // handed to the mail program, or on its way there
    NoMailProgram,  // nothing that could take it
};

// Hands over a message with `subject` and `body` (UTF-8) and no recipients.
// The launcher may start and fail later: then `onFailure` is called from the
// event loop; the mail program it opens may stay running long after.
MailStart ComposeMail(const std::string& subject, const std::string& body,
                      std::function<void()> onFailure);

}  // namespace quorlax
