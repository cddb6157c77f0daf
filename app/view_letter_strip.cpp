#include "app/view_letter_strip.h"

#include "app/quorlax_view.h"
#include "engine/anagrams/anagram.h"
#include "ui/lists/anagram_list.h"
#include "ui/lists/weed_list.h"

namespace quorlax {

// Row r of the anagram list is kept anagram r + 1.
class ViewLetterStrip::AnagramRows : public AnimationRows {
  public:
    explicit AnagramRows(Cquorlaxview& view) : view_(view) {}
    std::vector<std::size_t> Rows() const override {
        return view_.Anagrams() ? RowsShownOrSelected(*view_.Anagrams())
                                : std::vector<std::size_t>();
    }
    bool Marked(std::size_t row) const override {
        const Anagram* anagram = At(row);
        return anagram && anagram->HasMark(anagram_mark::kAnimation);
    }
    void ToggleMark(std::size_t row) override {
        if (Anagram* anagram = At(row))
            anagram->marks ^= anagram_mark::kAnimation;
    }
    std::string Text(std::size_t row) const override {
        const Anagram* anagram = At(row);
        return anagram ? anagram->displayText : std::string();
    }

  private:
    Anagram* At(std::size_t row) const {
        return view_.Engine().keptAnagrams.At(static_cast<int>(row) + 1);
    }
    Cquorlaxview& view_;
};

class ViewLetterStrip::WeededRows : public AnimationRows {
  public:
    explicit WeededRows(Cquorlaxview& view) : view_(view) {}
    std::vector<std::size_t> Rows() const override {
        return view_.Weeds() ? RowsShownOrSelected(*view_.Weeds()) : std::vector<std::size_t>();
    }
    bool Marked(std::size_t row) const override {
        return row < Entries().size() && Entries()[row].animationMark;
    }
    void ToggleMark(std::size_t row) override {
        if (row < Entries().size())
            Entries()[row].animationMark = !Entries()[row].animationMark;
    }
    std::string Text(std::size_t row) const override {
        return row < Entries().size() ? Entries()[row].text : std::string();
    }

  private:
    std::vector<WeededEntry>& Entries() const { return view_.Engine().weededList.entries; }
    Cquorlaxview& view_;
};

ViewLetterStrip::ViewLetterStrip(Cquorlaxview& view)
    : view_(view),
      strip_({[&view] { return view.Controller().ShownStage(); },
              [this](Stage stage) { return Animates(stage); },
              [&view] { return view.Display().largeAnimation; },
              [&view] { return std::string(view.Engine().subject.View()); },
              [this] { return RowsToPlay(); },
              [&view](const wxRect& strip) {
                  view.RefreshRect(strip, false);
                  view.Update();
              }}),
      anagramRows_(std::make_unique<AnagramRows>(view)),
      weededRows_(std::make_unique<WeededRows>(view)) {}

ViewLetterStrip::~ViewLetterStrip() = default;

bool ViewLetterStrip::Animates(Stage stage) const {
    if (stage == Stage::Search)
        return view_.Display().animateSearch;
    if (stage == Stage::Weed)
        return view_.Display().animateWeed;
    return false;
}

AnimationRows* ViewLetterStrip::RowsToPlay() {
    AnagramEngine& engine = view_.Engine();
    if (view_.Controller().ShownStage() == Stage::Weed && !engine.weededList.Empty())
        return weededRows_.get();
    if (engine.keptAnagrams.Count() > 0)
        return anagramRows_.get();
    return nullptr;
}

}  // namespace quorlax
