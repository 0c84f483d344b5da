/*
 * Shows a model form (ui::Form) as Qt widgets and keeps the two in step. The constructor builds
 * one widget per control, recursively, inside a scroll area's content widget, and registers a
 * model listener. From then on each property change reaches update(), which writes it into the
 * widget with the widget's signals blocked, while widget signals and filtered events carry user
 * input back to the model through runUserAction. Placement starts from the design geometry, then
 * grows or shifts controls by their anchors, by a filled parent edge and by captions wider than
 * designed. Whole-document texts are deferred and filled when a zero-delay timer fires, when the
 * outermost user action ends or when the widget is shown; tab order and button letters are
 * rearranged on another single-shot timer once the model stops changing.
 */
#include "gui/form_view.h"

#include "gui/bar_chart_widget.h"
#include "gui/grid_table_model.h"
#include "gui/mnemonics.h"
#include "gui/reading_order.h"
#include "gui/line_chart_widget.h"
#include "gui/qt_text.h"
#include "gui/text_document.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <set>

namespace verdalis::gui {

namespace {

using ui::ControlKind;
using ui::Property;

// The tab of a highlighted page stands out in this colour.
const QColor highlightedTabColor(0, 0, 128);

// A container or viewer whose edge lies this close to its parent's edge
// fills the parent that way and grows with it.
constexpr int fillTolerance = 24;

// Only these container and viewer kinds grow by the fill rule in growthOf. A control of any kind
// still grows when its anchors pin two opposite sides.
bool growsWithParent(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Panel:
    case ControlKind::GroupBox:
    case ControlKind::PageControl:
    case ControlKind::Memo:
    case ControlKind::ListBox:
    case ControlKind::RichText:
    case ControlKind::Grid: return true;
    default: return false;
    }
}

// Whether showing or hiding the control shows or hides a button.
bool mayShowButtons(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Button:
    case ControlKind::Panel:
    case ControlKind::GroupBox:
    case ControlKind::PageControl:
    case ControlKind::TabSheet: return true;
    default: return false;
    }
}

// The width the widget needs to show its caption whole, or 0 when its text
// wraps or it has none.
int widthForText(const ui::Control& control, QWidget& widget)
{
    // A label that wraps returns 0, so it never widens the layout. Check boxes and radio buttons
    // take Qt's size hint, which covers the indicator and the text.
    switch (control.kind()) {
    case ControlKind::Label:
        return static_cast<const ui::Label&>(control).wordWrap() ? 0 : widget.sizeHint().width();
    case ControlKind::Button: {
        // The text and the button's frame, without the style's minimum width.
        const QString text = toQt(control.caption());
        const QStyle& style = *widget.style();
        return widget.fontMetrics().horizontalAdvance(text) + 2 * style.pixelMetric(QStyle::PM_ButtonMargin)
               + 2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth);
    }
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: return widget.sizeHint().width();
    default: return 0;
    }
}

// Null when the widget is not a W. Callers use it on widgets that createWidget made for the
// control's kind.
template <class W>
W* as(QWidget& widget)
{
    return qobject_cast<W*>(&widget);
}

// The QTabWidget of the page's page control. Null when the parent has no widget, when its widget
// is gone (the QPointer clears) or when it is not a tab widget.
QTabWidget* tabWidgetOf(const ui::Control& page, const std::unordered_map<const ui::Control*, QPointer<QWidget>>& widgets)
{
    auto found = widgets.find(page.parent());
    return found == widgets.end() ? nullptr : qobject_cast<QTabWidget*>(found->second.data());
}

// Ok and Yes accept the Qt dialog; every other result rejects it.
int dialogCodeOf(ui::ModalResult result)
{
    return result == ui::ModalResult::Ok || result == ui::ModalResult::Yes ? QDialog::Accepted : QDialog::Rejected;
}

// Selects the source's current row without telling the model again.
void showCurrentRow(ui::Grid& grid, QTableView& table)
{
    // Nothing to do without a source, with no current row (negative), or when the view already
    // stands on that row. The blocker keeps the selection model's signals from reaching the
    // handlers in connectLists, which would move the grid again.
    if (grid.source() == nullptr || grid.source()->currentRow() < 0
        || table.currentIndex().row() == grid.source()->currentRow()) {
        return;
    }
    QSignalBlocker blocker(table.selectionModel());
    table.selectRow(grid.source()->currentRow());
}

// The grid's picked rows become the rows selected in the view.
void pickSelectedRows(ui::Grid& grid, const QTableView& table)
{
    std::set<int> picked;
    for (const QModelIndex& index : table.selectionModel()->selectedRows()) {
        picked.insert(index.row());
    }
    // Iterates a copy, because setRowSelected changes the grid's own selection. Example: with {1,
    // 3} picked in the grid and {3, 4} selected in the view, row 1 is unpicked, then rows 3 and 4
    // are picked.
    for (const int row : std::set<int>(grid.selectedRows())) {
        if (!picked.contains(row)) {
            grid.setRowSelected(row, false);
        }
    }
    for (const int row : picked) {
        grid.setRowSelected(row, true);
    }
}

// Typing or pasting past the box's limit keeps only what fits, the caret
// where the typing ended.
void keepWithinMaxLength(const ui::Edit& edit, QPlainTextEdit& memo)
{
    // Counted in code points, so a character outside the basic plane counts once. A limit of 0
    // means no limit.
    const QList<uint> characters = memo.toPlainText().toUcs4();
    const auto limit = static_cast<qsizetype>(edit.maxLength());
    if (limit == 0 || characters.size() <= limit) {
        return;
    }
    const int caret = memo.textCursor().position();
    // Without the blocker, setPlainText would raise textChanged again and re-enter the handler
    // that called this function.
    const QSignalBlocker blocker(memo);
    memo.setPlainText(QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), limit));
    QTextCursor cursor = memo.textCursor();
    // characterCount includes the closing paragraph separator, so one less is the end of the text.
    // Example: with a limit of 5, typing "abcdefg" with the caret at 7 leaves "abcde" and the
    // caret at 5.
    cursor.setPosition(std::min(caret, static_cast<int>(memo.document()->characterCount() - 1)));
    memo.setTextCursor(cursor);
}

// Selects the model's selection in the widget and scrolls it into view.
void showSelection(const ui::RichText& rich, QTextEdit& text)
{
    // The model's offsets into the document's text are turned into positions in the Qt document by
    // qtIndexOf. The start is set first, then the end is selected with KeepAnchor.
    const std::string all = rich.document().text();
    QTextCursor cursor(text.document());
    cursor.setPosition(qtIndexOf(all, rich.selStart()));
    cursor.setPosition(qtIndexOf(all, rich.selStart() + rich.selLength()), QTextCursor::KeepAnchor);
    text.setTextCursor(cursor);
    text.ensureCursorVisible();
}

// The properties whose widget update lays out a whole document.
bool isDeferredText(const ui::Control& control, Property property)
{
    // Updates of these properties are collected by deferText and laid out once, not on every
    // change during a user action.
    return (control.kind() == ControlKind::RichText && (property == Property::Document || property == Property::Selection))
           || (control.kind() == ControlKind::Memo && property == Property::Text);
}

} // namespace

// The window itself counts as the form's widget in both maps, so widgetOf(form_) and the event
// filter both find it.
FormView::FormView(ui::Form& form, std::unique_ptr<QWidget> window)
    : form_(form), window_(std::move(window)), designSize_(form.width(), form.height())
{
    widgets_[&form_] = window_.get();
    controlsOfWidgets_[window_.get()] = &form_;
    window_->setObjectName(toQt(form_.name()));
    window_->installEventFilter(this);
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    scroller_ = new QScrollArea(window_.get());
    scroller_->setFrameShape(QFrame::NoFrame);
    // The content keeps the size layoutContent gives it, so a design larger than the viewport
    // scrolls instead of being squeezed.
    scroller_->setWidgetResizable(false);
    layout->addWidget(scroller_);
    content_ = new QWidget();
    content_->setObjectName("content");
    scroller_->setWidget(content_);
    // Viewport resizes re-run layoutContent, which is how filling controls grow with the window.
    scroller_->viewport()->installEventFilter(this);
    for (const auto& child : form_.children()) {
        build(*child, content_);
    }
    // Registered after the build; from here on every model change reaches update().
    listener_ = form_.addListener([this](ui::Control& control, Property property) { update(control, property); });
    updateForm(Property::Caption);
    updateForm(Property::Geometry);
    // Visible comes after Geometry, so the window appears at its design size.
    updateForm(Property::Visible);
    // Controls moved or added later are put in their place in the order
    // once the model is done changing them.
    keyboardTimer_ = new QTimer(this);
    // The timer is still unset while the children are built, and update() and the button caption
    // code test for that. Once set, changes start it with 0, so a burst of changes is arranged
    // once, after control returns to the event loop.
    keyboardTimer_->setSingleShot(true);
    connect(keyboardTimer_, &QTimer::timeout, this, [this] { arrangeKeyboard(); });
    arrangeKeyboard();
}

FormView::~FormView()
{
    // Read by the grids' focusChanged handlers, because deleting a focused table moves focus.
    tearingDown_ = true;
    // The listener is removed first, so model changes during teardown no longer reach widgets that
    // are being deleted.
    form_.removeListener(listener_);
    window_->removeEventFilter(this);
    // Widgets being torn down (a tab widget losing its pages) must not
    // reach the model through a view that is going.
    for (auto& [control, widget] : widgets_) {
        if (widget != nullptr) {
            widget->blockSignals(true);
        }
        if (auto* table = qobject_cast<QTableView*>(widget.data())) {
            table->selectionModel()->blockSignals(true);
        }
    }
    // Deleting the window deletes the scroll area, the content, every widget and the menus, all Qt
    // children of it. The timers are children of the view itself and are deleted with the view
    // afterwards.
    window_.reset();
}

// Null for controls without a widget (menus, menu items, timers, controls not built) and for a
// widget Qt has already deleted, which the QPointer reports as null.
QWidget* FormView::widgetOf(const ui::Control& control) const
{
    auto found = widgets_.find(&control);
    return found == widgets_.end() ? nullptr : found->second.data();
}

// Chains the widgets in the model's reading order, each tab stop after the one before. Controls
// without a widget are skipped without breaking the chain.
void FormView::arrangeKeyboard()
{
    QWidget* previous = nullptr;
    for (ui::Control* control : readingOrder(form_)) {
        QWidget* widget = widgetOf(*control);
        if (widget == nullptr) {
            continue;
        }
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, widget);
        }
        previous = widget;
    }
    showMnemonics();
}

// mnemonicCaptions picks the letters across the whole form; a button that gets none shows its
// caption without the marker. A button's text is set only when it changes.
void FormView::showMnemonics()
{
    const auto captions = mnemonicCaptions(form_);
    for (const auto& [control, widget] : widgets_) {
        if (control->kind() != ControlKind::Button || widget == nullptr) {
            continue;
        }
        const auto found = captions.find(static_cast<const ui::Button*>(control));
        const QString text = found != captions.end() ? found->second : withoutMnemonic(control->caption());
        if (auto* button = as<QPushButton>(*widget); button->text() != text) {
            button->setText(text);
        }
    }
}

// Popup menus become a QMenu with actions and timers a QTimer, both kept outside the widget maps.
void FormView::build(ui::Control& control, QWidget* parent)
{
    if (control.kind() == ControlKind::PopupMenu) {
        buildMenu(static_cast<ui::PopupMenu&>(control));
        return;
    }
    if (control.kind() == ControlKind::Timer) {
        buildTimer(static_cast<ui::Timer&>(control));
        return;
    }
    QWidget* widget = createWidget(control, parent);
    widget->setObjectName(toQt(control.name()));
    widgets_[&control] = widget;
    controlsOfWidgets_[widget] = &control;
    // A page is made without a parent and handed to its tab widget, which then owns it. The
    // blocker keeps addTab's currentChanged from being read as the user picking a page when the
    // page is added to a tab widget that is already connected.
    if (control.kind() == ControlKind::TabSheet) {
        auto* tabs = qobject_cast<QTabWidget*>(parent);
        QSignalBlocker blocker(tabs);
        tabs->addTab(widget, toQt(control.caption()));
    }
    for (const auto& child : control.children()) {
        build(*child, widget);
    }
    // Properties are pushed only once the children exist, because a container's shown width and
    // placement look at its children's widgets. The user handlers are connected last.
    updateAll(control);
    connectUserActions(control, *widget);
}

// Returns a widget parented to parent, except a tab sheet, which build adds to its tab widget.
// Kinds not listed become a plain QWidget.
QWidget* FormView::createWidget(ui::Control& control, QWidget* parent)
{
    switch (control.kind()) {
    case ControlKind::Panel: {
        auto* frame = new QFrame(parent);
        frame->setFrameShape(QFrame::StyledPanel);
        return frame;
    }
    case ControlKind::GroupBox: return new QGroupBox(parent);
    case ControlKind::PageControl: return new QTabWidget(parent);
    case ControlKind::TabSheet: return new QWidget();
    case ControlKind::Label: return new QLabel(parent);
    case ControlKind::Button: return new QPushButton(parent);
    case ControlKind::Edit: return new QLineEdit(parent);
    case ControlKind::Memo: {
        // A memo's text goes into the monospaced report line by line as
        // typed, so it is typed in a fixed-pitch font too.
        auto* memo = new QPlainTextEdit(parent);
        QFont fixed("Courier New");
        fixed.setStyleHint(QFont::TypeWriter);
        fixed.setFixedPitch(true);
        memo->setFont(fixed);
        return memo;
    }
    case ControlKind::ComboBox: return new QComboBox(parent);
    case ControlKind::ListBox: return new QListWidget(parent);
    case ControlKind::CheckBox: return new QCheckBox(parent);
    case ControlKind::RadioButton: {
        // The model groups the radio buttons; Qt must not uncheck on its own.
        auto* radio = new QRadioButton(parent);
        radio->setAutoExclusive(false);
        return radio;
    }
    case ControlKind::RichText: return new QTextEdit(parent);
    case ControlKind::Grid: {
        auto* view = new QTableView(parent);
        // The table model and the delegate are children of the view and are deleted with it.
        view->setModel(new GridTableModel(static_cast<ui::Grid&>(control), view));
        view->setItemDelegate(new GridCellDelegate(static_cast<ui::Grid&>(control), *view));
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Rows are picked for copying and deleting with Ctrl and Shift.
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setWordWrap(false);
        // Columns fit the rows on screen, however long the table.
        view->horizontalHeader()->setResizeContentsPrecision(0);
        return view;
    }
    case ControlKind::BarChart: return new BarChartWidget(parent);
    case ControlKind::LineChart: return new LineChartWidget(parent);
    default: return new QWidget(parent);
    }
}

// The menu is a child of the window. After each click all of the item's properties are pushed
// again, because the click may check or uncheck it.
void FormView::buildMenu(ui::PopupMenu& menu)
{
    auto* qtMenu = new QMenu(window_.get());
    qtMenu->setObjectName(toQt(menu.name()));
    menus_[&menu] = qtMenu;
    for (ui::MenuItem* item : menu.items()) {
        auto* action = qtMenu->addAction(toQt(item->caption()));
        action->setObjectName(toQt(item->name()));
        actions_[item] = action;
        updateAll(*item);
        connect(action, &QAction::triggered, this, [this, item] {
            runUserAction([item] { item->userClick(); });
            updateAll(*item);
        });
    }
}

// The Qt timer is started and stopped from update() as the model enables it. Each timeout runs the
// model's elapse as a user action.
void FormView::buildTimer(ui::Timer& timer)
{
    auto* qtTimer = new QTimer(this);
    timers_[&timer] = qtTimer;
    connect(qtTimer, &QTimer::timeout, this, [this, &timer] { runUserAction([&timer] { timer.elapse(); }); });
    updateAll(timer);
}

// The event filter goes on the widgets whose events eventFilter acts on: shows of memos and rich
// texts with pending text, and clicks on labels and buttons.
void FormView::connectUserActions(ui::Control& control, QWidget& widget)
{
    if (control.popupMenu() != nullptr || control.kind() == ControlKind::Label
        || control.kind() == ControlKind::Button || control.kind() == ControlKind::RichText
        || control.kind() == ControlKind::Memo) {
        widget.installEventFilter(this);
    }
    // Only widgets whose PopupMenu property set Qt::CustomContextMenu raise this. The menu opens
    // at the click's screen position, and only while the control's reachable() holds.
    connect(&widget, &QWidget::customContextMenuRequested, this, [this, &control, &widget](const QPoint& at) {
        if (control.popupMenu() != nullptr && control.reachable()) {
            const QPoint global = widget.mapToGlobal(at);
            control.popupMenu()->popup({global.x(), global.y()});
        }
    });

    switch (control.kind()) {
    case ControlKind::Button:
        // leaveGrids first commits any cell being edited and leaves its grid, so the click's
        // action sees the edited value.
        connect(as<QPushButton>(widget), &QPushButton::clicked, this, [this, &control] {
            leaveGrids();
            runUserAction([&control] { static_cast<ui::Button&>(control).userClick(); });
        });
        break;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        connect(as<QAbstractButton>(widget), &QAbstractButton::clicked, this, [this, &control] {
            leaveGrids();
            runUserAction([&control] {
                if (control.kind() == ControlKind::CheckBox) {
                    static_cast<ui::CheckBox&>(control).userClick();
                } else {
                    static_cast<ui::RadioButton&>(control).userClick();
                }
            });
            // Qt has already toggled the widget itself, so the model's checked state, which the
            // click may have left different, is written back.
            update(control, Property::Checked);
        });
        break;
    case ControlKind::PageControl: {
        auto& pages = static_cast<ui::PageControl&>(control);
        // The new tab is matched to its sheet by widget. Afterwards the model's active page is
        // written back, so a switch the model did not take puts the old tab back.
        connect(as<QTabWidget>(widget), &QTabWidget::currentChanged, this, [this, &pages](int index) {
            const auto sheets = pages.pages();
            auto* tabs = qobject_cast<QTabWidget*>(widgetOf(pages));
            QWidget* shown = tabs->widget(index);
            for (ui::TabSheet* sheet : sheets) {
                if (widgetOf(*sheet) == shown) {
                    runUserAction([&pages, sheet] { pages.userSelectPage(*sheet); });
                }
            }
            update(pages, Property::ActivePage);
        });
        break;
    }
    case ControlKind::Edit:
    case ControlKind::Memo: connectEdit(static_cast<ui::Edit&>(control), widget); break;
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
    case ControlKind::Grid: connectLists(control, widget); break;
    default: break;
    }
}

void FormView::connectEdit(ui::Edit& edit, QWidget& widget)
{
    if (auto* line = as<QLineEdit>(widget)) {
        line->installEventFilter(this);
        // textEdited fires for the user's typing only, not for setText from the model. The model's
        // text is then written back, so the edit shows whatever text the model kept.
        connect(line, &QLineEdit::textEdited, this, [this, &edit](const QString& text) {
            runUserAction([&edit, &text] { edit.userSetText(fromQt(text)); });
            update(edit, Property::Text);
        });
        // Selections reach the model as byte offsets into the text, as a start and a length.
        connect(line, &QLineEdit::selectionChanged, this, [&edit, line] {
            const QString text = line->text();
            if (line->hasSelectedText()) {
                const size_t start = byteOffsetOf(text, line->selectionStart());
                edit.userSelect(start, byteOffsetOf(text, line->selectionEnd()) - start);
            }
        });
        // A caret move that comes with a selection would overwrite the selection just reported, so
        // only a bare caret is sent, as a zero-length selection.
        connect(line, &QLineEdit::cursorPositionChanged, this, [&edit, line](int, int position) {
            if (!line->hasSelectedText()) {
                edit.userSelect(byteOffsetOf(line->text(), position), 0);
            }
        });
    } else if (auto* memo = as<QPlainTextEdit>(widget)) {
        // Fires for changes made in code too, but syncText blocks the memo's signals while it
        // writes the model's text.
        connect(memo, &QPlainTextEdit::textChanged, this, [&edit, memo] {
            keepWithinMaxLength(edit, *memo);
            edit.userSetText(fromQt(memo->toPlainText()));
        });
    }
}

void FormView::connectLists(ui::Control& control, QWidget& widget)
{
    if (auto* combo = as<QComboBox>(widget)) {
        auto& box = static_cast<ui::ComboBox&>(control);
        // activated fires only for the user's choice, not for setCurrentIndex in updateOwn.
        connect(combo, qOverload<int>(&QComboBox::activated), this, [this, &box](int index) {
            runUserAction([&box, index] { box.userSelect(index); });
            update(box, Property::ItemIndex);
        });
        if (combo->lineEdit() != nullptr) {
            connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                    [&box](const QString& text) { box.userTypeText(fromQt(text)); });
        }
    } else if (auto* list = as<QListWidget>(widget)) {
        auto& box = static_cast<ui::ListBox&>(control);
        connect(list, &QListWidget::itemClicked, this, [this, &box, list](QListWidgetItem* item) {
            const int row = list->row(item);
            runUserAction([&box, row] {
                // The modifier state is read when the click is handled. Ctrl toggles the row in a
                // multi-select list; any other click goes to the model as a plain click.
                if (box.multiSelect() && (QApplication::keyboardModifiers() & Qt::ControlModifier)) {
                    box.userToggle(row);
                } else {
                    box.userClick(row);
                }
            });
            update(box, Property::Selection);
        });
        connect(list, &QListWidget::itemDoubleClicked, this, [this, &box, list](QListWidgetItem* item) {
            runUserAction([&box, row = list->row(item)] { box.userDoubleClick(row); });
        });
    } else if (auto* table = as<QTableView>(widget)) {
        auto& grid = static_cast<ui::Grid&>(control);
        // Row and column changes go to the model separately. showCurrentRow then puts the view
        // back on the source's current row if the model's row differs.
        connect(table->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [&grid, table](const QModelIndex& current, const QModelIndex& previous) {
                    if (current.row() != previous.row()) {
                        grid.userMoveToRow(current.row());
                    }
                    if (current.column() != previous.column()) {
                        grid.userMoveToColumn(current.column());
                    }
                    showCurrentRow(grid, *table);
                });
        connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [&grid, table] { pickSelectedRows(grid, *table); });
        // Connected with the table as context, so the connection ends with the table. The grid is
        // left only when focus moves from inside the table to another widget of the same window;
        // focus going to another window or to no widget leaves the grid as it is.
        connect(qApp, &QApplication::focusChanged, table, [this, &grid, table](QWidget* old, QWidget* now) {
            if (tearingDown_) {
                return;
            }
            const auto inside = [table](QWidget* widget) {
                return widget != nullptr && (widget == table || table->isAncestorOf(widget));
            };
            if (inside(old) && now != nullptr && !inside(now) && now->window() == table->window()) {
                leaveGrid(grid, *table);
            }
        });
    }
}

// Returns true only where the event is used up: a key an edit handled, or a close the window
// handler decided. Everything else goes on to the widget.
bool FormView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_.get()) {
        return handleFormWindowEvent(*event);
    }
    if (watched == scroller_->viewport()) {
        if (event->type() == QEvent::Resize) {
            layoutContent();
        }
        return false;
    }
    auto found = controlsOfWidgets_.find(watched);
    if (found == controlsOfWidgets_.end()) {
        return false;
    }
    ui::Control& control = *found->second;
    // A control whose text was held back while it was hidden is filled as it appears.
    if (event->type() == QEvent::Show && pendingTexts_.erase(&control) > 0) {
        syncText(control); // never shown stale
        return false;
    }
    // Only one-line edits get here; a memo's keys go to the widget, and its textChanged handler
    // tells the model.
    if (event->type() == QEvent::KeyPress
        && (control.kind() == ControlKind::Edit)) {
        return handleKey(static_cast<ui::Edit&>(control), *static_cast<QKeyEvent*>(event));
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A left-button release gives a label a click and a button a mouse-up at the position
        // inside the button.
        if (control.kind() == ControlKind::Label && mouse->button() == Qt::LeftButton) {
            runUserAction([&control] { static_cast<ui::Label&>(control).userClick(); });
        } else if (control.kind() == ControlKind::Button && mouse->button() == Qt::LeftButton) {
            const QPoint at = mouse->position().toPoint();
            runUserAction([&control, at] { static_cast<ui::Button&>(control).userMouseUp(at.x(), at.y()); });
        }
    }
    return false;
}

void FormView::layoutContent()
{
    if (scroller_ == nullptr) {
        return;
    }
    // Controls that fill the window are measured against what the viewport
    // offers, not against what the content was before: a window made smaller
    // again scrolls less again.
    layoutSize_ = designSize_.expandedTo(scroller_->viewport()->size());
    // layoutSize_ is set before the loop because the children's shown sizes read the form's growth
    // from it. Example: a design of 800×600 in a 1000×500 viewport gives 1000×600; a child whose
    // shown right edge reaches 1050 makes it 1050×600.
    QSize size = layoutSize_;
    // Controls pushed past the design by their captions stay reachable.
    for (const auto& child : form_.children()) {
        if (child->visible() && widgetOf(*child) != nullptr) {
            size = size.expandedTo(QSize(shownLeftOf(*child) + shownWidthOf(*child), child->top() + child->height()));
        }
    }
    layoutSize_ = size;
    // The controls are placed again only when the size changed.
    if (content_->size() != size) {
        content_->resize(size);
        placeChildren(form_);
    }
}

// The room a container offers its children in the design. Example: a page control of 400×300 with
// a 24-pixel tab bar gives its pages 396×272.
QSize FormView::designSizeOfInside(const ui::Control& container) const
{
    if (&container == &form_) {
        return designSize_;
    }
    if (container.kind() == ControlKind::TabSheet && container.parent() != nullptr) {
        // A page is its page control less the tabs and the frame.
        const ui::Control& pages = *container.parent();
        const QTabWidget* tabs = tabWidgetOf(container, widgets_);
        const int tabsHeight = tabs != nullptr ? tabs->tabBar()->sizeHint().height() : 0;
        return {pages.width() - 4, pages.height() - tabsHeight - 4};
    }
    return {container.width(), container.height()};
}

// How much wider and taller the control is shown than designed, taken from the form's growth down
// the parent chain. A tab sheet grows with its page control. With anchors set, the control takes
// the parent's growth only along an axis where both sides are anchored. Otherwise a growing kind
// takes it when its right or bottom edge lies within fillTolerance inside the parent's design
// room.
QSize FormView::growthOf(const ui::Control& control) const
{
    if (&control == &form_) {
        return layoutSize_ - designSize_;
    }
    const ui::Control* parent = control.parent();
    if (parent == nullptr) {
        return {};
    }
    const QSize parentGrowth = growthOf(*parent);
    if (control.kind() == ControlKind::TabSheet) {
        return parentGrowth;
    }
    if (const auto& anchors = control.anchors()) {
        return {anchors->left && anchors->right ? std::max(0, parentGrowth.width()) : 0,
                anchors->top && anchors->bottom ? std::max(0, parentGrowth.height()) : 0};
    }
    if (!growsWithParent(control.kind())) {
        return {};
    }
    const QSize inside = designSizeOfInside(*parent);
    const ui::Geometry& g = control.geometry();
    // Example: in a room 400 wide, a control at left 10 and 380 wide ends at 390, 10 short, so it
    // grows. At 360 wide it ends 30 short and does not, and an end past 400 never fills.
    const auto fills = [](int end, int extent) { return end <= extent && extent - end <= fillTolerance; };
    return {fills(g.left + g.width, inside.width()) ? std::max(0, parentGrowth.width()) : 0,
            fills(g.top + g.height, inside.height()) ? std::max(0, parentGrowth.height()) : 0};
}

// A control anchored right but not left moves right by its parent's growth, and one anchored
// bottom but not top moves down the same way. Negative growth counts as none.
QPoint FormView::shiftOf(const ui::Control& control) const
{
    const auto& anchors = control.anchors();
    if (!anchors || control.parent() == nullptr) {
        return {};
    }
    const QSize parentGrowth = growthOf(*control.parent()).expandedTo(QSize(0, 0));
    return {anchors->right && !anchors->left ? parentGrowth.width() : 0,
            anchors->bottom && !anchors->top ? parentGrowth.height() : 0};
}

// The design width plus growth, widened to the caption's full width and to the right edge of every
// visible child, each child at its own shown place.
int FormView::shownWidthOf(const ui::Control& control) const
{
    QWidget* widget = widgetOf(control);
    int width = control.width() + growthOf(control).width();
    if (widget == nullptr) {
        return width;
    }
    width = std::max(width, widthForText(control, *widget));
    // A container holds its children however far they were pushed.
    for (const auto& child : control.children()) {
        if (child->visible() && child->kind() != ControlKind::TabSheet && widgetOf(*child) != nullptr) {
            width = std::max(width, shownLeftOf(*child) + shownWidthOf(*child));
        }
    }
    return width;
}

int FormView::shownLeftOf(const ui::Control& control) const
{
    // A control moves right only as far as a wider sibling earlier in the
    // same row needs, keeping at most a small gap: a row of widened captions
    // stays a row, and a control with room before it stays where it is.
    constexpr int widenedRowGap = 6;
    int left = control.left() + shiftOf(control).x();
    const ui::Geometry& g = control.geometry();
    if (control.parent() == nullptr) {
        return left;
    }
    for (const auto& sibling : control.parent()->children()) {
        const ui::Geometry& s = sibling->geometry();
        // Rows overlap when their vertical spans intersect, and only siblings wholly to the left
        // in the design count. Example: a sibling at 10, 80 wide, and the control at 100 give a
        // gap of min(10, 6) = 6. If the sibling is shown 120 wide, the control moves to 10 + 120 +
        // 6 = 136; shown 80 wide it gives 96, and the control stays at 100.
        const bool sameRow = s.top < g.top + g.height && g.top < s.top + s.height;
        if (sibling.get() != &control && sibling->visible() && sameRow && s.left + s.width <= g.left
            && sibling->kind() != ControlKind::TabSheet && widgetOf(*sibling) != nullptr) {
            const int gap = std::min(g.left - (s.left + s.width), widenedRowGap);
            left = std::max(left, shownLeftOf(*sibling) + shownWidthOf(*sibling) + gap);
        }
    }
    return left;
}

void FormView::placeAfterTextChange(ui::Control& control)
{
    // The control's row, and each container up the tree as long as its
    // width changed with it.
    for (ui::Control* container = control.parent(); container != nullptr; container = container->parent()) {
        QWidget* widget = container == &form_ ? nullptr : widgetOf(*container);
        // At the form, at a page or at a container without a widget, everything inside is placed
        // again and the content resized, which may add scroll room.
        if (widget == nullptr || container->kind() == ControlKind::TabSheet) {
            placeChildren(*container);
            layoutContent();
            return;
        }
        const QRect before = widget->geometry();
        place(*container, *widget);
        // An unchanged container means nothing above it moves either.
        if (widget->geometry() == before) {
            return;
        }
    }
}

void FormView::place(ui::Control& control, QWidget& widget)
{
    const ui::Geometry& g = control.geometry();
    widget.setGeometry(shownLeftOf(control), g.top + shiftOf(control).y(), shownWidthOf(control),
                       g.height + growthOf(control).height());
    // Children are placed after their container, inside its new size.
    placeChildren(control);
}

void FormView::placeChildren(ui::Control& control)
{
    for (const auto& child : control.children()) {
        if (QWidget* widget = widgetOf(*child); widget != nullptr && child->kind() != ControlKind::TabSheet) {
            place(*child, *widget);
        } else if (child->kind() == ControlKind::TabSheet) {
            // A tab sheet's widget is placed by its tab widget, so only its children are placed
            // here.
            placeChildren(*child);
        }
    }
}

void FormView::leaveGrids()
{
    for (auto& [control, widget] : widgets_) {
        auto* table = qobject_cast<QTableView*>(widget.data());
        // Only visible tables that hold focus or have an open cell editor are left, each one
        // through leaveGrid.
        if (table == nullptr || !table->isVisible()) {
            continue;
        }
        QWidget* focus = QApplication::focusWidget();
        const bool focused = focus != nullptr && (focus == table || table->isAncestorOf(focus));
        if (focused || table->indexWidget(table->currentIndex()) != nullptr) {
            // The map keys are const pointers; this one belongs to a control the view built as a
            // grid.
            leaveGrid(static_cast<ui::Grid&>(*const_cast<ui::Control*>(control)), *table);
        }
    }
}

void FormView::leaveGrid(ui::Grid& grid, QTableView& table)
{
    // The open editor's value is committed before the editor closes, and only then is the grid
    // told it was left.
    if (QWidget* editor = table.indexWidget(table.currentIndex())) {
        // Protected slots of the view, the way its delegate reaches them.
        QMetaObject::invokeMethod(&table, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(&table, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
    grid.userLeave();
}

bool FormView::handleKey(ui::Edit& edit, QKeyEvent& event)
{
    // Backspace and Return/Enter become model keys, and printable text typed without Ctrl or Meta
    // becomes characters. Anything else returns false, and the widget handles it.
    ui::Key key = ui::noKey;
    if (event.key() == Qt::Key_Backspace) {
        key = ui::backspaceKey;
    } else if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        key = ui::returnKey;
    }
    const QString typed = event.text();
    const bool printable = !typed.isEmpty() && typed.at(0) >= QChar(' ')
                           && !(event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (key == ui::noKey && !printable) {
        return false; // moves, selection and clipboard keys stay with the widget
    }
    if (key == ui::returnKey) {
        // The widget sees the return key too, so that a dialog's default
        // button still answers it.
        runUserAction([&edit, key] { edit.userKey(key); });
        return false;
    }
    // Each code point of the typed text is one userKey, so a character outside the basic plane is
    // sent once. Returning true keeps the widget from inserting the text as well; update writes
    // back the model's resulting text.
    runUserAction([&edit, key, &typed] {
        if (key != ui::noKey) {
            edit.userKey(key);
        } else {
            for (char32_t character : typed.toUcs4()) {
                edit.userKey(character);
            }
        }
    });
    update(edit, Property::Text);
    return true;
}

bool FormView::handleFormWindowEvent(QEvent& event)
{
    // A close the model already made (form hidden, or a modal run with a result) passes untouched.
    // Otherwise the model decides through userClose, and a refusal ignores the event so the window
    // stays. Returning true keeps Qt's own close handling out, leaving the event's accepted flag
    // to decide.
    if (event.type() == QEvent::Close) {
        leaveGrids();
        const bool modalRunEnded = form_.showingModal() && form_.modalResult() != ui::ModalResult::None;
        if (!form_.visible() || modalRunEnded) {
            return false; // the model closed the form already
        }
        if (!form_.userClose()) {
            event.ignore();
        }
        return true;
    }
    if (event.type() == QEvent::Resize) {
        const QSize size = static_cast<QResizeEvent&>(event).size();
        if (size.width() != form_.width() || size.height() != form_.height()) {
            // The flag makes updateForm skip the Geometry change that userResize raises, so the
            // window is not resized back and the design size is kept.
            resizingFromWindow_ = true;
            form_.userResize(size.width(), size.height());
            resizingFromWindow_ = false;
        }
    }
    return false;
}

void FormView::update(ui::Control& control, Property property)
{
    // Routes a model change by what the control is: the form, a menu item, a popup menu, a timer,
    // or a control with a widget. A control that is none of these is ignored.
    if (&control == &form_) {
        updateForm(property);
        if (property == Property::Children && keyboardTimer_ != nullptr) {
            keyboardTimer_->start(0);
        }
        return;
    }
    // Any change of a menu item rewrites all of its action's state. The action is checkable while
    // the item auto-checks or is checked.
    if (auto action = actions_.find(&control); action != actions_.end()) {
        auto& item = static_cast<ui::MenuItem&>(control);
        action->second->setText(toQt(item.caption()));
        action->second->setVisible(item.visible());
        action->second->setEnabled(item.enabled());
        action->second->setCheckable(item.autoCheck() || item.checked());
        action->second->setChecked(item.checked());
        return;
    }
    if (auto menu = menus_.find(&control); menu != menus_.end()) {
        const auto at = static_cast<ui::PopupMenu&>(control).lastPopup();
        // The menu opens only for a Popup change that comes with a recorded position.
        if (property == Property::Popup && at) {
            menu->second->popup(QPoint(at->x, at->y));
        }
        return;
    }
    if (auto timer = timers_.find(&control); timer != timers_.end()) {
        auto& modelTimer = static_cast<ui::Timer&>(control);
        // Any change restarts an enabled timer with its current interval.
        if (modelTimer.enabled()) {
            timer->second->start(modelTimer.intervalMs());
        } else {
            timer->second->stop();
        }
        return;
    }
    QWidget* widget = widgetOf(control);
    if (widget == nullptr) {
        return;
    }
    if (isDeferredText(control, property)) {
        deferText(control, property);
        return;
    }
    // The blocker keeps the widget from reporting the model's own change back as user input.
    QSignalBlocker blocker(widget);
    updateCommon(control, *widget, property);
    updateOwn(control, *widget, property);
    // A new caption or font can change a text-sized control's width, which moves its row and may
    // widen its containers.
    if ((property == Property::Caption || property == Property::Font) && widthForText(control, *widget) > 0) {
        placeAfterTextChange(control);
    }
    if (keyboardTimer_ == nullptr) {
        return; // the form is being built; the constructor arranges the keyboard
    }
    // Moved or added controls take their place in the tab order.
    if (property == Property::Geometry || property == Property::Children) {
        keyboardTimer_->start(0);
    }
    // Buttons shown or hidden (a page among them) free or want a letter
    // before the next key press.
    if ((property == Property::Visible && mayShowButtons(control.kind())) || property == Property::ActivePage) {
        showMnemonics();
    }
}

void FormView::updateAll(ui::Control& control)
{
    // Pushes every property that shows state. ZOrder, Focus, Children, Popup, WindowState and
    // ModalResult are left out, so building a control neither takes focus nor opens its menu.
    for (Property property : {Property::Caption, Property::Visible, Property::Enabled, Property::Geometry,
                              Property::Hint, Property::PopupMenu, Property::Font, Property::Text, Property::ReadOnly, Property::Items,
                              Property::ItemIndex, Property::Selection, Property::Checked, Property::ActivePage,
                              Property::Highlighted, Property::Document, Property::GridData, Property::ChartData,
                              Property::Timer}) {
        update(control, property);
    }
    // A view being built shows its text at once.
    if (pendingTexts_.erase(&control) > 0) {
        syncText(control);
    }
}

void FormView::deferText(ui::Control& control, Property property)
{
    // A caret move alone, in a view that already shows its document, is shown at once. Any other
    // change marks the control pending, and at most one zero-delay sync is posted, however many
    // changes come before it runs.
    if (property == Property::Selection && !pendingTexts_.contains(&control)) {
        // Only the caret moved in a filled view: cheap, so shown at once.
        QSignalBlocker blocker(widgetOf(control));
        showSelection(static_cast<ui::RichText&>(control), *as<QTextEdit>(*widgetOf(control)));
        return;
    }
    pendingTexts_.insert(&control);
    if (!textSyncPosted_) {
        textSyncPosted_ = true;
        QTimer::singleShot(0, this, [this] {
            textSyncPosted_ = false;
            // The timer's sync leaves hidden widgets pending; they are filled when shown or when a
            // user action ends.
            syncPendingTexts(false);
        });
    }
}

void FormView::syncPendingTexts(bool hiddenToo)
{
    // With hiddenToo set, hidden widgets are filled as well. Pending controls without a widget are
    // dropped unsynced.
    for (auto pending = pendingTexts_.begin(); pending != pendingTexts_.end();) {
        ui::Control& control = **pending;
        QWidget* widget = widgetOf(control);
        if (widget != nullptr && !hiddenToo && !widget->isVisible()) {
            ++pending;
            continue;
        }
        // The entry is erased before syncing, and the iterator erase returns carries the walk on
        // over the rest.
        pending = pendingTexts_.erase(pending);
        if (widget != nullptr) {
            syncText(control);
        }
    }
}

void FormView::syncText(ui::Control& control)
{
    // The control must have a widget; callers check this. A memo's text is replaced only when it
    // differs from the model's.
    QWidget& widget = *widgetOf(control);
    QSignalBlocker blocker(widget);
    if (control.kind() == ControlKind::Memo) {
        auto* text = as<QPlainTextEdit>(widget);
        const QString wanted = toQt(static_cast<ui::Edit&>(control).text());
        if (text->toPlainText() != wanted) {
            text->setPlainText(wanted);
        }
        return;
    }
    // The view shows the model's caret and selection after a rebuild (a
    // restyled help section, a report opened at its top), not wherever the
    // rebuild's insertions pushed the view's cursor.
    auto& rich = static_cast<ui::RichText&>(control);
    auto* text = as<QTextEdit>(widget);
    fillTextDocument(*text->document(), rich.document());
    showSelection(rich, *text);
}

void FormView::runUserAction(const std::function<void()>& action)
{
    // Counts nested user actions. When the outermost one ends, even by an exception, every pending
    // text is filled, hidden widgets included, so the widgets hold the model's texts before the
    // next event.
    struct Depth {
        FormView& view;
        explicit Depth(FormView& v) : view(v) { ++view.userActionDepth_; }
        ~Depth()
        {
            if (--view.userActionDepth_ == 0) {
                view.syncPendingTexts(true);
            }
        }
    } depth(*this);
    action();
}

void FormView::updateForm(Property property)
{
    switch (property) {
    case Property::Caption: window_->setWindowTitle(toQt(form_.caption())); break;
    case Property::Geometry:
        // While the window itself is being resized, the model's size change is not echoed back.
        if (!resizingFromWindow_) {
            designSize_ = QSize(form_.width(), form_.height());
            if (window_->size() != designSize_) {
                window_->resize(designSize_);
            }
            layoutContent();
        }
        break;
    case Property::WindowState:
    case Property::Visible:
        if (!form_.visible()) {
            window_->hide();
        } else if (!form_.showingModal()) {
            // A form shown modally is not shown here; any other visible form is shown maximized or
            // in its normal state.
            window_->setWindowState(form_.windowState() == ui::WindowState::Maximized ? Qt::WindowMaximized
                                                                                       : Qt::WindowNoState);
            window_->show();
        }
        break;
    case Property::ModalResult:
        // Once the model sets a result, a dialog window ends with the accepting or rejecting code.
        if (auto* dialog = qobject_cast<QDialog*>(window_.get());
            dialog != nullptr && form_.modalResult() != ui::ModalResult::None) {
            dialog->done(dialogCodeOf(form_.modalResult()));
        }
        break;
    case Property::Children: buildMissingChildren(form_); break;
    default: break;
    }
}

void FormView::buildMissingChildren(ui::Control& control)
{
    // Builds only direct children that are in no map yet. Deeper ones added later come through
    // their own parent's Children change in updateCommon.
    QWidget* parent = &control == &form_ ? content_ : widgetOf(control);
    for (const auto& child : control.children()) {
        const bool built = widgets_.contains(child.get()) || menus_.contains(child.get())
                           || timers_.contains(child.get()) || actions_.contains(child.get());
        if (!built && parent != nullptr) {
            build(*child, parent);
        }
    }
}

void FormView::updateStacking(ui::Control& parent)
{
    for (const auto& child : parent.children()) {
        if (QWidget* widget = widgetOf(*child)) {
            // Raising each child in the model's order leaves the last one on top.
            widget->raise();
        }
    }
}

void FormView::updateCommon(ui::Control& control, QWidget& widget, Property property)
{
    switch (property) {
    case Property::Visible:
        // A page is shown or hidden as a tab of its tab widget, not as a widget.
        if (control.kind() == ControlKind::TabSheet) {
            if (QTabWidget* tabs = tabWidgetOf(control, widgets_)) {
                tabs->setTabVisible(tabs->indexOf(&widget), control.visible());
            }
        } else {
            widget.setVisible(control.visible());
        }
        break;
    case Property::Enabled:
        if (control.kind() == ControlKind::TabSheet) {
            if (QTabWidget* tabs = tabWidgetOf(control, widgets_)) {
                tabs->setTabEnabled(tabs->indexOf(&widget), control.enabled());
            }
        }
        // A page is disabled both as a tab and as a widget.
        widget.setEnabled(control.enabled());
        break;
    case Property::Geometry:
        // Pages are placed by their tab widget.
        if (control.kind() != ControlKind::TabSheet) {
            place(control, widget);
        }
        break;
    // The hint is shown only while showHint holds; otherwise the tooltip is cleared.
    case Property::Hint: widget.setToolTip(control.showHint() ? toQt(control.hint()) : QString()); break;
    case Property::ZOrder:
        if (control.parent() != nullptr) {
            updateStacking(*control.parent());
        }
        break;
    case Property::Focus: widget.setFocus(); break;
    case Property::PopupMenu:
        // Widgets without a menu of the model keep their own (copy, paste).
        widget.setContextMenuPolicy(control.popupMenu() != nullptr ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
        break;
    case Property::Children: buildMissingChildren(control); break;
    default: break;
    }
}

void FormView::updateOwn(ui::Control& control, QWidget& widget, Property property)
{
    // Writes the part of a property that is specific to the control's kind; each case reacts only
    // to the properties it names.
    const QString caption = toQt(control.caption());
    switch (control.kind()) {
    case ControlKind::GroupBox:
        if (property == Property::Caption) {
            as<QGroupBox>(widget)->setTitle(caption);
        }
        break;
    case ControlKind::TabSheet:
        if (QTabWidget* tabs = tabWidgetOf(control, widgets_)) {
            const int index = tabs->indexOf(&widget);
            if (property == Property::Caption) {
                tabs->setTabText(index, caption);
            } else if (property == Property::Highlighted) {
                const bool highlighted = static_cast<ui::TabSheet&>(control).highlighted();
                // An invalid QColor returns the tab to the style's text colour.
                tabs->tabBar()->setTabTextColor(index, highlighted ? highlightedTabColor : QColor());
            }
        }
        break;
    case ControlKind::PageControl:
        if (property == Property::ActivePage) {
            const ui::TabSheet* active = static_cast<ui::PageControl&>(control).activePage();
            if (active != nullptr && widgetOf(*active) != nullptr) {
                as<QTabWidget>(widget)->setCurrentWidget(widgetOf(*active));
            }
        }
        break;
    case ControlKind::Label: {
        auto& label = static_cast<ui::Label&>(control);
        auto* qtLabel = as<QLabel>(widget);
        if (property == Property::Caption) {
            qtLabel->setText(caption);
        } else if (property == Property::Font) {
            const Color color = label.fontColor();
            // The label's font colour goes in as a style sheet, and a pointing-hand cursor marks a
            // label that has a click handler.
            qtLabel->setStyleSheet(QString("color: rgb(%1,%2,%3)").arg(color.red).arg(color.green).arg(color.blue));
            qtLabel->setWordWrap(label.wordWrap());
            qtLabel->setCursor(label.onClick ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
        break;
    }
    case ControlKind::Button:
        if (property == Property::Caption) {
            // A new caption may take another button's letter: all are picked anew.
            if (keyboardTimer_ != nullptr) {
                // Once the view is built, all buttons' letters are picked again. During the build
                // the caption is shown without its marker, and arrangeKeyboard picks the letters
                // at the end.
                showMnemonics();
            } else {
                as<QPushButton>(widget)->setText(withoutMnemonic(control.caption()));
            }
        }
        break;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        if (property == Property::Caption) {
            as<QAbstractButton>(widget)->setText(caption);
        } else if (property == Property::Checked) {
            const bool checked = control.kind() == ControlKind::CheckBox
                                     ? static_cast<ui::CheckBox&>(control).checked()
                                     : static_cast<ui::RadioButton&>(control).checked();
            as<QAbstractButton>(widget)->setChecked(checked);
        }
        break;
    case ControlKind::Edit: {
        auto& edit = static_cast<ui::Edit&>(control);
        auto* line = as<QLineEdit>(widget);
        if (property == Property::Text || property == Property::Selection) {
            // The text is set only when it differs. Then the model's selection is applied: a span
            // is selected, and an empty selection places the caret at its end.
            if (line->text() != toQt(edit.text())) {
                line->setText(toQt(edit.text()));
            }
            const int start = qtIndexOf(edit.text(), edit.selStart());
            const int end = qtIndexOf(edit.text(), edit.selStart() + edit.selLength());
            if (end > start) {
                line->setSelection(start, end - start);
            } else {
                line->setCursorPosition(end);
            }
        } else if (property == Property::ReadOnly) {
            line->setReadOnly(edit.readOnly());
            // A password character set in the model switches the box to Qt's password echo.
            line->setEchoMode(edit.passwordChar() == ui::noKey ? QLineEdit::Normal : QLineEdit::Password);
        }
        break;
    }
    case ControlKind::Memo:
        if (property == Property::ReadOnly) {
            as<QPlainTextEdit>(widget)->setReadOnly(static_cast<ui::Edit&>(control).readOnly());
        }
        break;
    case ControlKind::ComboBox: {
        auto& box = static_cast<ui::ComboBox&>(control);
        auto* combo = as<QComboBox>(widget);
        if (property == Property::Items) {
            // A change of items rebuilds the list, and the drop-down style makes the box editable.
            combo->clear();
            for (const std::string& item : box.items()) {
                combo->addItem(toQt(item));
            }
            combo->setEditable(box.style() == ui::ComboStyle::DropDown);
        }
        if (property == Property::Items || property == Property::ItemIndex || property == Property::Text) {
            // The index, and the model's text for an editable box, are written again after any
            // change of items.
            combo->setCurrentIndex(box.itemIndex());
            if (combo->isEditable()) {
                combo->setEditText(toQt(box.text()));
            }
        }
        break;
    }
    case ControlKind::ListBox: {
        auto& box = static_cast<ui::ListBox&>(control);
        auto* list = as<QListWidget>(widget);
        if (property == Property::Items) {
            list->clear();
            for (const std::string& item : box.items()) {
                list->addItem(toQt(item));
            }
        }
        if (property == Property::Items || property == Property::Selection || property == Property::ItemIndex) {
            // Every row's selection is set from the model, and the current row moves without
            // changing the selection.
            list->setSelectionMode(box.multiSelect() ? QAbstractItemView::MultiSelection
                                                     : QAbstractItemView::SingleSelection);
            for (int row = 0; row < list->count(); ++row) {
                list->item(row)->setSelected(box.selected(row));
            }
            if (box.itemIndex() != ui::noItem) {
                list->setCurrentRow(box.itemIndex(), QItemSelectionModel::NoUpdate);
            }
        }
        break;
    }
    case ControlKind::RichText: {
        auto& rich = static_cast<ui::RichText&>(control);
        auto* text = as<QTextEdit>(widget);
        if (property == Property::ReadOnly) {
            text->setReadOnly(rich.readOnly());
        } else if (property == Property::Font) {
            text->setLineWrapMode(rich.wordWrap() ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
            // Without word wrap, both scroll bars stay on.
            text->setHorizontalScrollBarPolicy(rich.wordWrap() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn);
            text->setVerticalScrollBarPolicy(rich.wordWrap() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn);
        }
        break;
    }
    case ControlKind::BarChart:
        if (property == Property::ChartData) {
            // Made for this kind in createWidget; it has no meta-object to cast by.
            static_cast<BarChartWidget&>(widget).setData(static_cast<ui::BarChart&>(control).data());
        }
        break;
    case ControlKind::LineChart:
        if (property == Property::ChartData) {
            static_cast<LineChartWidget&>(widget).setData(static_cast<ui::LineChart&>(control).data());
        }
        break;
    case ControlKind::Grid: {
        auto& grid = static_cast<ui::Grid&>(control);
        auto* table = as<QTableView>(widget);
        if (property == Property::GridData) {
            // reload reports whether columns or rows were added, and only then are the columns
            // resized.
            if (static_cast<GridTableModel*>(table->model())->reload()) {
                // New columns or rows: each column as wide as its heading and cells.
                table->resizeColumnsToContents();
            }
            showCurrentRow(grid, *table);
            // Reloading drops the view's selection without telling.
            pickSelectedRows(grid, *table);
        } else if (property == Property::ReadOnly) {
            // A read-only grid opens no cell editor; otherwise any trigger edits a cell.
            table->setEditTriggers(grid.readOnly() ? QAbstractItemView::NoEditTriggers
                                                   : QAbstractItemView::AllEditTriggers);
            closeEditorOfReadOnlyColumn(grid, *table);
        }
        break;
    }
    default: break;
    }
}

} // namespace verdalis::gui
