// The keys people expect on the main window: Ctrl+P views and prints the
// results, Ctrl+S saves the record, F9 calculates and F1 opens the manual.
// Each acts as the user's click would, and only when that control could be
// clicked (shown and enabled).
#pragma once

class QWidget;

namespace verdalis::assessment {
class TForm1;
}

namespace verdalis::gui {

void addMainWindowShortcuts(QWidget& mainWindow, assessment::TForm1& form);

} // namespace verdalis::gui
