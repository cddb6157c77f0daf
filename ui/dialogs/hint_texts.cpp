#include "ui/dialogs/hint_texts.h"

namespace quorlax {
namespace {

struct Hint {
    std::string_view name;
    std::string_view body;
};

#define NAVY "<font color=\"#000080\">"
#define END_NAVY "</font>"

const Hint kHints[] = {
    {"inputstage",
     "<p>This is the " NAVY "<b>Input Stage</b>" END_NAVY
     " where you enter and describe the text you wish to anagram and specify details of the "
     "search.</p>"
     "<p>If this is your first go, try your <b>full name</b> (e.g. <i>Rosalind Thorne</i>), "
     "select your <b>gender</b> (e.g. Female) and then move forward by clicking on the big " NAVY
     "<b>word</b>" END_NAVY " button.</p>"
     "<p><i>(If your ego is particularly sensitive you might also want to select "
     "Flattery!)</i></p>"
     "<p>For information on the other settings, press " NAVY "<b>F1</b>" END_NAVY ".</p>"},
    {"wordstage",
     "<p>This is the " NAVY "<b>Word Stage</b>" END_NAVY " where subwords are found and scored.</p>"
     "<p><b>Subwords</b> are words that are spelt using only letters from your subject. They "
     "are the only words that can appear in anagrams.</p>"
     "<p>You can stop here to improve the scores with your own knowledge. e.g. if you see a "
     "highly relevant word you can improve the results by making it <b>Superb</b>. One way to "
     "do this is to click on it with the <b>RIGHT</b> mouse button and select <i>Rate "
     "Superb</i> from the menu.</p>"
     "<p>At any time you can move on and make anagrams by clicking on the big " NAVY
     "<b>search</b>" END_NAVY " (or " NAVY "<b>weed</b>" END_NAVY ") button!</p>"
     "<p>To read more about what you can do at this stage, press " NAVY "<b>F1</b>" END_NAVY
     ".</p>"},
    {"searchstage",
     "<p>This is the " NAVY "<b>Search Stage</b>" END_NAVY " where anagrams are searched for!</p>"
     "<p>The anagrams are listed in order of how good Quorlax thinks they are. The percentage "
     "figures are <b>scores</b>.</p>"
     "<p>At any point you can return to an earlier stage to change the settings or rate more "
     "subwords. Clicking the big " NAVY "<b>search</b>" END_NAVY
     " button will then return you here.</p>"
     "<p>To move on and select the best anagrams click the big " NAVY "<b>weed</b>" END_NAVY
     " button. This will take you to the Weed Stage when the search is complete. <i>Why not "
     "try it now?</i></p>"
     "<p>For more information, press " NAVY "<b>F1</b>" END_NAVY ".</p>"},
    {"weedstage",
     "<p>This is the " NAVY "<b>Weed Stage</b>" END_NAVY
     " where you select the best anagrams for preserving.</p>"
     "<p>To select a good anagram, <b>double click</b> on it with the left mouse button. This "
     "way you can edit it first. To preserve it immediately, double click with the "
     "<b>RIGHT</b> button.</p>"
     "<p>You can build up the list over several attempts as the items are only deleted when "
     "you say. Feel free to return to an earlier stage and experiment with other settings.</p>"
     "<p>The weeded anagrams are included in a <b>report</b> and can be printed, saved or "
     "emailed to friends! Look in the menus (or toolbar) for these commands.</p>"
     "<p>For more details, press " NAVY "<b>F1</b>" END_NAVY ".</p>"},
    {"doubleclickword",
     "<p>" NAVY "<b>Hint:</b>" END_NAVY
     " Instead of double clicking to produce this menu why not use a single click with the "
     "<b>RIGHT</b> mouse button? <i>Try it now!</i></p>"
     "<p>The double click can then be configured to do something else such as making the "
     "subword <b>Superb</b> or <b>Compulsory and Superb</b>.</p>"
     "<p>To configure one of these settings select <i>Options...</i> from the <i>File</i> menu "
     "and bring the <i>Shortcuts</i> tab to the front.</p>"},
    {"rightdoubleclickanagrams",
     "<p>" NAVY "<b>Hint:</b>" END_NAVY
     " If you are happy with the punctuation and word-order of an anagram, you can send it "
     "straight to the weeded list by double clicking on it with the <b>RIGHT</b> mouse "
     "button.</p>"
     "<p>This is a quicker than going through the dialog and then using the <i>Send to weeded "
     "list</i> button without making any changes.</p>"
     "<p><i>Try it now!</i></p>"},
};

#undef NAVY
#undef END_NAVY

}  // namespace

std::string_view HintText(std::string_view name) {
    for (const Hint& hint : kHints) {
        if (hint.name == name)
            return hint.body;
    }
    return {};
}

}  // namespace quorlax
