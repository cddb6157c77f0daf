// The letter strip of the main view: the strip's behaviour wired to the
// view's stage, settings, lists and engine.
#pragma once

#include <memory>

#include "app/strip/letter_strip.h"

namespace quorlax {

class Cquorlaxview;

class ViewLetterStrip {
  public:
    explicit ViewLetterStrip(Cquorlaxview& view);
    ~ViewLetterStrip();

    LetterStrip& Strip() { return strip_; }
    // The source of the next text at the shown stage, or null for none.
    AnimationRows* RowsToPlay();

  private:
    bool Animates(Stage stage) const;
    class AnagramRows;
    class WeededRows;

    Cquorlaxview& view_;
    LetterStrip strip_;
    std::unique_ptr<AnagramRows> anagramRows_;
    std::unique_ptr<WeededRows> weededRows_;
};

}  // namespace quorlax
