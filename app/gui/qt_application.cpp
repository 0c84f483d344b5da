/*
 * Maps the program's application service onto Qt. The first form attached is the main form, and
 * hiding it quits the event loop; later forms get windows flagged as dialogs, all owned by views_.
 * A modal run keeps a temporary view on modalViews_ for as long as exec() lasts, so
 * activeWindow(), which main.cpp hands the dialogs as their parent, is the innermost dialog.
 */
#include "gui/qt_application.h"

#include "gui/qt_text.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace verdalis::gui {

namespace {

// A modal form's dialog: Escape and the close box ask the form to close,
// which gives it a result and so ends the run.
class ModalFormDialog : public QDialog {
public:
    explicit ModalFormDialog(ui::Form& form, QWidget* parent) : QDialog(parent), form_(form) {}

    void reject() override
    {
        // With no result yet, Escape and the close box go through the form, whose close handler
        // may refuse; once the form has a result, the dialog closes as QDialog would.
        if (form_.modalResult() == ui::ModalResult::None) {
            form_.userClose();
        } else {
            QDialog::reject();
        }
    }

private:
    ui::Form& form_;
};

} // namespace

void QtApplication::attachForm(ui::Form& form)
{
    auto window = std::make_unique<QWidget>();
    if (views_.empty()) {
        mainForm_ = &form;
        // Fires on any change of the main form's visibility, whatever hid it; detachForms removes
        // the listener before the form goes.
        mainFormListener_ = form.addListener([this](ui::Control& control, ui::Property property) {
            if (&control == mainForm_ && property == ui::Property::Visible && !mainForm_->visible()) {
                terminate();
            }
        });
    } else {
        window->setWindowFlag(Qt::Dialog);
    }
    views_.push_back(std::make_unique<FormView>(form, std::move(window)));
}

void QtApplication::detachForms()
{
    if (mainForm_ != nullptr) {
        mainForm_->removeListener(mainFormListener_);
        mainForm_ = nullptr;
    }
    views_.clear();
}

FormView* QtApplication::viewOf(const ui::Form& form) const
{
    for (const auto& view : views_) {
        if (&view->form() == &form) {
            return view.get();
        }
    }
    return nullptr;
}

QWidget* QtApplication::activeWindow() const
{
    if (!modalViews_.empty()) {
        return &modalViews_.back()->window();
    }
    return views_.empty() ? nullptr : &views_.front()->window();
}

void QtApplication::processMessages()
{
    QCoreApplication::processEvents();
}

void QtApplication::setCursor(ui::Cursor cursor)
{
    // Qt stacks override cursors, so only a real change pushes or pops, and at most one is pushed
    // while the hourglass shows.
    if (cursor == cursor_) {
        return;
    }
    if (cursor == ui::Cursor::Hourglass) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
    cursor_ = cursor;
}

void QtApplication::beep()
{
    QApplication::beep();
}

void QtApplication::terminate()
{
    terminated_ = true;
    // Queued, so that a loop started after this call ends too.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
}

void QtApplication::setTitle(std::string title)
{
    title_ = std::move(title);
    QApplication::setApplicationName(toQt(title_));
}

void QtApplication::runWhenIdle(std::function<void()> work)
{
    QTimer::singleShot(0, qApp, std::move(work));
}

ui::ModalResult QtApplication::runModal(ui::Form& form)
{
    auto dialog = std::make_unique<ModalFormDialog>(form, activeWindow());
    ModalFormDialog& shown = *dialog;
    // The view takes ownership of the dialog, so shown is taken before the move; both are
    // destroyed when runModal returns.
    FormView view(form, std::move(dialog));
    modalViews_.push_back(&view);
    shown.exec();
    modalViews_.pop_back();
    return form.modalResult();
}

} // namespace verdalis::gui
