// The optional debug log. The engine only formats trace lines; whoever owns the
// program (the desktop shell) installs a sink that appends them to log.txt.
#pragma once

#include <functional>
#include <string_view>

namespace quorlax {

// Receives (source name, line number, message); the sink adds the layout.
using TraceSink = std::function<void(std::string_view source, int line, std::string_view message)>;

// Installs the process-wide sink; an empty sink turns tracing off.
void SetTraceSink(TraceSink sink);
bool TraceEnabled();
void TraceLine(std::string_view source, int line, std::string_view message);

}  // namespace quorlax

#define QUORLAX_TRACE(message)                                      \
    do {                                                            \
        if (::quorlax::TraceEnabled()) {                            \
            ::quorlax::TraceLine(__FILE_NAME__, __LINE__, message); \
        }                                                           \
    } while (0)
