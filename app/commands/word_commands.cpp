/*
 * Carries the user's actions in the subword list, the Word stage panel and the compulsory bar into
 * the engine, then brings these windows back in step with it. Attach wires the callbacks that
 * start it all. Selected rows become Subword pointers through SelectedSubwords, and ratings picked
 * by menu, double click or drop go through ApplyRating. Button i of the bar stands for
 * engine_.compulsoryWords[i], so code that changes one must change the other in the same order.
 * Row numbers lose their meaning when the list is rebuilt or reordered, so words are found again
 * by their text with FindSubword.
 */
#include "app/commands/word_commands.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/anagram_engine.h"
#include "engine/files/subword_change_list.h"
#include "engine/lexicon/custom_dictionary.h"
#include "engine/words/scoring.h"
#include "engine/words/search_term.h"
#include "settings/run_settings_defaults.h"
#include "settings/settings_keys.h"
#include "ui/dialogs/add_word_dialog.h"
#include "ui/dialogs/hint_window.h"
#include "ui/dialogs/related_subject_dialog.h"
#include "ui/help/help_book.h"
#include "ui/help/help_pages.h"
#include "ui/ids.h"
#include "ui/lists/subword_menu.h"
#include "ui/message_box.h"
#include "ui/panels/compulsory_bar.h"
#include "ui/web_addresses.h"
#include "ui/wx_text.h"

namespace quorlax {
namespace {

constexpr char kNotPossible[] = "Sorry: Not possible";
constexpr char kTooSmall[] =
    "Window is too small to show all compulsory buttons. Please widen it and try again.";
constexpr char kNothingSelected[] =
    "This button brings up a menu for processing the selected subwords. However, you have no "
    "selected subwords. To select one, click on it with the left mouse button and try again. "
    "(Multiple words can be selected by holding down the SHIFT or Control key at the same "
    "time.) Hint: This menu can also be summoned by clicking with the RIGHT mouse button over "
    "the words.";
constexpr std::size_t kMaxSearchTerm = 255;
// SwitchOrder selects at most this many words again after the change of order.
constexpr std::size_t kMaxRememberedSelection = 1000;
// From this many selected words on, the menu is built without a common rating; 999 words are still
// compared.
constexpr int kNoCommonCategory = 1000;

// Menu codes run one ahead of the Rating values, so code 1 gives the Rating with value 0. The code
// that also makes a word compulsory lies outside that run and is mapped by hand. ApplyRating never
// passes kCodeCompulsory, which changes no rating.
Rating RatingOfCode(int code) {
    return code == kCodeSuperbCompulsory ? Rating::Superb : static_cast<Rating>(code - 1);
}

// A plain file, or nothing, may stand at a dictionary's path; a folder, a
// link or a device may not.
bool IsPlainFileOrMissing(const std::string& path, bool& exists) {
    // symlink_status looks at the link itself, not at its target, so a link to a plain file is
    // refused too. When the status can't be read, `exists` is false and the result true, just as
    // for a missing file.
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    exists = !error && status.type() != std::filesystem::file_type::not_found;
    return !exists || status.type() == std::filesystem::file_type::regular;
}

}  // namespace

// list_, panel_ and bar_ are taken out of windows_, so windows_ must be initialised before them,
// which the order of the members in the class decides. The three pointers must not be null.
WordCommands::WordCommands(AnagramEngine& engine, SettingsStore& settings, Windows windows,
                           Owner owner)
    : engine_(engine),
      settings_(settings),
      windows_(std::move(windows)),
      owner_(std::move(owner)),
      list_(*windows_.list),
      panel_(*windows_.panel),
      bar_(*windows_.bar) {}

// The callbacks set in Attach capture this object, so the list and the panel get empty sets before
// it goes. Both windows must therefore still exist at this point.
WordCommands::~WordCommands() {
    list_.SetCommands({});
    panel_.SetCommands({});
}

void WordCommands::Attach() {
    SubwordListCommands listCommands;
    listCommands.rightPress = [this](wxPoint point) { OnListRightPress(point); };
    listCommands.doubleClick = [this](wxPoint point, int row, bool control, bool shift) {
        OnListDoubleClick(point, row, control, shift);
    };
    listCommands.returnPressed = [this] { OnListReturn(); };
    listCommands.tabPressed = [this] { FocusSearchBox(); };
    list_.SetCommands(std::move(listCommands));
    // Remembers the words as the drag starts, for DropOnCompulsoryBar to compare with. With
    // nothing selected the answer is false.
    list_.EnableSelectionDrag([this] {
        dragSelection_ = SelectedSubwords();
        return !dragSelection_.empty();
    });
    WordPanelCommands panelCommands;
    panelCommands.selectedButton = [this] { OnSelectedButton(); };
    panelCommands.addButton = [this] { OpenAddWordDialog(wxString()); };
    panelCommands.applyButton = [this] { ApplyRelatedSubject(); };
    panelCommands.search = [this] { Search(); };
    panelCommands.searchTab = [this] { list_.SetFocus(); };
    panelCommands.searchTyped = [this] { OnSearchTyped(); };
    panelCommands.orderChosen = [this](int order) { SwitchOrder(order); };
    panel_.SetCommands(std::move(panelCommands));
    panel_.SetSearchFont(windows_.anagramFont);
    bar_.SetAnagramFontHeight(windows_.anagramFont.GetPixelSize().y);
    bar_.SetOnRelease([this](int position) { ReleaseCompulsory(position); });
    bar_.SetOnDrop([this](MultiColumnList& source) { DropOnCompulsoryBar(source); });
}

// ---- Selection -----------------------------------------------------------------

std::vector<Subword*> WordCommands::SelectedSubwords() const {
    std::vector<Subword*> subwords;
    // Rows count from 0 and SubwordAt from 1. A row without a subword is left out, so the result
    // can be shorter than the selection.
    for (std::size_t row : list_.SelectedRows()) {
        if (Subword* subword = engine_.SubwordAt(static_cast<int>(row) + 1))
            subwords.push_back(subword);
    }
    return subwords;
}

// The views point into the engine's own words, so they must be used before those words change or
// go. Their order is that of compulsoryWords, and so of the buttons.
std::vector<std::string_view> WordCommands::CompulsoryTexts() const {
    std::vector<std::string_view> texts;
    for (const Subword* word : engine_.compulsoryWords)
        texts.emplace_back(word->text);
    return texts;
}

// `row` must not be negative, as -1 would become a huge unsigned row number.
void WordCommands::SelectOnly(int row) {
    SubwordList* list = &list_;
    list->ClearSelection();
    list->SetSelected(static_cast<std::size_t>(row), true);
    list->SetCaret(row);
}

// ---- Ratings and compulsory words ------------------------------------------------

void WordCommands::ApplyRating(int code) {
    if (code == kCodeCompulsory || code == kCodeSuperbCompulsory) {
        std::string message;
        // The whole selection is tested before the first word is touched, so a refusal leaves
        // ratings and selection as they were.
        if (!engine_.CanMakeCompulsory(SelectedSubwords(), &message)) {
            ShowMessage(ToWx(message), kNotPossible);
            return;
        }
    }
    SubwordList* list = &list_;
    if (list->SelectedCount() == 0)
        return;
    wxBusyCursor wait;
    // Pointers are collected before the selection is cleared, and they stay usable when
    // AddCompulsory rebuilds the rows under the loop.
    const std::vector<Subword*> subwords = SelectedSubwords();
    list->ClearSelection();
    for (Subword* subword : subwords) {
        // The combined code passes both tests: the word gets its rating first and then becomes
        // compulsory.
        if (code != kCodeCompulsory)
            engine_.ReRate(*subword, RatingOfCode(code));
        if (code == kCodeCompulsory || code == kCodeSuperbCompulsory) {
            // A failure has already been told to the user. The words done so far keep their
            // change, and the rest get neither rating nor button.
            if (!AddCompulsory(*subword))
                break;
        }
    }
    ShowSubwordChange();
}

bool WordCommands::AddCompulsory(Subword& subword) {
    std::string message;
    // At the limit the engine is called only for the wording of its refusal, and no button is
    // added.
    if (static_cast<int>(engine_.compulsoryWords.size()) >= kMaxCompulsory) {
        engine_.AddCompulsory(subword, &message);
        ShowMessage(ToWx(message), "Sorry");
        return false;
    }
    wxBusyCursor wait;
    engine_.AddCompulsory(subword);
    CompulsoryBar* bar = &bar_;
    bar->AddButton(ToWx(DisplayForm(subword)));
    // The newest button is the last one, so when the row is too narrow, releasing position
    // ButtonCount() - 1 undoes this very addition in the engine and on the bar. With three buttons
    // that is position 2.
    if (!bar->LayOutButtons()) {
        ShowMessage(kTooSmall);
        ReleaseCompulsory(bar->ButtonCount() - 1);
        return false;
    }
    ShowCompulsoryChange();
    list_.SetTopRow(0);
    return true;
}

void WordCommands::ReleaseCompulsory(int position) {
    if (position < 0 || position >= static_cast<int>(engine_.compulsoryWords.size()))
        return;
    wxBusyCursor wait;
    // A copy, because the entry is gone from compulsoryWords by the time the word is looked for in
    // the list.
    const std::string released = engine_.compulsoryWords[static_cast<std::size_t>(position)]->text;
    CompulsoryBar* bar = &bar_;
    bar->RemoveButton(position);
    engine_.ReleaseCompulsory(position);
    bar->LayOutButtons();
    ShowCompulsoryChange();
    SubwordList* list = &list_;
    // The released word is shown selected at the top where the list has it again. It can still be
    // absent, and then the list just goes back to its start.
    const int row = engine_.FindSubword(released, true);
    if (row >= 0) {
        list->SelectOnlyAtTop(static_cast<std::size_t>(row));
        list->SetFocus();
    } else {
        list->SetTopRow(0);
    }
}

void WordCommands::NeverUseSelection() {
    const std::vector<Subword*> subwords = SelectedSubwords();
    if (subwords.empty())
        return;
    // The texts are copied before the engine drops the words, since the settings are written from
    // them afterwards.
    std::vector<std::string> texts;
    for (const Subword* subword : subwords)
        texts.push_back(subword->text);
    std::string message;
    // One word that can't be left out refuses the whole selection, and neither the engine nor the
    // settings change.
    if (!engine_.CanNeverUse(texts, &message)) {
        ShowMessage(ToWx(message), kNotPossible);
        return;
    }
    wxBusyCursor wait;
    list_.ClearSelection();
    engine_.NeverUse(subwords);
    // The list is the user's for every run: kept with the settings at once.
    std::vector<std::string> stored = ReadNeverUse(settings_);
    stored.insert(stored.end(), texts.begin(), texts.end());
    StoreNeverUse(settings_, stored);
    ShowCompulsoryChange();
}

// Brings the bar in line after the engine's compulsory words have changed without it. Labels are
// compared in order, up to the first difference: the same two words in swapped places differ at i
// = 0 and lead to a rebuild, while an equal bar is left untouched.
void WordCommands::SyncCompulsoryButtons() {
    CompulsoryBar* bar = &bar_;
    bool same = bar->ButtonCount() == static_cast<int>(engine_.compulsoryWords.size());
    for (int i = 0; same && i < bar->ButtonCount(); ++i) {
        same = bar->ButtonAt(i)->GetLabel() ==
               ToWx(DisplayForm(*engine_.compulsoryWords[static_cast<std::size_t>(i)]));
    }
    if (same)
        return;
    bar->RemoveAllButtons();
    for (const Subword* word : engine_.compulsoryWords)
        bar->AddButton(ToWx(DisplayForm(*word)));
    bar->LayOutButtons();
}

void WordCommands::ShowCompulsoryChange() {
    SubwordList* list = &list_;
    list->Freeze();
    // A negative count becomes 0, as the cast would otherwise turn it into a huge number of rows.
    // The freeze around it holds back painting until the new count is in.
    list->SetRowCount(static_cast<std::size_t>(std::max(0, engine_.SubwordCount())));
    list->Thaw();
    ShowSubwordChange();
    owner_.refreshSubjectStrip();
}

// Enough where the number of rows stays the same, such as after a new rating. ShowCompulsoryChange
// sets the row count first and then comes here.
void WordCommands::ShowSubwordChange() {
    list_.Refresh();
    owner_.refreshPanelCounts();
}

void WordCommands::DropOnCompulsoryBar(MultiColumnList& source) {
    if (&source != &list_ || !owner_.atWordStage())
        return;
    // The drop acts on what was dragged: if the selection changed meanwhile
    // (the scan can insert rows), nothing is done.
    const std::vector<Subword*> selection = SelectedSubwords();
    // Compares the pointers one by one and in order, so a selection of the same size with another
    // word in it counts as changed.
    if (selection != dragSelection_)
        return;
    std::string message;
    if (engine_.CanMakeCompulsory(selection, &message)) {
        ApplyRating(kCodeCompulsory);
    } else {
        ShowMessage(ToWx(message), kNotPossible);
    }
}

// ---- The subword menu ----------------------------------------------------------

void WordCommands::OpenSubwordMenu(wxWindow* window, wxPoint point, MenuOpener opener) {
    const std::vector<Subword*> selected = SelectedSubwords();
    const int n = static_cast<int>(selected.size());
    std::optional<Rating> common;
    if (n > 0 && n < kNoCommonCategory) {
        // The first word's rating stands for all until one differs. If the third of five words has
        // another rating, `common` is emptied there and the last two are not looked at.
        common = RatingOf(selected.front()->score);
        for (const Subword* subword : selected) {
            if (RatingOf(subword->score) != *common) {
                common.reset();
                break;
            }
        }
    }
    // showPrompt keeps a reference to these items, so they must live until the menu is closed and
    // the handler unbound.
    std::vector<SubwordMenuItem> items =
        SubwordMenuItems(n, common, setting::kShortcutsWord.Read(settings_));
    std::unique_ptr<wxMenu> menu = MakeSubwordMenu(items);
    // The toolkit sends the highlighting of a pop-up's items to the menu or
    // to the window that opened it.
    auto showPrompt = [this, &items](wxMenuEvent& event) {
        for (const SubwordMenuItem& item : items) {
            if (item.id != 0 && item.id == event.GetMenuId())
                owner_.setStatusLine(item.prompt);
        }
    };
    menu->Bind(wxEVT_MENU_HIGHLIGHT, showPrompt);
    window->Bind(wxEVT_MENU_HIGHLIGHT, showPrompt);
    // The prompts overwrite the status line while the menu is open, so its text is kept here and
    // put back afterwards.
    const wxString status = owner_.statusLine();
    // Waits until the menu closes, and gives wxID_NONE when nothing was picked.
    const int chosen = window->GetPopupMenuSelectionFromUser(*menu, point);
    // The window outlives this call, so its handler must go before `items` does. Unbind needs the
    // same showPrompt object that Bind was given.
    window->Unbind(wxEVT_MENU_HIGHLIGHT, showPrompt);
    owner_.setStatusLine(status);
    // The hint about opening the menu by a double click: right presses put
    // it off, double clicks bring it nearer.
    if (opener == MenuOpener::RightPress) {
        windows_.hints->PutOff(CountedHint::DoubleClickWord);
    } else if (opener == MenuOpener::DoubleClick) {
        windows_.hints->CountDown(CountedHint::DoubleClickWord);
    }
    // A definition is looked up for exactly one word; with more selected the choice leads on to
    // the code test below.
    if (chosen == ID_SUBWORD_DEFINITION && selected.size() == 1) {
        LookUpWord(settings_, selected.front()->text);
        return;
    }
    if (chosen == ID_SUBWORD_NEVER_USE) {
        NeverUseSelection();
        return;
    }
    // A negative code means that the choice was no rating command. ApplyRating reads the selection
    // anew rather than taking `selected`.
    const int code = SubwordMenuCode(chosen);
    if (code >= 0)
        ApplyRating(code);
}

void WordCommands::OnListRightPress(wxPoint point) {
    OpenSubwordMenu(&list_, point, MenuOpener::RightPress);
}

// Control looks the word up whatever the setting says. Without it the setting decides between
// opening the menu, rating the word superb, and rating it superb and making it compulsory. Only
// the menu can open on a place without a row.
void WordCommands::OnListDoubleClick(wxPoint point, int row, bool control, bool shift) {
    if (shift)
        return;  // the list's own extended selection
    if (control) {
        if (const Subword* subword = row >= 0 ? engine_.SubwordAt(row + 1) : nullptr;
            subword && !subword->text.empty())
            LookUpWord(settings_, subword->text);
        return;
    }
    const int setting = setting::kShortcutsWord.Read(settings_);
    if (setting == static_cast<int>(DoubleClickWord::Menu)) {
        OpenSubwordMenu(&list_, point, MenuOpener::DoubleClick);
        return;
    }
    if (row < 0)
        return;
    if (setting == static_cast<int>(DoubleClickWord::Superb)) {
        SelectOnly(row);
        ApplyRating(1);
        return;
    }
    // Asked before the rating, so a word that can't become compulsory isn't rated either. No
    // message is passed, so the double click just does nothing.
    Subword* subword = engine_.SubwordAt(row + 1);
    if (!subword || !engine_.CanMakeCompulsory(std::vector<Subword*>{subword}))
        return;
    SelectOnly(row);
    ApplyRating(1);
    // The first ApplyRating cleared the selection, and the second works on the selection too, so
    // the row is selected again.
    SelectOnly(row);
    ApplyRating(kCodeCompulsory);
}

void WordCommands::OnListReturn() {
    SubwordList* list = &list_;
    int row = list->GetCaret();
    // The menu opens beside the caret when that row is selected, else beside the first selected
    // row. With the caret on 12 and rows 5 and 9 selected it opens at row 5, yet acts on both
    // words. A caret of -1 is caught before the cast.
    if (row < 0 || !list->IsSelected(static_cast<std::size_t>(row))) {
        std::vector<std::size_t> rows = list->SelectedRows();
        if (rows.empty())
            return;
        row = static_cast<int>(rows.front());
    }
    OpenSubwordMenu(list, list->RowRect(static_cast<std::size_t>(row)).GetTopLeft(),
                    MenuOpener::Other);
}

// ---- The Word stage panel --------------------------------------------------------

void WordCommands::FocusSearchBox() {
    wxTextCtrl* box = panel_.SearchBox();
    box->SetFocus();
    box->SelectAll();
}

void WordCommands::OnSelectedButton() {
    if (list_.SelectedCount() == 0) {
        ShowMessage(kNothingSelected, "Information", wxOK | wxICON_INFORMATION);
        return;
    }
    wxWindow* button = panel_.SelectedButton();
    // The button's position is relative to its parent, so the parent has to be the window that
    // opens the menu.
    OpenSubwordMenu(button->GetParent(), button->GetPosition(), MenuOpener::Other);
}

void WordCommands::OnSearchTyped() {
    // Typing ahead works only in order 1; in the other order the list stays where it is.
    if (!owner_.atWordStage() || engine_.order != 1)
        return;
    const std::string text = FromWx(panel_.SearchBox()->GetValue());
    // An event that brings the same text again doesn't scroll the list back to a place the user
    // may have left. A text that finds nothing is remembered as well.
    if (text == typedAhead_)
        return;
    typedAhead_ = text;
    const int row = engine_.FindSubword(text, false);
    if (row >= 0)
        list_.SetTopRow(static_cast<std::size_t>(row));
}

void WordCommands::Search() {
    std::string term = FromWx(panel_.SearchBox()->GetValue());
    if (term.empty())
        return;
    // A longer term is cut, not refused: of 300 characters the first 255 are searched for.
    if (term.size() > kMaxSearchTerm)
        term.resize(kMaxSearchTerm);
    // Tested before the lookup, so that a term the subject or the compulsory words rule out gets
    // its reason instead of the offer to add it.
    const SearchTermFit fit = CheckSearchTerm(term, engine_.subject.View(), CompulsoryTexts());
    if (fit != SearchTermFit::Fits) {
        ShowMessage(ToWx(SearchTermRefusal(fit, static_cast<int>(engine_.compulsoryWords.size()))),
                    "Sorry");
        FocusSearchBox();
        return;
    }
    const int row = engine_.FindSubword(term, true);
    if (row >= 0) {
        list_.SelectOnlyAtTop(static_cast<std::size_t>(row));
        list_.SetFocus();
        return;
    }
    if (ShowMessage("Search term not found. Would you like to add it?", "Sorry",
                    wxYES_NO | wxICON_QUESTION) == wxYES) {
        OpenAddWordDialog(ToWx(term));
    }
    // Reached after Yes as well as No, with the old term selected so that typing replaces it.
    FocusSearchBox();
}

// Keeps the selection and, where it can, the place on screen across the change of order. One
// visible selected word serves as anchor: its text and its distance from the top row are noted
// before SetOrder and used again after it.
void WordCommands::SwitchOrder(int order) {
    order = order == 0 ? 0 : 1;
    if (order == engine_.order)
        return;
    SubwordList* list = &list_;
    const int top = list->TopRow();
    const int last = list->LastVisibleRow();
    auto visible = [&](int row) { return row >= top && row <= last; };
    std::vector<std::string> texts;
    std::string anchorText;
    int anchorDistance = 0;
    const int caret = list->GetCaret();
    // The caret's word is the first choice as anchor. If that row is unselected or out of view,
    // the loop below takes the first visible selected row.
    if (caret >= 0 && list->IsSelected(static_cast<std::size_t>(caret)) && visible(caret)) {
        if (const Subword* subword = engine_.SubwordAt(caret + 1)) {
            anchorText = subword->text;
            anchorDistance = caret - top;
        }
    }
    for (std::size_t row : list->SelectedRows()) {
        const Subword* subword = engine_.SubwordAt(static_cast<int>(row) + 1);
        if (!subword)
            continue;
        // Past the limit no more texts are kept, but the loop goes on, as the anchor may still be
        // ahead.
        if (texts.size() < kMaxRememberedSelection)
            texts.push_back(subword->text);
        if (anchorText.empty() && visible(static_cast<int>(row))) {
            anchorText = subword->text;
            anchorDistance = static_cast<int>(row) - top;
        }
    }

    engine_.SetOrder(order);
    panel_.SetOrder(order);
    list->ClearSelection();
    list->Freeze();
    for (const std::string& text : texts) {
        // The same row now holds another word, so each one is looked up by its text. A word that
        // isn't found is passed over.
        const int row = engine_.FindSubword(text, true);
        if (row >= 0)
            list->SetSelected(static_cast<std::size_t>(row), true);
    }
    list->Thaw();
    if (!anchorText.empty()) {
        const int row = engine_.FindSubword(anchorText, true);
        if (row >= 0) {
            // An anchor seen at row 46 under top row 40 has distance 6. If it now sits at row 103,
            // the top becomes 97; at row 3 it becomes 0 instead of -3. ScrollToRow then makes sure
            // that the word is in view.
            list->SetTopRow(static_cast<std::size_t>(std::max(0, row - anchorDistance)));
            list->ScrollToRow(static_cast<std::size_t>(row));
            list->SetCaret(row);
        }
    }
    list->Refresh();
}

void WordCommands::ApplyRelatedSubject() {
    // The tests run before the dialog opens, so the user isn't asked for a subject in vain. The
    // cases differ only in the wording, and a single compulsory word is enough to stop here.
    switch (engine_.compulsoryWords.size()) {
        case 0:
            break;
        case 1:
            ShowMessage(
                "Please release the compulsory word before applying subword changes from "
                "other subject texts.");
            return;
        case 2:
            ShowMessage(
                "Please release both compulsory words before applying subword changes "
                "from other subject texts.");
            return;
        default:
            ShowMessage(
                "Please release all the compulsory words before applying subword "
                "changes from other subject texts.");
            return;
    }
    if (engine_.stage != Stage::Word) {
        ShowMessage("This can only be done at the Word stage.");
        return;
    }
    if (!engine_.ScanComplete()) {
        ShowMessage(
            "This can only be done when the lexicon scan is complete. Please try again "
            "in a few seconds.");
        return;
    }
    std::string key;
    // The check leaves the key of the subject it was last given in `key`, and LoadSubwordChanges
    // takes that key after OK.
    RelatedSubjectDialog dialog(
        windows_.dialogParent, windows_.anagramFont, [&](const std::string& subject) {
            key = AnagramEngine::SubjectKey(subject);
            bool exists = false;
            const std::string path = SubwordChangeFilePath(engine_.dataDirectory, key);
            // Here the file must exist, so a missing one is refused along with a folder or a link.
            // The subject is also refused when its key is empty.
            if (key.empty() || !IsPlainFileOrMissing(path, exists) || !exists) {
                ShowMessage(
                    "No such subject has had subword changes saved. Please try again or "
                    "press Cancel.");
                return false;
            }
            return true;
        });
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxBusyCursor wait;
    if (!engine_.LoadSubwordChanges(&key)) {
        ShowMessage("The subword changes of that subject could not be read.", "Error",
                    wxOK | wxICON_ERROR);
        return;
    }
    engine_.ApplySubwordChanges();
    // The applied changes can alter the number of rows, so a mere redraw would not be enough.
    ShowCompulsoryChange();
}

// ---- Adding words ----------------------------------------------------------------

void WordCommands::OpenAddWordDialog(const wxString& initialTerm) {
    std::vector<std::string> names;
    for (const CustomDictionary& dictionary : engine_.dictionaries.entries)
        names.push_back(dictionary.name);
    AddWordDialog dialog(windows_.dialogParent, initialTerm, std::string(engine_.subject.View()),
                         std::move(names), windows_.anagramFont,
                         [] { ShowHelpPage(help_page::kPartsOfSpeech); });
    dialog.SetDictionaryFolder(engine_.dictionaryDirectory);
    // Only OK leads on to AddWord; after Cancel nothing reaches the engine or a dictionary.
    if (dialog.ShowModal() == wxID_OK)
        AddWord(dialog.Result());
}

// Replaces the compulsory words that the new word is made of by the word itself. The result says
// whether AddWord may go on, which is also true when there was nothing to replace; `incorporated`
// tells the two apart. The engine keeps a pointer to `word`, so it must be one of the engine's
// own.
bool WordCommands::IncorporateIntoCompulsory(Subword& word, bool& incorporated) {
    incorporated = false;
    if (engine_.compulsoryWords.size() < 2)
        return true;
    const std::vector<int> parts = CompulsoryPartsOf(word.text, CompulsoryTexts());
    if (parts.empty())
        return true;
    CompulsoryBar* bar = &bar_;
    // Goes from the highest position down, because each removal shifts those behind it. With parts
    // 0 and 2 of three words, 2 goes first and 0 is still right; the middle word remains and the
    // new one follows it. This relies on `parts` being in rising order.
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        bar->RemoveButton(*it);
        engine_.compulsoryWords.erase(engine_.compulsoryWords.begin() + *it);
    }
    engine_.compulsoryWords.push_back(&word);
    // compulsoryWords was edited directly, so the engine must work out what depends on it before
    // the list is shown again.
    engine_.RecomputeCompulsory();
    bar->AddButton(ToWx(DisplayForm(word)));
    if (!bar->LayOutButtons()) {
        ShowMessage(kTooSmall);
        ReleaseCompulsory(bar->ButtonCount() - 1);
        return false;
    }
    incorporated = true;
    return true;
}

void WordCommands::WriteToDictionary(const AddWordResult& result) {
    const std::string& name = result.dictionary;
    std::string reason;
    // The name becomes part of a path below, so it is checked before that path is built.
    if (!CheckDictionaryName(name, &reason, engine_.dictionaryDirectory)) {
        ShowMessage(ToWx(reason) + " Nothing was written to a dictionary.", "Error");
        return;
    }
    // The parts are joined as they are, so dictionaryDirectory has to end with its separator.
    const std::string path = engine_.dictionaryDirectory + name + ".txt";
    bool exists = false;
    if (!IsPlainFileOrMissing(path, exists)) {
        ShowMessage("'" + ToWx(name) +
                        "' cannot be used as a dictionary: it is not a plain file in the "
                        "dictionaries folder. Nothing was written to a dictionary.",
                    "Error");
        return;
    }
    // A missing file is created only after a Yes, and only then are the dictionaries on show
    // refreshed. An existing one goes straight to the appending.
    if (!exists) {
        const wxString question =
            "Dictionary '" + ToWx(name) + "' doesn't appear to exist. Would you like it created?";
        if (ShowMessage(question, "query", wxYES_NO | wxICON_QUESTION) != wxYES)
            return;
        if (!CreateDictionaryFile(path, name)) {
            ShowMessage("Couldn't create dictionary.", "Error", wxOK | wxICON_ERROR);
            return;
        }
        owner_.refreshDictionaries();
    }
    // The same entry goes to the dictionary and to the log, so the two agree.
    const DictionaryEntryLine entry =
        MakeDictionaryEntryLine(result.term, result.posCodes, result.attrCodes, result.rarity);
    const WriteResult written = AppendDictionaryEntry(path, entry);
    if (!written) {
        wxString text = "Couldn't open dictionary.";
        if (!written.reason.empty())
            text += " (" + ToWx(written.reason) + ")";
        ShowMessage(text, "Error", wxOK | wxICON_ERROR);
        return;
    }
    // Logged only once the dictionary has taken the entry. If the log fails, the user is told and
    // the entry stays in the dictionary.
    if (!AppendAddedWordsLog(engine_.dictionaryDirectory + kAddedWordsFileName, name, entry)) {
        ShowMessage("Couldn't open logfile.", "Error", wxOK | wxICON_ERROR);
    }
}

// The engine gets the word first, then the compulsory bar, then the dictionary, and last come the
// record of changes and the list. The order matters: a bar without room ends the call before a
// file is written.
void WordCommands::AddWord(const AddWordResult& result) {
    Subword* word = engine_.AddUserWord(result);
    bool incorporated = false;
    if (word && !IncorporateIntoCompulsory(*word, incorporated))
        return;  // the buttons do not fit: nothing is written
    // Done even when the term is no subword of the subject, and a failure in there doesn't stop
    // the steps below.
    if (!result.dictionary.empty())
        WriteToDictionary(result);
    if (!result.isSubword || !word)
        return;

    // Recorded with the score the engine gave the word, so that the addition counts among this
    // subject's subword changes.
    engine_.subwordChanges.Record(
        AddedWordChangeText(word->text, result.posCodes, result.attrCodes), word->score);
    // Comes before the row count is read, since it can change which words the list shows.
    engine_.RecomputeCompulsory();
    SubwordList* list = &list_;
    list->SetRowCount(static_cast<std::size_t>(std::max(0, engine_.SubwordCount())));
    list->ClearSelection();
    const int row = engine_.FindSubword(word->text, true);
    // A word without a row needs an explanation, and the first reason that fits is given.
    // Incorporation comes first because such a word is in use already; then come the filters, and
    // what is left is put down to the compulsory words, worded for one or for several.
    if (row >= 0) {
        list->SelectOnlyAtTop(static_cast<std::size_t>(row));
        list->SetFocus();
    } else if (incorporated) {
        ShowMessage("Your word has been incorporated into the compulsory word list.");
    } else if (engine_.FilteredOut(*word)) {
        ShowMessage(
            "Your word has been added but cannot be displayed or used while the word filters "
            "set at the Input stage leave it out.");
    } else if (engine_.compulsoryWords.size() == 1) {
        ShowMessage(
            "Your word has been added but cannot be displayed or used until the "
            "compulsory word is released.");
    } else {
        ShowMessage(
            "Your word has been added but cannot be displayed or used until one or more "
            "compulsory words have been released.");
    }
    ShowSubwordChange();
}

}  // namespace quorlax
