// The Qt dialogs: file filters, and printing when no printer is installed.
#include "gui/qt_dialogs.h"
#include "gui/qt_pdf_writer.h"
#include "qt_environment.h"

#include <QDir>
#include <QFileDialog>
#include <QCompleter>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QtTest/QTest>
#include <QMessageBox>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace verdalis::testing {
namespace {

// The filter string alternates description and pattern, split by '|'. Each pair becomes one Qt
// name filter, and the filters are joined by ";;". A description with no parentheses gets its
// patterns appended in parentheses, with ';' turned into a space. An empty string gives an empty
// filter, and so does a description with no pattern after it.
TEST(QtDialogs, FileFiltersBecomeQtNameFilters)
{
    struct Case {
        const char* filter;
        const char* expected;
    };
    const Case cases[] = {
        {"DBase (*.dbf)|*.dbf|Paradox (*.db)|*.db", "DBase (*.dbf);;Paradox (*.db)"},
        {"Text Files|*.txt;*.TXT", "Text Files (*.txt *.TXT)"},
        {"", ""},
        {"Dangling description", ""},
    };
    for (const Case& c : cases) {
        // Streaming the input filter names the failing case in the test output.
        EXPECT_EQ(gui::qtNameFilter(c.filter).toStdString(), c.expected) << c.filter;
    }
}

TEST(QtDialogs, PrintingWithoutAPrinterSavesThePdfTheUserNames)
{
    // Makes sure the shared QApplication exists before any widget is built.
    qtApplication();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "verdalis-print-test";
    // Clearing the folder first leaves no report.pdf from an earlier run, so the existence check
    // below proves this run wrote it.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    struct Case {
        std::filesystem::path chosen;
        std::filesystem::path written;
    };
    const Case cases[] = {
        {folder / "report.pdf", folder / "report.pdf"},
    };
    rtf::Document document;
    document.appendText("Verdalis Version: 2.50", {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.string());
        gui::QtDialogs dialogs;
        QStringList shown;
        // The save dialog and any message box are modal: answer them once up.
        QTimer answer;
        // Each tick looks at whichever modal window is active. A file dialog gets the chosen path
        // and is accepted. A message box has its text recorded and is closed. Either way print()
        // can return instead of waiting for a user.
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* save = qobject_cast<QFileDialog*>(modal)) {
                save->selectFile(QString::fromStdString(c.chosen.string()));
                // accept is protected on QFileDialog, so it is called by name through the
                // meta-object system.
                QMetaObject::invokeMethod(save, "accept"); // a protected slot
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                shown << box->text();
                box->accept();
            }
        });
        // Started before print(), the 20 ms timer fires inside the modal event loops that print()
        // opens.
        answer.start(20);
        dialogs.print(document, "Verdalis Report");
        // Any message box at all counts as a failure, and its texts are joined into the failure
        // message.
        EXPECT_TRUE(shown.isEmpty()) << shown.join("|").toStdString();
        ASSERT_TRUE(std::filesystem::exists(c.written));
        EXPECT_GT(std::filesystem::file_size(c.written), 0u);
    }
    std::filesystem::remove_all(folder);
}

// "Get" offers the saved record names as the user types, ignoring case; the
// name chosen from the list is the answer.
TEST(QtDialogs, ARecordNameIsOfferedAsTheUserTypesIt)
{
    qtApplication();
    gui::QtDialogs dialogs;
    QStringList offered;
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout, [&] {
        auto* query = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (query == nullptr || !offered.isEmpty()) {
            return;
        }
        auto* edit = query->findChild<QLineEdit*>();
        QTest::keyClicks(edit, "brack");
        for (int row = 0; edit->completer()->setCurrentRow(row); ++row) {
            offered << edit->completer()->currentCompletion();
        }
        edit->setText(edit->completer()->currentCompletion());
        query->accept();
    });
    typist.start(20);
    const auto chosen = dialogs.inputQueryWithSuggestions(
        "Get Record", "Record name", {"Redfield Tobacco Buffers", "Brackwater Drained Corn", "Brackwater Corn Short of N"});
    EXPECT_EQ(offered.join("|").toStdString(), "Brackwater Drained Corn|Brackwater Corn Short of N");
    EXPECT_EQ(chosen, std::optional<std::string>("Brackwater Corn Short of N"));
}

TEST(QtDialogs, APdfThatCannotBeWrittenGivesTheCause)
{
    qtApplication();
    rtf::Document text;
    text.appendText("Verdalis Version: 2.50", {});
    const QString missingFolder = QDir::temp().filePath("verdalis-no-such-folder/report.pdf");
    EXPECT_EQ(gui::writePrintoutPdf(text, missingFolder).toStdString(), "No such file or directory");
    EXPECT_FALSE(QFileInfo::exists(missingFolder));
}

} // namespace
} // namespace verdalis::testing
