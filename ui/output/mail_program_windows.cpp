#include "ui/output/mail_program.h"

#if defined(_WIN32)

#include "ui/output/simple_mapi.h"

namespace quorlax {

// Simple MAPI answers at once (its compose window is modal), so nothing is
// left to report later.
MailStart ComposeMail(const std::string& subject, const std::string& body,
                      std::function<void()> /*onFailure*/) {
    switch (SendThroughSimpleMapi(subject, body)) {
        case SimpleMapiOutcome::HandedOver:
            return MailStart::Started;
        case SimpleMapiOutcome::NoLibrary:
            return MailStart::NoMailProgram;
        case SimpleMapiOutcome::NoSendFunction:
            return MailStart::NoSendFunction;
    }
    return MailStart::NoMailProgram;
}

}  // namespace quorlax

#endif
