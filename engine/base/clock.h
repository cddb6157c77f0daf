// The millisecond tick counter the engine slices its work by. Tests replace it
// with a clock they advance by hand, so slice boundaries are deterministic.
#pragma once

#include <chrono>
#include <cstdint>

namespace quorlax {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t NowMs() = 0;
};

class SteadyClock final : public Clock {
public:
    std::int64_t NowMs() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

// Advances only when told to; optionally by a fixed amount at every reading, so
// a loop that polls the clock ends after a known number of iterations.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t stepPerRead = 0) : step_(stepPerRead) {}
    std::int64_t NowMs() override {
        auto now = now_;
        now_ += step_;
        return now;
    }
    void Advance(std::int64_t ms) { now_ += ms; }
    void SetStepPerRead(std::int64_t ms) { step_ = ms; }

private:
    std::int64_t now_ = 0;
    std::int64_t step_ = 0;
};

}  // namespace quorlax
