// The letter strip of the main view: the strip's behaviour wired to the
// view's stage, settings, lists and engine.
#pragma once

#include <memory>

#include "app/strip/letter_strip.h"

namespace quorlax {

class Cquorlaxview;

class ViewLetterStrip : public LetterStrip::Host {
  public:
    explicit ViewLetterStrip(Cquorlaxview& view);
    ~ViewLetterStrip() override;

    LetterStrip& Strip() { return strip_; }

    Stage ShownStage() const override;
    bool Animates(Stage stage) const override;
    bool LargeLetters() const override;
    const AnagramEngine& Engine() const override;
    AnimationRows* RowsToPlay() override;
    void RepaintStrip(const wxRect& strip) override;

  private:
    class AnagramRows;
    class WeededRows;

    Cquorlaxview& view_;
    LetterStrip strip_;
    std::unique_ptr<AnagramRows> anagramRows_;
    std::unique_ptr<WeededRows> weededRows_;
};

}  // namespace quorlax
