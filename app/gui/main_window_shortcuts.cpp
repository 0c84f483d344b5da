#include "gui/main_window_shortcuts.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QShortcut>
#include <QTabWidget>

namespace verdalis::gui {

namespace {

struct ButtonKey {
    QKeySequence key;
    const char* button;
};

// The page of the manual, which F1 brings to the front.
constexpr const char* manualPage = "TS_AboutZorvTamb";
constexpr const char* pageControl = "PageControl1";

} // namespace

void addMainWindowShortcuts(QWidget& mainWindow)
{
    const ButtonKey buttonKeys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_P), "ViewResultsBtn"},
        {QKeySequence(Qt::CTRL | Qt::Key_S), "SaveBtn"},
        {QKeySequence(Qt::Key_F9), "CalculateBtn"},
    };
    for (const ButtonKey& entry : buttonKeys) {
        auto* shortcut = new QShortcut(entry.key, &mainWindow);
        shortcut->setObjectName(QString("%1Shortcut").arg(entry.button));
        QObject::connect(shortcut, &QShortcut::activated, &mainWindow, [&mainWindow, name = entry.button] {
            auto* button = mainWindow.findChild<QAbstractButton*>(name);
            if (button != nullptr && button->isVisible() && button->isEnabled()) {
                button->click();
            }
        });
    }
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), &mainWindow);
    help->setObjectName("ManualShortcut");
    QObject::connect(help, &QShortcut::activated, &mainWindow, [&mainWindow] {
        auto* pages = mainWindow.findChild<QTabWidget*>(pageControl);
        QWidget* manual = mainWindow.findChild<QWidget*>(manualPage);
        if (pages != nullptr && manual != nullptr && pages->isTabEnabled(pages->indexOf(manual))) {
            pages->setCurrentWidget(manual);
        }
    });
}

} // namespace verdalis::gui
