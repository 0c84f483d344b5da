// The data of a grid control for a Qt table view: rows and columns of the
// grid's source, edits going into the grid as the user's.
#pragma once

#include "ui/grid.h"

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace verdalis::gui {

class GridTableModel : public QAbstractTableModel {
public:
    GridTableModel(ui::Grid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

    // The source's data changed: the view reads everything again. While the
    // shape stays, open cell editors stay open too.
    // True when the shape changed.
    bool reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    ui::Grid& grid_;
    // The source's shape as the view last learned it.
    int rows_ = 0;
    int columns_ = 0;
};

// The editors of a grid's cells: a drop-down of the column's pick list
// where it has one, else a line edit whose typed keys pass the grid's key
// handler first, so that a column refusing letters never shows one. Keys
// typed on a cell of a read-only column, which has no editor, reach the
// handler too, as the grid's rules want: when it makes the column editable
// again, the cell's editor opens with the key.
class GridCellDelegate : public QStyledItemDelegate {
public:
    // Watches the keys typed on the view itself, outside an editor.
    GridCellDelegate(ui::Grid& grid, QAbstractItemView& view);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // A cell picked from a drop-down shows the drop-down's arrow, and is
    // wide enough for the longest choice.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyOnReadOnlyCell(QAbstractItemView& view, const QKeyEvent& event);
    bool picked(const QModelIndex& index) const;

    ui::Grid& grid_;
};

// An editor open on a cell of a column that has become read-only is closed:
// left open it would keep the focus and take keys meant for another row.
void closeEditorOfReadOnlyColumn(const ui::Grid& grid, QAbstractItemView& view);

} // namespace verdalis::gui
