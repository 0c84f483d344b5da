/*
 * Gives the main window three keys that press form buttons through the same path as a user's
 * click, and an F1 key that selects one page of the form's page control.
 */
#include "gui/main_window_shortcuts.h"

#include "assessment/main_form.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace verdalis::gui {

void addMainWindowShortcuts(QWidget& mainWindow, assessment::TForm1& form)
{
    const std::pair<QKeySequence, ui::Button*> buttonKeys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_P), &form.ViewResultsBtn},
        {QKeySequence(Qt::CTRL | Qt::Key_S), &form.SaveBtn},
        {QKeySequence(Qt::Key_F9), &form.CalculateBtn},
    };
    for (const auto& [key, button] : buttonKeys) {
        // Parented to the window, so each shortcut lives as long as the window and fires while it
        // is the active one.
        auto* shortcut = new QShortcut(key, &mainWindow);
        // Named after its button with "Shortcut" appended.
        shortcut->setObjectName(QString::fromStdString(button->name() + "Shortcut"));
        // A click of the user: nothing happens while the button is hidden or disabled.
        QObject::connect(shortcut, &QShortcut::activated, &mainWindow, [button] { button->userClick(); });
    }
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), &mainWindow);
    help->setObjectName("ManualShortcut");
    QObject::connect(help, &QShortcut::activated, &mainWindow,
                     [&form] { form.PageControl1.userSelectPage(form.TS_AboutZorvTamb); });
}

} // namespace verdalis::gui
