// The Add word dialog's checks on OK, with every message answered by the
// recorder: the term's normalisation, the questions about improbable
// choices, terms not spelt from the subject, and dictionary names.
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "tests/ui/ui_test_support.h"
#include "ui/dialogs/add_word_dialog.h"

namespace quorlax::test {
namespace {

class AddWordDialogTest : public testing::Test {
  protected:
    // A dialog for the subject with the term typed and the choices made.
    std::unique_ptr<AddWordDialog> Dialog(const char* term, const AddWordChoices& choices,
                                          const char* dictionary = "") {
        auto dialog = std::make_unique<AddWordDialog>(
            nullptr, term, "Clint Eastwood", std::vector<std::string>{"zoo", "mine"}, wxNullFont);
        dialog->SetChoices(choices);
        dialog->DictionaryBox()->SetValue(dictionary);
        return dialog;
    }
    static AddWordChoices Noun() {
        AddWordChoices choices;
        choices.singular = true;
        return choices;
    }
    std::vector<wxString> Texts() const {
        std::vector<wxString> texts;
        for (const auto& message : messages_.Messages())
            texts.push_back(message.text);
        return texts;
    }
    MessageRecorder messages_{wxYES};
};

TEST_F(AddWordDialogTest, TermChecks) {
    struct Case {
        const char* term;
        const char* dictionary;
        int answer;
        bool closes;
        std::vector<wxString> messages;
        const char* shownTerm;
    } cases[] = {
        {"", "", wxYES, false, {"Please enter a subword."}, ""},
        {"   ", "", wxYES, false, {"Your subword contains no letters."}, "   "},
        {"Slow 42!", "", wxYES, true, {}, "slow"},
        {"wooded",
         "",
         wxYES,
         false,
         {"'wooded' is not a subword of 'Clint Eastwood' (i.e. It is not spelt using only the "
          "letters in the subject.)"},
         "wooded"},
        {"wooded",
         "mine",
         wxNO,
         false,
         {"'wooded' is not a subword of 'Clint Eastwood' (i.e. It is not spelt using only the "
          "letters in the subject.) Would you like to add it to the dictionary anyway?"},
         "wooded"},
        {"wooded",
         "mine",
         wxYES,
         true,
         {"'wooded' is not a subword of 'Clint Eastwood' (i.e. It "
          "is not spelt using only the letters in the subject.) "
          "Would you like to add it to the dictionary anyway?"},
         "wooded"},
    };
    for (const Case& c : cases) {
        messages_.Clear();
        messages_.SetAnswer(c.answer);
        auto dialog = Dialog(c.term, Noun(), c.dictionary);
        EXPECT_EQ(dialog->Confirm(), c.closes) << c.term << " / " << c.dictionary;
        EXPECT_EQ(Texts(), c.messages) << c.term << " / " << c.dictionary;
        EXPECT_EQ(dialog->TermBox()->GetValue(), c.shownTerm) << c.term;
        if (c.closes) {
            EXPECT_EQ(dialog->Result().isSubword, std::string(c.term) != "wooded");
        }
    }
    messages_.Clear();
    auto dialog = Dialog("Slow 42!", Noun());
    ASSERT_TRUE(dialog->Confirm());
    EXPECT_EQ(dialog->Result().term, "slow");
    EXPECT_EQ(dialog->Result().rarity, "5");
    EXPECT_EQ(dialog->Result().dictionary, "");
}

TEST_F(AddWordDialogTest, ImprobableChoicesAreQuestionedAndNoStops) {
    AddWordChoices none;
    auto dialog = Dialog("slow", none);
    messages_.SetAnswer(wxNO);
    EXPECT_FALSE(dialog->Confirm());
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].caption, "Warning");
    EXPECT_TRUE(messages_.Messages()[0].style & wxNO_DEFAULT);

    AddWordChoices comparative;
    comparative.comparative = true;
    messages_.Clear();
    EXPECT_TRUE(Dialog("slow", comparative)->Confirm()) << "no warning for a comparative alone";
    EXPECT_TRUE(messages_.Messages().empty());

    AddWordChoices verb;
    verb.ingForm = verb.past = verb.sForm = verb.baseForm = true;
    messages_.Clear();
    messages_.SetAnswer(wxYES);
    EXPECT_TRUE(Dialog("slow", verb)->Confirm());
    ASSERT_EQ(messages_.Messages().size(), 3u);
    EXPECT_EQ(messages_.Messages()[2].caption, "Sanity check");
    messages_.Clear();
    messages_.SetAnswer(wxNO);
    EXPECT_FALSE(Dialog("slow", verb)->Confirm());
    EXPECT_EQ(messages_.Messages().size(), 1u) << "No to the first question stops";
}

TEST_F(AddWordDialogTest, CodesPhrasesAndDictionaryNames) {
    AddWordChoices choices;
    choices.baseForm = choices.past = true;
    choices.transitivity = 1;
    auto phrase = Dialog("slow cat", choices);
    ASSERT_TRUE(phrase->Confirm());
    EXPECT_EQ(phrase->Result().posCodes, "bj");
    EXPECT_EQ(phrase->Result().attrCodes, "N");
    auto named = Dialog("slow cat", choices, "mine");
    ASSERT_TRUE(named->Confirm());
    EXPECT_EQ(named->Result().attrCodes, "");
    EXPECT_EQ(named->Result().dictionary, "mine");

    for (const char* bad : {"../x", "a/b", ".x"}) {
        messages_.Clear();
        EXPECT_FALSE(Dialog("slow", Noun(), bad)->Confirm()) << bad;
        ASSERT_EQ(messages_.Messages().size(), 1u) << bad;
        EXPECT_EQ(messages_.Messages()[0].caption, "Error");
    }
}

// A comma would break the log of added words; a long name that fits alone
// would give its file too long a path. Both are refused in the dialog, with
// the cause, while the name can still be changed.
TEST_F(AddWordDialogTest, NamesThatWouldBreakTheLogOrThePathAreRefused) {
    const std::string folder = "/home/ann/quorlax/dictionaries/";
    struct Case {
        std::string name;
        const char* reason;
    } cases[] = {
        {"my,dict", "The dictionary name must not hold a comma"},
        {std::string(250, 'd'), "The dictionary name is too long: in the dictionaries folder"},
    };
    for (const Case& c : cases) {
        messages_.Clear();
        auto dialog = Dialog("slow", Noun(), c.name.c_str());
        dialog->SetDictionaryFolder(folder);
        EXPECT_FALSE(dialog->Confirm()) << c.name;
        ASSERT_EQ(messages_.Messages().size(), 1u) << c.name;
        EXPECT_TRUE(messages_.Messages()[0].text.utf8_string().starts_with(c.reason))
            << messages_.Messages()[0].text;
    }
}

}  // namespace
}  // namespace quorlax::test
