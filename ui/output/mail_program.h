// Hands a new message to the user's mail program: on this platform through
// xdg-email, started with an argument vector, so that no text of the message
// is ever read by a shell.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quorlax {

inline constexpr char kMailLauncher[] = "xdg-email";

// The launcher's argument vector for a message with no recipients.
std::vector<std::string> ComposeArguments(const std::string& subject, const std::string& body);

// Starts the launcher (found on PATH) with `subject` and `body` (UTF-8). False
// when it cannot be started at all. When it starts but ends with a failure
// status, `onFailure` is called later from the event loop; the mail program
// it opens may stay running long after.
bool ComposeMail(const std::string& subject, const std::string& body,
                 std::function<void()> onFailure);

}  // namespace quorlax
