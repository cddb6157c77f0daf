#include "app/screens/word_screen.h"

#include <wx/gauge.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "engine/anagram_engine.h"
#include "ui/panels/compulsory_bar.h"
#include "ui/wx_text.h"

namespace quorlax {
namespace {

WordCommands::Owner WithPanelCounts(WordCommands::Owner owner, std::function<void()> refresh) {
    owner.refreshPanelCounts = std::move(refresh);
    return owner;
}

}  // namespace

WordScreen::WordScreen(AnagramEngine& engine, SettingsStore& settings,
                       WordCommands::Windows windows, ScreenOwner owner,
                       WordCommands::Owner commandOwner)
    : engine_(engine),
      list_(*windows.list),
      panel_(*windows.panel),
      bar_(*windows.bar),
      owner_(std::move(owner)),
      commands_(engine, settings, std::move(windows),
                WithPanelCounts(std::move(commandOwner), [this] { UpdatePanelCounts(); })) {
    commands_.Attach();
}

void WordScreen::Enter() {
    owner_.showStatus("Adjust scores and/or make compulsory as necessary.");
    // A term typed for an earlier subject means nothing for this one.
    if (std::string_view(engine_.subject.View()) != termSubject_) {
        panel_.SearchBox()->Clear();
        termSubject_ = engine_.subject.View();
    }
    completeShown_ = false;
    panel_.RefreshControls();
    commands_.SyncCompulsoryButtons();
    bar_.RefreshControls();
    owner_.layOut();
    panel_.Bar()->SetRange(100);
    panel_.Show();
    bar_.Show();
    list_.SetRowCount(static_cast<std::size_t>(engine_.SubwordCount()));
    list_.Show();
    list_.Refresh();
    // The panel's search box takes the focus once it can be used; until
    // then the list does, so the keyboard stays useful.
    if (panel_.SearchBox()->IsEnabled()) {
        panel_.SearchBox()->SetFocus();
    } else {
        list_.SetFocus();
    }
    if (engine_.targetStage == Stage::Word)
        owner_.showHint("wordstage");
}

void WordScreen::Leave() {
    panel_.Hide();
    bar_.Hide();
    list_.Hide();
}

void WordScreen::BeforeStep() {
    window_ = ListWindow::Of(list_);
    lastVisible_ =
        window_.lastVisibleRow >= 0 ? engine_.SubwordAt(window_.lastVisibleRow + 1) : nullptr;
}

void WordScreen::Sync(StepResult result) {
    const bool more = result == StepResult::MoreWork;
    list_.SetMargin(more ? 15 : 2);
    ListSync();
    UpdatePanelCounts();
    if (more) {
        completeShown_ = false;
    } else if (!completeShown_) {
        // Once per completed scan on this screen: idle cycles keep coming
        // while the user works, and must not write over the menu prompts.
        // Shown even when it was shown before: the screen has written its
        // own prompt over it since.
        engine_.statusText = "Subword search complete.";
        owner_.showStatus(ToWx(engine_.statusText.View()));
        completeShown_ = true;
    }
}

void WordScreen::ListSync() {
    int rows = std::max(0, engine_.SubwordCount());
    int before = ResizeList(list_, rows);
    if (rows == 0)
        return;

    // The earliest subword stored since the last repaint, in the list's order.
    bool alphabetical = engine_.order == 1;
    const Subword* earliest =
        alphabetical ? engine_.earliestAlphabetical : engine_.earliestByRating;
    bool beforeWindow = false;
    if (earliest) {
        if (!lastVisible_) {
            beforeWindow = true;
        } else {
            int order = alphabetical ? CompareAlphabetical(earliest, lastVisible_)
                                     : CompareByRating(earliest, lastVisible_);
            beforeWindow = order <= 0;
        }
    }
    if (beforeWindow || window_.GrewPastEnd(rows, before)) {
        list_.Refresh();
        engine_.earliestByRating = nullptr;
        if (alphabetical)
            engine_.earliestAlphabetical = nullptr;
    }
}

void WordScreen::UpdatePanelCounts() {
    panel_.SetValue(WordPanel::Compulsory, static_cast<int>(engine_.compulsoryWords.size()));
    for (int rating = 0; rating < kRatingCount; ++rating) {
        panel_.SetValue(static_cast<WordPanel::Box>(WordPanel::Superb + rating),
                        engine_.CategoryCounts[static_cast<std::size_t>(rating)]);
    }
    panel_.SetValue(WordPanel::TotalWords, engine_.subwordTotal);
    if (panel_.SetValue(WordPanel::Complete, engine_.wordProgress)) {
        panel_.Bar()->SetValue(std::clamp(engine_.wordProgress, 0, 100));
    }
}

}  // namespace quorlax
