// A rich text view on the real Qt widgets while the model writes a report
// into it line by line: the view is filled once for the whole report, not
// once per line, and shows exactly the model's text when the click that
// wrote it returns, whether it is shown or hidden, and when it is shown.
#include "gui/form_view.h"
#include "gui/qt_text.h"
#include "qt_environment.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace verdalis::testing {
namespace {

constexpr int reportLines = 300;

class TextSyncGui : public ::testing::Test {
protected:
    TextSyncGui()
    {
        qtApplication();
        form.setGeometry({0, 0, 400, 300});
        auto& button = form.add<ui::Button>("WriteBtn", "Write");
        button.setGeometry({8, 8, 80, 25});
        button.onClick = [this] {
            for (int line = 0; line < reportLines; ++line) {
                report.appendLine("line " + std::to_string(line));
            }
        };
        report.setGeometry({8, 40, 380, 250});
        view = std::make_unique<gui::FormView>(form, std::make_unique<QWidget>());
        form.show();
    }

    QTextEdit& shown() { return childWidget<QTextEdit>(view->window(), "ReportRE"); }
    QString modelText() const { return gui::toQt(report.document().text()); }
    void click() { childWidget<QPushButton>(view->window(), "WriteBtn").click(); }

    ui::Form form{"TextSyncForm"};
    ui::RichText& report = form.add<ui::RichText>("ReportRE");
    std::unique_ptr<gui::FormView> view;
};

TEST_F(TextSyncGui, AReportWrittenLineByLineIsLaidOutOnceAndWhole)
{
    // Every fill of the document starts from one empty block and adds one
    // block per line: a fill per written line would add some 45,000.
    QSignalSpy blocks(shown().document(), &QTextDocument::blockCountChanged);
    click();
    EXPECT_EQ(shown().toPlainText(), modelText());
    EXPECT_EQ(shown().document()->blockCount(), reportLines);
    EXPECT_LT(blocks.count(), 3 * reportLines);
}

TEST_F(TextSyncGui, AHiddenViewHasTheTextAfterTheClickAndWhenShown)
{
    report.hide();
    click();
    EXPECT_EQ(shown().toPlainText(), modelText());

    // Written outside a click of this window (a timer of another window,
    // a run between events): filled at the latest when it shows.
    report.appendLine("one more");
    report.show();
    EXPECT_TRUE(shown().isVisible());
    EXPECT_EQ(shown().toPlainText(), modelText());
}

} // namespace
} // namespace verdalis::testing
