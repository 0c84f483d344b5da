// Renders a form of the control model as Qt widgets and keeps both in step:
// every change the model announces is read anew into its widget, and every
// user action on a widget goes into the model as a user action, so the
// model decides (and its handlers run) before the widget shows the result.
// Positions and sizes come from the model; on screen, labels and buttons
// widen to their text, controls follow the edges they are anchored to (and
// containers and viewers without anchors that fill their parent to its
// right or bottom edge grow with it), and a window smaller than the form's
// design scrolls. Tab moves the focus in reading order, and each button has
// an Alt-key letter.
#pragma once

#include "ui/controls.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>

class QAction;
class QMenu;
class QScrollArea;
class QTableView;
class QTimer;

namespace verdalis::gui {

class FormView : public QObject {
public:
    // Builds the widgets of the form into window, which the view owns.
    FormView(ui::Form& form, std::unique_ptr<QWidget> window);
    ~FormView() override;
    FormView(const FormView&) = delete;
    FormView& operator=(const FormView&) = delete;

    ui::Form& form() const { return form_; }
    QWidget& window() const { return *window_; }
    // The widget that holds the form's controls, scrolled inside the window.
    QWidget& content() const { return *content_; }
    // The widget that shows the control, or null (menus, timers).
    QWidget* widgetOf(const ui::Control& control) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build(ui::Control& control, QWidget* parent);
    QWidget* createWidget(ui::Control& control, QWidget* parent);
    void buildMenu(ui::PopupMenu& menu);
    void buildTimer(ui::Timer& timer);
    void connectUserActions(ui::Control& control, QWidget& widget);
    void connectEdit(ui::Edit& edit, QWidget& widget);
    void connectLists(ui::Control& control, QWidget& widget);

    // Reads one property of the control into its widget.
    void update(ui::Control& control, ui::Property property);
    void updateAll(ui::Control& control);
    void updateCommon(ui::Control& control, QWidget& widget, ui::Property property);
    void updateOwn(ui::Control& control, QWidget& widget, ui::Property property);
    void updateForm(ui::Property property);
    void updateStacking(ui::Control& parent);
    void buildMissingChildren(ui::Control& control);

    // On-screen placement: the model's geometry, widened to the text and
    // grown with the parent where the control fills it.
    void place(ui::Control& control, QWidget& widget);
    void placeChildren(ui::Control& control);
    void placeAfterTextChange(ui::Control& control);
    QSize growthOf(const ui::Control& control) const;
    // How far a control anchored to its parent's right or bottom edge only
    // moves with that edge.
    QPoint shiftOf(const ui::Control& control) const;
    int shownLeftOf(const ui::Control& control) const;
    int shownWidthOf(const ui::Control& control) const;
    QSize designSizeOfInside(const ui::Control& container) const;
    void layoutContent();

    // The user leaves the grids being edited in this window, as moving the
    // focus elsewhere would: an open cell editor hands over its text and the
    // grid's exit handler runs (it posts the pending edit).
    void leaveGrids();
    void leaveGrid(ui::Grid& grid, QTableView& table);

    // The keyboard focus moves through the controls in reading order, and
    // each button shows its Alt-key letter.
    void arrangeKeyboard();
    void showMnemonics();

    bool handleKey(ui::Edit& edit, QKeyEvent& event);
    bool handleFormWindowEvent(QEvent& event);

    // Text views are filled once per burst of changes, not once per change:
    // a report written line by line would otherwise lay out its whole
    // document again for every line. A pending view is filled on the next
    // turn of the event loop while it is visible, when it is shown, and at
    // the end of every user action of this window (so that what the action
    // wrote is in the widget when it returns, shown or not).
    void deferText(ui::Control& control, ui::Property property);
    void syncText(ui::Control& control);
    void syncPendingTexts(bool hiddenToo);
    void runUserAction(const std::function<void()>& action);

    ui::Form& form_;
    std::unique_ptr<QWidget> window_;
    QScrollArea* scroller_ = nullptr;
    QWidget* content_ = nullptr;
    // The size the form was laid out for; the window may be smaller
    // (it scrolls) or larger (filling controls grow).
    QSize designSize_;
    // The size the content is laid out for: the design, grown to the
    // viewport and to controls pushed past it.
    QSize layoutSize_;
    bool resizingFromWindow_ = false;
    // The window is going: widgets losing the focus must not reach the model.
    bool tearingDown_ = false;
    std::unordered_map<const ui::Control*, QPointer<QWidget>> widgets_;
    std::unordered_map<const QObject*, ui::Control*> controlsOfWidgets_;
    std::unordered_map<const ui::Control*, QAction*> actions_;
    std::unordered_map<const ui::Control*, QMenu*> menus_;
    std::unordered_map<const ui::Control*, QTimer*> timers_;
    // Set once the form is built; arranges the keyboard after later changes.
    QTimer* keyboardTimer_ = nullptr;
    // Text views whose model changed since they were last filled.
    std::unordered_set<ui::Control*> pendingTexts_;
    bool textSyncPosted_ = false;
    int userActionDepth_ = 0;
    ui::ListenerId listener_ = 0;
};

} // namespace verdalis::gui
