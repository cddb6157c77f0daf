// The Word stage's commands: re-rating, compulsory words and their bar, the
// subword menu and every way to it, the Word stage panel's search box, order
// switch and quick commands, bringing over a related subject's changes, and
// adding a word of the user's own. They change the engine between two steps
// and bring the list, the panel and the bar up to date.
#pragma once

#include <wx/font.h>
#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/lexicon/added_word.h"
#include "ui/lists/subword_list.h"
#include "ui/panels/word_panel.h"

class wxWindow;

namespace quorlax {

class AnagramEngine;
class CompulsoryBar;
class HintWindow;
class MultiColumnList;
class SettingsStore;
struct Subword;

class WordCommands {
  public:
    // The windows the commands act on; they must outlive the object.
    struct Windows {
        SubwordList* list = nullptr;
        WordPanel* panel = nullptr;
        CompulsoryBar* bar = nullptr;
        HintWindow* hints = nullptr;
        wxWindow* dialogParent = nullptr;
        wxFont anagramFont;
    };
    // What the commands ask of the screen and the view around them.
    struct Owner {
        std::function<void()> refreshPanelCounts;
        std::function<bool()> atWordStage;
        std::function<wxString()> statusLine;
        std::function<void(const wxString& text)> setStatusLine;
        // The compulsory words changed: the subject picture is made again.
        std::function<void()> refreshSubjectStrip;
        // A dictionary file was created: the Input screen's list is read again.
        std::function<void()> refreshDictionaries;
    };

    WordCommands(AnagramEngine& engine, SettingsStore& settings, Windows windows, Owner owner);
    ~WordCommands();
    WordCommands(const WordCommands&) = delete;
    WordCommands& operator=(const WordCommands&) = delete;

    // Connects the subword list, the Word stage panel and the compulsory bar.
    void Attach();

    // A menu command (0 compulsory, 1..7 Superb..Terrible, 8 both) on the
    // selected subwords.
    void ApplyRating(int code);
    // False when refused or undone (the message has been shown).
    bool AddCompulsory(Subword& subword);
    void ReleaseCompulsory(int position);
    // "Never use" of the selected subwords: refused for a compulsory one.
    void NeverUseSelection();
    // Rebuilds the bar's buttons when the engine's compulsory list is not
    // what they show (the Input pass may have released every word).
    void SyncCompulsoryButtons();

    void Search();
    void SwitchOrder(int order);
    void ApplyRelatedSubject();
    void OpenAddWordDialog(const wxString& initialTerm);
    void AddWord(const AddWordResult& result);

  private:
    enum class MenuOpener { RightPress, DoubleClick, Other };

    // The subword list's mouse and keys.
    void OnListRightPress(wxPoint point);
    void OnListDoubleClick(wxPoint point, int row, bool control, bool shift);
    void OnListReturn();
    // The Word stage panel's controls.
    void OnSelectedButton();
    void OnSearchTyped();

    std::vector<Subword*> SelectedSubwords() const;
    std::vector<std::string_view> CompulsoryTexts() const;
    void SelectOnly(int row);
    void OpenSubwordMenu(wxWindow* window, wxPoint point, MenuOpener opener);
    void DropOnCompulsoryBar(MultiColumnList& source);
    // After the compulsory list changed: list rows, panel counts, redraw.
    void ShowCompulsoryChange();
    void ShowSubwordChange();
    void FocusSearchBox();
    // Writes the added word to its dictionary and the log (messages shown).
    void WriteToDictionary(const AddWordResult& result);
    bool IncorporateIntoCompulsory(Subword& word, bool& incorporated);

    AnagramEngine& engine_;
    SettingsStore& settings_;
    Windows windows_;
    Owner owner_;
    SubwordList& list_;
    WordPanel& panel_;
    CompulsoryBar& bar_;
    std::string typedAhead_;
    std::vector<Subword*> dragSelection_;
};

}  // namespace quorlax
