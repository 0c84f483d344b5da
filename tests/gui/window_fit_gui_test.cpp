// The main window and every dialog on the screens people have: each visible
// caption fits its control and each control can be reached (it lies inside
// its parent, and the window scrolls to it). The main window is looked at
// with a bundled record's results, then with a comparison's. Screenshots of
// each size go to build/screenshots/ for a look.
#include "gui/desktop_program.h"
#include "program_folder.h"
#include "qt_environment.h"
#include "ui/scripted_dialogs.h"
#include "ui/scripted_processes.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace verdalis::testing {
namespace {

QString shownText(const QString& caption)
{
    QString text = caption;
    return text.remove('&');
}

// What is wrong with the widget's caption, or nothing.
QString captionProblem(QWidget& widget)
{
    const QFontMetrics metrics = widget.fontMetrics();
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        if (label->wordWrap() || label->text().isEmpty()) {
            return {};
        }
        const int needed = metrics.horizontalAdvance(shownText(label->text()));
        return needed > label->contentsRect().width() ? QString("text needs %1 px").arg(needed) : QString();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        if (button->text().isEmpty()) {
            return {};
        }
        // Radio buttons and check boxes need their indicator beside the text.
        const int needed = qobject_cast<QPushButton*>(button) != nullptr
                               ? metrics.horizontalAdvance(shownText(button->text())) + 4
                               : button->sizeHint().width();
        return needed > button->width() ? QString("text needs %1 px").arg(needed) : QString();
    }
    if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
        const int needed = metrics.horizontalAdvance(shownText(group->title())) + 8;
        return needed > group->width() ? QString("caption needs %1 px").arg(needed) : QString();
    }
    return {};
}

bool showsACaption(const QWidget& widget)
{
    return qobject_cast<const QLabel*>(&widget) != nullptr || qobject_cast<const QAbstractButton*>(&widget) != nullptr;
}

// Walks the visible controls of the form and collects what does not fit or
// cannot be reached: a control cut off by its parent is out of reach, and a
// caption that runs into another is not readable.
void collectProblems(gui::FormView& view, ui::Control& control, const QString& where, QStringList& problems)
{
    std::vector<std::pair<QString, QWidget*>> captions;
    for (const auto& child : control.children()) {
        QWidget* widget = view.widgetOf(*child);
        if (widget == nullptr || !widget->isVisibleTo(&view.window())) {
            continue;
        }
        const QString name = where + "/" + QString::fromStdString(child->name());
        if (const QString problem = captionProblem(*widget); !problem.isEmpty()) {
            problems << name + ": " + problem + ", has " + QString::number(widget->width());
        }
        QWidget* parent = widget->parentWidget();
        if (parent != nullptr && child->kind() != ui::ControlKind::TabSheet
            && !parent->rect().contains(widget->geometry())) {
            problems << QString("%1: (%2,%3 %4x%5) lies outside its parent (%6x%7)")
                            .arg(name)
                            .arg(widget->x())
                            .arg(widget->y())
                            .arg(widget->width())
                            .arg(widget->height())
                            .arg(parent->width())
                            .arg(parent->height());
        }
        if (showsACaption(*widget)) {
            for (const auto& [otherName, other] : captions) {
                if (other->geometry().intersects(widget->geometry())) {
                    problems << name + " overlaps " + otherName;
                }
            }
            captions.emplace_back(name, widget);
        }
        collectProblems(view, *child, where, problems);
    }
}

// The problems of the window on each page of its page controls.
QStringList problemsOfEveryPage(gui::FormView& view, const QString& where)
{
    QStringList problems;
    const auto pageControls = view.window().findChildren<QTabWidget*>();
    if (pageControls.isEmpty()) {
        collectProblems(view, view.form(), where, problems);
    }
    for (QTabWidget* pages : pageControls) {
        const int shown = pages->currentIndex();
        for (int page = 0; page < pages->count(); ++page) {
            if (pages->isTabVisible(page)) {
                pages->setCurrentIndex(page);
                QCoreApplication::processEvents();
                collectProblems(view, view.form(), where + "[" + pages->tabText(page) + "]", problems);
            }
        }
        pages->setCurrentIndex(shown);
    }
    problems.removeDuplicates();
    return problems;
}

// Picks the item of the list as a click on it does, adding to the selection.
void pickItem(QListWidget& list, const QString& text)
{
    const auto found = list.findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list.visualItemRect(found.front()).center());
}

const std::vector<QSize> screens{QSize(1024, 700), QSize(1280, 800), QSize(1920, 1080)};

QString sizeName(QSize screen)
{
    return QString("%1x%2").arg(screen.width()).arg(screen.height());
}

class WindowFit : public ::testing::Test {
protected:
    WindowFit() : folder("gui-window-fit")
    {
        qtApplication();
        folder.addBuiltProgram();
        processes.setRunning({folder.executable()});
        program = std::make_unique<gui::DesktopProgram>(dialogs, processes, clock, folder.executable());
    }

    QWidget& mainWindow() { return program->mainView().window(); }

    // The main window on each page, at the size of the screen, saved as
    // main-window-<state>-<size>.png.
    void expectMainWindowFits(QSize screen, const QString& state)
    {
        gui::FormView& main = program->mainView();
        main.window().setWindowState(Qt::WindowNoState);
        main.window().resize(screen);
        QCoreApplication::processEvents();
        EXPECT_EQ(problemsOfEveryPage(main, "Form1").join("\n").toStdString(), "");
        EXPECT_TRUE(main.window().grab().save(screenshotFolder() + "/main-window-" + state + "-" + sizeName(screen)
                                              + ".png"));
    }

    ProgramFolder folder;
    ui::ScriptedDialogs dialogs;
    ui::ScriptedProcesses processes;
    ui::ScriptedClock clock;
    std::unique_ptr<gui::DesktopProgram> program;
};

TEST_F(WindowFit, EveryCaptionFitsAndEveryControlIsReachableOnCommonScreens)
{
    ASSERT_TRUE(program->start());
    ASSERT_TRUE(processEventsUntil([this] { return program->mainForm().startupComplete(); }));
    // A bundled record of both assessments, calculated, so that every group
    // of the Main tab shows and the results fill their labels.
    childWidget<QPushButton>(mainWindow(), "NPBtn").click();
    childWidget<QAbstractButton>(mainWindow(), "InZorvTambrb").click();
    dialogs.answerText("Brackwater Drained Corn");
    childWidget<QPushButton>(mainWindow(), "GetRecordBtn").click();
    childWidget<QPushButton>(mainWindow(), "CalculateBtn").click();
    ASSERT_TRUE(dialogs.messageTexts().empty()) << dialogs.messageTexts().front();
    ASSERT_TRUE(childWidget<QLabel>(mainWindow(), "OverallPAssessLBL").text().startsWith("TOTAL P RATING"));
    // Each dialog as designed, made smaller only by a small screen.
    std::vector<std::pair<ui::Form*, QSize>> dialogSizes;
    for (ui::Form* dialog : program->dialogForms().all()) {
        dialogSizes.emplace_back(dialog, QSize(dialog->width(), dialog->height()));
    }
    for (const QSize screen : screens) {
        SCOPED_TRACE(sizeName(screen).toStdString());
        expectMainWindowFits(screen, "results");
        for (const auto& [dialog, designed] : dialogSizes) {
            gui::FormView& view = *program->application().viewOf(*dialog);
            view.window().resize(designed.boundedTo(screen));
            view.window().show();
            QCoreApplication::processEvents();
            const QString name = QString::fromStdString(dialog->name());
            EXPECT_EQ(problemsOfEveryPage(view, name).join("\n").toStdString(), "");
            EXPECT_TRUE(view.window().grab().save(screenshotFolder() + "/" + name + "-" + sizeName(screen) + ".png"));
            view.window().hide();
        }
    }

    // The calculation compared with the record it came from: the Main tab
    // shows the comparison's summary labels and chart.
    whenModalShows("CompareRecsDlg", [](QWidget& dialog) {
        auto& candidates = childWidget<QListWidget>(dialog, "ListBox1");
        pickItem(candidates, "_USE CURRENT CALCULATION_");
        pickItem(candidates, "Brackwater Drained Corn");
        childWidget<QPushButton>(dialog, "AddBtn").click();
        childWidget<QPushButton>(dialog, "OKBtn").click();
    });
    childWidget<QPushButton>(mainWindow(), "CompareRecsBtn").click();
    ASSERT_TRUE(dialogs.messageTexts().empty()) << dialogs.messageTexts().front();
    ASSERT_EQ(childWidget<QLabel>(mainWindow(), "TambHeaderlbl").text(), "PHOSPHOROUS REDUCTIONS/ADDITIONS");
    for (const QSize screen : screens) {
        SCOPED_TRACE(sizeName(screen).toStdString());
        expectMainWindowFits(screen, "comparison");
    }
}

} // namespace
} // namespace verdalis::testing
