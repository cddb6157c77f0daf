// When the "doubleclickword" hint is due: the hint suggests opening the
// subword menu with a double click, so using the right button pushes it
// further off and using the double click brings it nearer.
#pragma once

namespace quorlax {

class DoubleClickHintCountdown {
  public:
    static constexpr int kStart = 2;
    static constexpr int kRightPressCredit = 10;
    static constexpr int kAfterHint = 10;

    // A menu opened by a right press has closed.
    void AfterRightPressMenu() { value_ += kRightPressCredit; }
    // A menu opened by a double click has closed; true when the hint is due
    // now (the countdown then starts again).
    bool AfterDoubleClickMenu(bool hintShowing) {
        if (hintShowing)
            return false;
        if (--value_ > 0)
            return false;
        value_ = kAfterHint;
        return true;
    }
    int Value() const { return value_; }

  private:
    int value_ = kStart;
};

}  // namespace quorlax
