// The Weed stage's commands over the two lists: anagrams go into the weeded
// list straight, through the Prepare dialog or by a drop, and entries are
// edited and erased. Each command changes the engine's weeded list between
// two steps and brings both list windows up to date.
#pragma once

#include <wx/font.h>

#include <cstddef>
#include <functional>
#include <span>
#include <string>

class wxWindow;

namespace quorlax {

struct Anagram;
class AnagramEngine;
class AnagramList;
class HintWindow;
class WeedList;

class WeedCommands {
  public:
    // What the commands ask of the screen and the view around them.
    struct Owner {
        // While held, no engine step runs: dialogs and drags keep pointers
        // to kept anagrams, which a search step could evict.
        std::function<void()> holdSteps;
        std::function<void()> releaseSteps;
        std::function<bool()> atWeedStage;
        // The web services the lists also offer: looking a word up and
        // submitting the selected weeded entry to the archive.
        std::function<void(const std::string& word)> lookUp;
        std::function<void()> submitSelected;
        // "Show '...' at Word Stage": the Word screen, with the word looked up there.
        std::function<void(const std::string& word)> showAtWordStage;
    };

    // Everything given must outlive the object; dialogs open over `parent`.
    // `hints` counts towards the hint that a double right click sends straight.
    WeedCommands(AnagramEngine& engine, HintWindow& hints, wxWindow* parent, AnagramList& anagrams,
                 WeedList& weeds, const wxFont& anagramFont, Owner owner);

    // Gives both list windows their weeding commands.
    void Attach();

    void SendRowStraight(std::size_t row);  // double right click
    void SendSelectedStraight();            // the anagram list's menu
    void Prepare(std::size_t row);          // the Prepare dialog, once the current event is over
    void PrepareNow(std::size_t row);
    void DropSelection();  // the anagram list's selection dropped on the weeded list
    void Edit(std::size_t row);
    void EditSelected();  // Enter and the menu: exactly one selected row
    void EraseSelected();
    void EraseAll();

  private:
    class StepHold;

    Anagram* AnagramAtRow(std::size_t row) const;
    void EraseRows(std::span<const int> rows);
    void ShowWeedChange(bool redrawAnagrams);

    AnagramEngine& engine_;
    HintWindow& hints_;
    wxWindow* parent_;
    AnagramList& anagrams_;
    WeedList& weeds_;
    wxFont anagramFont_;
    Owner owner_;
};

}  // namespace quorlax
