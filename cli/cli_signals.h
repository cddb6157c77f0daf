// The signals that ask a run to stop (SIGINT, SIGTERM, SIGHUP): the handler
// only notes the signal; the Step loop reads the note between two steps, so a
// stopped run still saves the user's ratings and prints what it kept.
#pragma once

namespace quorlax::cli {

void CatchStopSignals();

// The signal that asked the run to stop, or 0.
int StopSignal();

// "SIGINT" and the like.
const char* SignalName(int signal);

}  // namespace quorlax::cli
