// The main window and every dialog on the screens people have: each visible
// caption fits its control and each control can be reached (it lies inside
// its parent, and the window scrolls to it). Screenshots of each size go to
// build/screenshots/ for a look.
#include "gui/desktop_program.h"
#include "program_folder.h"
#include "qt_environment.h"
#include "ui/scripted_dialogs.h"
#include "ui/scripted_processes.h"

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cstdlib>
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

QString screenshotFolder()
{
    const char* binary = std::getenv("VERDALIS_BINARY_DIR");
    const QString folder = QString(binary != nullptr ? binary : ".") + "/screenshots";
    QDir().mkpath(folder);
    return folder;
}

class WindowFit : public ::testing::Test {
protected:
    WindowFit() : folder("gui-window-fit")
    {
        qtApplication();
        folder.addCompleteProgram();
        processes.setRunning({folder.executable()});
        program = std::make_unique<gui::DesktopProgram>(dialogs, processes, clock, folder.executable());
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
    // Both assessments, so that every group of the Main tab shows.
    childWidget<QPushButton>(program->mainView().window(), "NPBtn").click();
    childWidget<QAbstractButton>(program->mainView().window(), "InZorvTambrb").click();
    // Each dialog as designed, made smaller only by a small screen.
    std::vector<std::pair<ui::Form*, QSize>> dialogSizes;
    for (ui::Form* dialog : program->dialogForms().all()) {
        dialogSizes.emplace_back(dialog, QSize(dialog->width(), dialog->height()));
    }
    for (const QSize screen : {QSize(1024, 700), QSize(1280, 800), QSize(1920, 1080)}) {
        const QString size = QString("%1x%2").arg(screen.width()).arg(screen.height());
        SCOPED_TRACE(size.toStdString());
        gui::FormView& main = program->mainView();
        main.window().setWindowState(Qt::WindowNoState);
        main.window().resize(screen);
        QCoreApplication::processEvents();
        EXPECT_EQ(problemsOfEveryPage(main, "Form1").join("\n").toStdString(), "");
        EXPECT_TRUE(main.window().grab().save(screenshotFolder() + "/main-window-" + size + ".png"));

        for (const auto& [dialog, designed] : dialogSizes) {
            gui::FormView& view = *program->application().viewOf(*dialog);
            view.window().resize(designed.boundedTo(screen));
            view.window().show();
            QCoreApplication::processEvents();
            const QString name = QString::fromStdString(dialog->name());
            EXPECT_EQ(problemsOfEveryPage(view, name).join("\n").toStdString(), "");
            EXPECT_TRUE(view.window().grab().save(screenshotFolder() + "/" + name + "-" + size + ".png"));
            view.window().hide();
        }
    }
}

} // namespace
} // namespace verdalis::testing
