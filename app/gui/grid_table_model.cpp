/*
 * Serves a grid control's source to a Qt table view and sends edits and typed keys back through
 * the grid's rules. GridTableModel asks the source for counts and cell text on every call and
 * keeps only the shape, so reload can choose between a change notice and a full reset.
 * GridCellDelegate opens a drop-down for columns with a pick list and a line edit otherwise.
 * Before either editor is created it moves the grid to that cell, so the grid's key filter judges
 * later keys against that cell.
 */
#include "gui/grid_table_model.h"

#include "gui/qt_text.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace verdalis::gui {

namespace {

// Rows a pick list shows before it scrolls.
constexpr int pickListRows = 5;

// The key the grid's rules see for a typed key; noKey for keys that type
// nothing (arrows, function keys), which move or act instead.
ui::Key typedKey(const QKeyEvent& event)
{
    // Backspace types no printable character, so it gets its own key before the text is looked at.
    if (event.key() == Qt::Key_Backspace) {
        return ui::backspaceKey;
    }
    // Only the first code point of the typed text counts; characters below space, such as those
    // Enter or Tab produce, give noKey, so those keys keep their usual moving role.
    const ui::Key key = event.text().isEmpty() ? ui::noKey : event.text().toUcs4().value(0);
    return key >= ' ' ? key : ui::noKey;
}

// The text is committed before the editor closes, so what was typed reaches the model instead of
// being dropped.
void closeEditor(QAbstractItemView& view, QWidget& editor)
{
    // Protected slots of the view, the way its delegate reaches them.
    QMetaObject::invokeMethod(&view, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, &editor));
    QMetaObject::invokeMethod(&view, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget*, &editor),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}

} // namespace

void closeEditorOfReadOnlyColumn(const ui::Grid& grid, QAbstractItemView& view)
{
    const QModelIndex current = view.currentIndex();
    QWidget* editor = current.isValid() ? view.indexWidget(current) : nullptr;
    // Nothing happens when there is no current cell or no editor is open on it.
    if (editor != nullptr && grid.columnReadOnly(current.column())) {
        closeEditor(view, *editor);
    }
}

bool GridTableModel::reload()
{
    const int rows = rowCount();
    const int columns = columnCount();
    // Same shape: every cell and the column titles are announced as changed, which repaints
    // without a reset, so an open editor survives; with 3 rows and 0 columns only the titles are
    // announced, over the range 0 to 0.
    if (rows == rows_ && columns == columns_) {
        if (rows > 0 && columns > 0) {
            emit dataChanged(index(0, 0), index(rows - 1, columns - 1));
        }
        emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columns - 1));
        return false;
    }
    // A new shape needs a reset; the shape is recorded so the next reload compares against what
    // the view now knows.
    beginResetModel();
    rows_ = rows;
    columns_ = columns;
    endResetModel();
    return true;
}

int GridTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: child indexes have no rows, and a grid without a source shows nothing.
    return parent.isValid() || grid_.source() == nullptr ? 0 : grid_.source()->rowCount();
}

int GridTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || grid_.source() == nullptr ? 0 : grid_.source()->columnCount();
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const
{
    // Display and edit roles give the same text, so an editor opens on the text the cell shows.
    if (grid_.source() == nullptr || !index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return toQt(grid_.source()->cellText(index.row(), index.column()));
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (grid_.source() == nullptr || role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Horizontal) {
        return toQt(grid_.columnTitle(section));
    }
    // Row headers count from 1.
    return section + 1;
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    // Editability is read from the column at each call, so a column turned read-only stops opening
    // editors without a reset.
    if (index.isValid() && !grid_.columnReadOnly(index.column())) {
        result |= Qt::ItemIsEditable;
    }
    return result;
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid()) {
        return false;
    }
    // The cell is announced as changed even when the grid refuses the edit, so the view reads back
    // what the grid now holds rather than the typed text.
    const bool accepted = grid_.userEditCell(index.row(), index.column(), fromQt(value.toString()));
    emit dataChanged(index, index);
    return accepted;
}

GridCellDelegate::GridCellDelegate(ui::Grid& grid, QAbstractItemView& view)
    : QStyledItemDelegate(&view), grid_(grid)
{
    view.installEventFilter(this);
}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    // The key handler looks at the cell the editor is for.
    grid_.userMoveToRow(index.row());
    grid_.userMoveToColumn(index.column());
    // Only the plain editor gets this delegate as its key filter; the drop-down's choices are not
    // typed.
    const std::vector<std::string>& choices = grid_.columnPickList(index.column());
    if (choices.empty()) {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        editor->installEventFilter(const_cast<GridCellDelegate*>(this));
        return editor;
    }
    auto* dropDown = new QComboBox(parent);
    for (const std::string& choice : choices) {
        dropDown->addItem(toQt(choice));
    }
    dropDown->setMaxVisibleItems(pickListRows);
    return dropDown;
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* dropDown = qobject_cast<QComboBox*>(editor)) {
        // A text missing from the choices falls back to the first choice, because findText gives
        // -1; the list opens at once so one click picks.
        dropDown->setCurrentIndex(std::max(0, dropDown->findText(index.data(Qt::EditRole).toString())));
        dropDown->showPopup();
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void GridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* dropDown = qobject_cast<QComboBox*>(editor)) {
        // The choice goes through the model's setData, so it enters the grid as the user's edit,
        // like typed text.
        model->setData(index, dropDown->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

bool GridCellDelegate::picked(const QModelIndex& index) const
{
    // Read-only columns draw as plain cells even when they have a pick list.
    return !grid_.columnPickList(index.column()).empty() && !grid_.columnReadOnly(index.column());
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!picked(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Drawn as the drop-down it opens: its frame, its arrow and the choice.
    QStyleOptionComboBox dropDown;
    dropDown.initFrom(option.widget);
    dropDown.rect = option.rect;
    // Forced enabled so the arrow is never drawn greyed out.
    dropDown.state = option.state | QStyle::State_Enabled;
    dropDown.currentText = index.data(Qt::DisplayRole).toString();
    dropDown.frame = false;
    QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    // With the frame off, the selection colour has to be filled by hand behind the drop-down.
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(option.rect, option.palette.highlight());
    }
    style->drawComplexControl(QStyle::CC_ComboBox, &dropDown, painter, option.widget);
    style->drawControl(QStyle::CE_ComboBoxLabel, &dropDown, painter, option.widget);
}

QSize GridCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (picked(index)) {
        int widest = 0;
        for (const std::string& choice : grid_.columnPickList(index.column())) {
            widest = std::max(widest, option.fontMetrics.horizontalAdvance(toQt(choice)));
        }
        // The text, the arrow and the drop-down's frame.
        size.setWidth(std::max(size.width(), widest + size.height() + 16));
    }
    return size;
}

bool GridCellDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (auto* view = qobject_cast<QAbstractItemView*>(watched)) {
            // Keys on the view itself, with no editor open, go to the read-only handling, whose
            // result decides whether the view still sees them.
            return keyOnReadOnlyCell(*view, key);
        }
        if (qobject_cast<QLineEdit*>(watched) != nullptr) {
            const ui::Key typed = typedKey(key);
            // A key the grid's filter refuses is swallowed, so the line edit never shows it.
            if (typed != ui::noKey && grid_.userFilterKey(typed) == ui::noKey) {
                return true;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

bool GridCellDelegate::keyOnReadOnlyCell(QAbstractItemView& view, const QKeyEvent& event)
{
    const QModelIndex current = view.currentIndex();
    const ui::Key typed = typedKey(event);
    // Only a printable key on a read-only column of an editable grid is handled here; everything
    // else reaches the view as usual.
    if (!current.isValid() || typed == ui::noKey || grid_.readOnly() || !grid_.columnReadOnly(current.column())) {
        return false;
    }
    // The filter may refuse the key or change it; the key it returns, not the typed one, is what
    // enters the cell.
    const ui::Key left = grid_.userFilterKey(typed);
    if (left == ui::noKey) {
        return true;
    }
    // The editor opens only if the handler has made the column editable again; otherwise no widget
    // is found and the cast gives null.
    view.edit(current);
    if (auto* editor = qobject_cast<QLineEdit*>(view.indexWidget(current))) {
        // The key adds to the cell's text, as a key typed into an open editor does.
        editor->deselect();
        // The cursor goes to the end with nothing selected, so the key adds to the cell's text
        // instead of replacing it.
        editor->end(false);
        if (left == ui::backspaceKey) {
            editor->backspace();
        } else {
            editor->insert(QString::fromUcs4(&left, 1));
        }
    }
    // The key is used up whether or not an editor opened.
    return true;
}

} // namespace verdalis::gui
