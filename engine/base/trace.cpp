/*
 * Holds one process-wide sink and forwards trace lines to it; with an empty sink, lines are
 * dropped.
 */
#include "engine/base/trace.h"

#include <utility>

namespace quorlax {
namespace {

TraceSink& Sink() {
    // Built on first use, so tracing works even during static initialisation.
    static TraceSink sink;
    return sink;
}

}  // namespace

void SetTraceSink(TraceSink sink) { Sink() = std::move(sink); }

bool TraceEnabled() { return static_cast<bool>(Sink()); }

void TraceLine(std::string_view source, int line, std::string_view message) {
    if (auto& sink = Sink()) sink(source, line, message);
}

}  // namespace quorlax
