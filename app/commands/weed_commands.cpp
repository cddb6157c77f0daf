/*
 * Turns clicks, keys, menu picks and drops on the two lists into changes of the engine's weeded
 * list, then brings the windows back in step. Attach has to run first, since it gives each list
 * the callbacks that lead here. An anagram row becomes an engine pointer through AnagramAtRow and
 * goes on to SendStraight, Drop or the Prepare dialog, while erasing works with plain row numbers
 * through EraseRows. Commands that keep such a pointer across a dialog or a drag take a StepHold
 * before they look it up. ShowWeedChange closes each successful path.
 */
#include "app/commands/weed_commands.h"

#include <wx/utils.h>

#include <new>
#include <vector>

#include "engine/anagram_engine.h"
#include "engine/anagrams/anagram.h"
#include "ui/dialogs/edit_dialog.h"
#include "ui/dialogs/hint_window.h"
#include "ui/dialogs/prepare_dialog.h"
#include "ui/lists/anagram_drag.h"
#include "ui/lists/anagram_list.h"
#include "ui/lists/weed_list.h"
#include "ui/message_box.h"

namespace quorlax {
namespace {

// The erase commands go on only when the answer is wxOK, so Cancel leaves the list as it was.
constexpr long kQuestion = wxOK | wxCANCEL | wxICON_EXCLAMATION;

std::vector<int> AsIndices(const std::vector<std::size_t>& rows) {
    return std::vector<int>(rows.begin(), rows.end());
}

}  // namespace

// Ties holdSteps and releaseSteps to a scope, so that an early return or an exception also lets
// the engine go on. DropSelection can run while the hold of the drag that led to it is still open,
// so the two callbacks have to cope with nested holds.
class WeedCommands::StepHold {
  public:
    explicit StepHold(const Owner& owner) : owner_(owner) { owner_.holdSteps(); }
    ~StepHold() { owner_.releaseSteps(); }
    // A copy would release a second time for a single hold.
    StepHold(const StepHold&) = delete;
    StepHold& operator=(const StepHold&) = delete;

  private:
    const Owner& owner_;
};

WeedCommands::WeedCommands(AnagramEngine& engine, HintWindow& hints, wxWindow* parent,
                           AnagramList& anagrams, WeedList& weeds, const wxFont& anagramFont,
                           Owner owner)
    : engine_(engine),
      hints_(hints),
      parent_(parent),
      anagrams_(anagrams),
      weeds_(weeds),
      anagramFont_(anagramFont),
      owner_(std::move(owner)) {}

// The lambdas capture this object, so they are good only as long as it lives.
void WeedCommands::Attach() {
    const std::function<bool()>& atWeedStage = owner_.atWeedStage;

    AnagramListCommands anagramCommands;
    anagramCommands.prepare = [this](std::size_t row) { Prepare(row); };
    anagramCommands.sendSelectedStraight = [this] { SendSelectedStraight(); };
    anagramCommands.sendRowStraight = [this](std::size_t row) { SendRowStraight(row); };
    anagramCommands.lookUp = owner_.lookUp;
    anagramCommands.showAtWordStage = owner_.showAtWordStage;
    anagramCommands.atWeedStage = atWeedStage;
    anagramCommands.focusWeedList = [this] { weeds_.SetFocus(); };
    // The hold lasts for the whole drag, drop included, because the dragged rows stand for kept
    // anagrams.
    anagramCommands.dragSelection = [this] {
        StepHold hold(owner_);
        DragAnagramSelection(&anagrams_);
    };
    anagrams_.SetCommands(std::move(anagramCommands));

    WeedListCommands weedCommands;
    weedCommands.edit = [this](std::size_t row) { Edit(row); };
    weedCommands.editSelected = [this] { EditSelected(); };
    weedCommands.eraseSelected = [this] { EraseSelected(); };
    weedCommands.eraseAll = [this] { EraseAll(); };
    weedCommands.dropAnagrams = [this] { DropSelection(); };
    // Copied rather than moved out of owner_, as Edit tests and calls the same callback later.
    weedCommands.submitSelected = owner_.submitSelected;
    weedCommands.atWeedStage = atWeedStage;
    weedCommands.focusAnagramList = [this] { anagrams_.SetFocus(); };
    weeds_.SetCommands(std::move(weedCommands));
}

// List rows count from 0 and the engine's from 1, so row 0 asks for At(1). The result can be null,
// and the pointer is good only until a step evicts the anagram.
Anagram* WeedCommands::AnagramAtRow(std::size_t row) const {
    return engine_.keptAnagrams.At(static_cast<int>(row) + 1);
}

// Update paints the weeded list at once, while the anagram list is merely marked for repainting,
// and only when the look of its rows may have changed.
void WeedCommands::ShowWeedChange(bool redrawAnagrams) {
    weeds_.WeedListSync();
    weeds_.Update();
    if (redrawAnagrams)
        anagrams_.Refresh();
}

void WeedCommands::SendRowStraight(std::size_t row) {
    Anagram* anagram = AnagramAtRow(row);
    if (!anagram)
        return;
    engine_.weededList.SendStraight(*anagram);
    ShowWeedChange(true);
    // The user knows the quick way: the hint waits longer.
    hints_.PutOff(CountedHint::RightDoubleClickAnagrams);
}

void WeedCommands::SendSelectedStraight() {
    wxBusyCursor wait;
    std::vector<std::size_t> rows;
    try {
        // A large selection needs a large copy. If memory runs out here, no anagram has been sent
        // yet and the selection is intact.
        rows = anagrams_.SelectedRows();
    } catch (const std::bad_alloc&) {
        ShowMessage("Internal error: memory allocation failure.");
        return;
    }
    // Walks the copy, because deselecting rows changes the selection itself. Unlike in
    // DropSelection, each row is deselected whatever became of its anagram.
    for (std::size_t row : rows) {
        if (Anagram* anagram = AnagramAtRow(row))
            engine_.weededList.SendStraight(*anagram);
        anagrams_.SetSelected(row, false);
    }
    ShowWeedChange(true);
}

void WeedCommands::Prepare(std::size_t row) {
    // Once the click that asked for it has done its own work (selecting the
    // row), and outside the mouse handler, as the dialog runs its own loop.
    parent_->CallAfter([this, row] { PrepareNow(row); });
}

void WeedCommands::PrepareNow(std::size_t row) {
    // Taken before the lookup, so that no step can evict the anagram between here and the end of
    // the dialog. Prepare passes on a row number for the same reason: steps may run before its
    // queued call.
    StepHold hold(owner_);
    Anagram* anagram = AnagramAtRow(row);
    if (!anagram)
        return;
    PrepareDialog dialog(parent_, *anagram, engine_.weededList, engine_.subjectCounts,
                         anagramFont_);
    if (dialog.ShowModal() != wxID_OK)
        return;
    anagrams_.ClearSelection();
    ShowWeedChange(true);
    // Sending an anagram unchanged is what the double right click does without a dialog, so the
    // hint about it comes nearer.
    if (dialog.SentUnchanged())
        hints_.CountDown(CountedHint::RightDoubleClickAnagrams);
}

void WeedCommands::DropSelection() {
    StepHold hold(owner_);
    const std::vector<std::size_t> rows = anagrams_.SelectedRows();
    // Holds one pointer per row in the same order, so that outcome.added[i] speaks of rows[i].
    std::vector<Anagram*> dropped;
    dropped.reserve(rows.size());
    for (std::size_t row : rows)
        dropped.push_back(AnagramAtRow(row));
    const DropOutcome outcome = engine_.weededList.Drop(dropped);
    if (outcome.tooMany) {
        ShowMessage(
            "Cannot drag more than 200 anagrams. Please try again with fewer selected. The "
            "weeded list is for the very best anagrams you can find.",
            "Sorry");
        return;
    }
    // What was already an entry stays selected, so the user sees it.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // With rows 4, 7 and 9 and added true, false, true, only row 7 stays selected.
        if (outcome.added[i])
            anagrams_.SetSelected(rows[i], false);
    }
    ShowWeedChange(true);
}

void WeedCommands::EditSelected() {
    // No selected row gets the same message as two or more. Past this test front() has an element
    // to return.
    if (weeds_.SelectedCount() != 1) {
        ShowMessage("Only one weeded anagram can be edited at one time.");
        return;
    }
    Edit(weeds_.SelectedRows().front());
}

void WeedCommands::Edit(std::size_t row) {
    StepHold hold(owner_);
    if (row >= engine_.weededList.entries.size())
        return;
    const int index = static_cast<int>(row);
    // The last argument tells the dialog whether submitting is on offer, which depends on the
    // owner having given the callback.
    EditDialog dialog(parent_, engine_.weededList.Entry(index).text, engine_.subjectCounts,
                      anagramFont_, static_cast<bool>(owner_.submitSelected));
    switch (dialog.Run()) {
        case EditDialog::Outcome::Edited:
            engine_.weededList.ReplaceEntryText(index, dialog.EditedText());
            break;
        case EditDialog::Outcome::Delete:
            EraseSelected();
            break;
        case EditDialog::Outcome::Cancelled:
            return;
        case EditDialog::Outcome::Submit:
            // As if cancelled, then the submission of the list's selection.
            owner_.submitSelected();
            return;
    }
    weeds_.ClearSelection();
    // A new entry text leaves the anagram rows as they are. After Delete, EraseRows has already
    // redrawn them where needed.
    ShowWeedChange(false);
}

// One row goes without a question, two or more only after an OK, and none falls through both
// questions to the quiet return.
void WeedCommands::EraseSelected() {
    const std::size_t count = weeds_.SelectedCount();
    if (count == 2 && ShowMessage("This will erase both selected anagrams. Proceed?", wxString(),
                                  kQuestion) != wxOK) {
        return;
    }
    if (count > 2) {
        wxString question;
        question.Printf("This will erase all %d selected anagrams. Proceed?",
                        static_cast<int>(count));
        if (ShowMessage(question, wxString(), kQuestion) != wxOK)
            return;
    }
    if (count == 0)
        return;
    wxBusyCursor wait;
    const std::vector<int> rows = AsIndices(weeds_.SelectedRows());
    EraseRows(rows);
}

void WeedCommands::EraseAll() {
    if (ShowMessage("This will erase ALL weeded anagrams. Proceed?", wxString(), kQuestion) !=
        wxOK) {
        return;
    }
    const std::size_t count = weeds_.GetRowCount();
    if (count == 0)
        return;
    wxBusyCursor wait;
    // EraseRows wants explicit rows, so three entries give 0, 1, 2.
    std::vector<int> rows(count);
    for (std::size_t i = 0; i < count; ++i)
        rows[i] = static_cast<int>(i);
    EraseRows(rows);
}

void WeedCommands::EraseRows(std::span<const int> rows) {
    // Cleared before the erasing, as the remaining entries move up and the old row numbers would
    // then mark other entries.
    weeds_.ClearSelection();
    const bool markCleared = engine_.weededList.EraseEntries(rows);
    ShowWeedChange(markCleared);
}

}  // namespace quorlax
