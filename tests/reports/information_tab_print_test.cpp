/*
 * Checks PrintAboutBtnClick, which takes the caption of the active information tab and prints the
 * matching one of five rich-text documents, then shows that tab's print label. The fixture gives
 * each document a single line, "Document N", so the first paragraph of the printed job tells which
 * document was chosen. It also hides every label, so visibleLabels lists only labels shown by the
 * call under test. Scripted dialogs record print jobs, and the scripted application records each
 * cursor change, so the tests can see the hourglass during printing and the default cursor
 * restored afterwards, even when printing throws.
 */
#include "reports/information_tab_print.h"

#include "ui/controls.h"
#include "ui/scripted_application.h"
#include "ui/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <array>

namespace verdalis::reports {
namespace {

class InformationTabPrint : public ::testing::Test {
protected:
    InformationTabPrint()
    {
        // Numbering is one-based to match the RichEdit1 to RichEdit5 names, and labels start
        // hidden so that any shown label can only come from the call under test.
        for (size_t i = 0; i < documents.size(); ++i) {
            documents[i].appendLine("Document " + std::to_string(i + 1));
            labels[i].hide();
        }
    }
    // As a change of tab does.
    void hidePrintLabels()
    {
        for (ui::Label& label : labels) {
            label.hide();
        }
    }
    // The document printed last, by its first line.
    std::string printedDocument() const
    {
        // Returns an empty string when nothing was printed, so the comparison fails instead of
        // indexing an empty job list; paragraph 0 is the "Document N" line the constructor wrote.
        return dialogs.printJobs().empty() ? "" : dialogs.printJobs().back().printout.text.paragraphs()[0].text();
    }
    std::vector<std::string> visibleLabels() const
    {
        std::vector<std::string> shown;
        for (const ui::Label& label : labels) {
            if (label.visible()) {
                // Name and caption are joined so that one check covers both which label was shown
                // and its wording, e.g. "PrintLBL4: Document printed".
                shown.push_back(label.name() + ": " + label.caption());
            }
        }
        return shown;
    }

    ui::ScriptedDialogs dialogs;
    ui::ScriptedApplication application;
    std::array<ui::RichText, 5> documents{ui::RichText("RichEdit1"), ui::RichText("RichEdit2"),
                                          ui::RichText("RichEdit3"), ui::RichText("RichEdit4"),
                                          ui::RichText("RichEdit5")};
    std::array<ui::Label, 5> labels{ui::Label("PrintLBL"), ui::Label("PrintLBL2"), ui::Label("PrintLBL3"),
                                    ui::Label("PrintLBL4"), ui::Label("PrintLBL5")};
    // Each pair binds a document to the label shown after it prints; the cases below map each tab
    // caption to one pair by position.
    InformationTabs tabs{{documents[0], labels[0]}, {documents[1], labels[1]}, {documents[2], labels[2]},
                         {documents[3], labels[3]}, {documents[4], labels[4]}};
};

TEST_F(InformationTabPrint, ActiveTabChoosesDocumentAndLabel)
{
    struct Case {
        const char* activeTab;
        const char* printed;
        const char* label;
    };
    // The label wording for the fourth tab differs from the other four.
    const Case cases[] = {
        {"About Zorv and Tamb", "Document 1", "PrintLBL: Document has been sent to the printer"},
        {"CREDITS", "Document 2", "PrintLBL2: Document has been sent to the printer"},
        {"Impaired Subwatersheds", "Document 3", "PrintLBL3: Document has been sent to the printer"},
        {"view tables", "Document 4", "PrintLBL4: Document printed"},
        {"Version History", "Document 5", "PrintLBL5: Document has been sent to the printer"},
    };
    for (const Case& c : cases) {
        // Labels and records are reset each round, so every case must produce exactly one job and
        // one shown label of its own.
        hidePrintLabels();
        dialogs.clearRecords();
        PrintAboutBtnClick(c.activeTab, tabs, dialogs, application);
        ASSERT_EQ(dialogs.printJobs().size(), 1u) << c.activeTab;
        // Jobs from the information tabs carry an empty job name.
        EXPECT_EQ(dialogs.printJobs()[0].jobName, "") << c.activeTab;
        EXPECT_EQ(printedDocument(), c.printed);
        EXPECT_EQ(visibleLabels(), std::vector<std::string>{c.label});
        EXPECT_EQ(application.cursor(), ui::Cursor::Default);
    }
    // Only the first recorded cursor is checked: the hourglass set by the first print.
    EXPECT_EQ(application.cursorHistory().front(), ui::Cursor::Hourglass);
}

TEST_F(InformationTabPrint, DocumentThatFailedToLoadPrintsNothingAndShowsNoLabel)
{
    // An empty document stands for one that failed to load.
    documents[1].clear();
    // Neither call may print or show a label: the second document is empty, and "Main" is not
    // among the tab captions used above.
    PrintAboutBtnClick("Credits", tabs, dialogs, application);
    PrintAboutBtnClick("Main", tabs, dialogs, application);
    EXPECT_TRUE(dialogs.printJobs().empty());
    EXPECT_TRUE(visibleLabels().empty());
    EXPECT_EQ(application.cursor(), ui::Cursor::Default);
}

TEST_F(InformationTabPrint, FailedPrintRestoresTheCursorAndShowsNoLabel)
{
    // Makes the scripted print call throw with this message.
    dialogs.setPrintFailure("The printer is not ready");
    EXPECT_THROW(PrintAboutBtnClick("Version History", tabs, dialogs, application), std::runtime_error);
    EXPECT_TRUE(visibleLabels().empty());
    // Hourglass followed by default means the cursor is restored on the exception path too.
    EXPECT_EQ(application.cursorHistory(), (std::vector<ui::Cursor>{ui::Cursor::Hourglass, ui::Cursor::Default}));
}

} // namespace
} // namespace verdalis::reports
