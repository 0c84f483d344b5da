/*
 * Implements the grid's state setters and user actions over a GridSource, which holds the rows,
 * the cells and the current row. The setters change only local state (read-only flags, pick lists,
 * titles, current column, selected rows) and announce a Property only when something actually
 * differs. The user* methods first check reachable() and the row and column bounds against the
 * source, then write through the source and fire handlers through fireUserEvent. userKey runs
 * userFilterKey first, so onKeyPress can rewrite or refuse a key before userEditCell changes the
 * cell text.
 */
#include "ui/grid.h"

#include "util/text_encoding.h"

namespace verdalis::ui {

void Grid::setSource(GridSource* source)
{
    // GridData is announced unconditionally, even when the same pointer is set again, so the view
    // reloads everything.
    source_ = source;
    changed(Property::GridData);
}

void Grid::setReadOnly(bool readOnly)
{
    assign(readOnly_, readOnly, Property::ReadOnly);
}

void Grid::setColumnReadOnly(int column, bool readOnly)
{
    // insert(...).second is false for a column that was already read-only, and erase returns 0 for
    // one that was not, so listeners hear only of real changes; the whole-grid readOnly_ still
    // overrides these flags in columnReadOnly.
    const bool changedState = readOnly ? readOnlyColumns_.insert(column).second : readOnlyColumns_.erase(column) > 0;
    if (changedState) {
        changed(Property::ReadOnly);
    }
}

const std::vector<std::string>& Grid::columnPickList(int column) const
{
    // One shared empty list for columns without a pick list, so the returned reference stays valid
    // after the call.
    static const std::vector<std::string> freeText;
    const auto found = pickLists_.find(column);
    return found == pickLists_.end() ? freeText : found->second;
}

void Grid::setColumnPickList(int column, std::vector<std::string> items)
{
    pickLists_[column] = std::move(items);
    changed(Property::Items);
}

std::string Grid::columnTitle(int column) const
{
    if (const auto found = titles_.find(column); found != titles_.end()) {
        return found->second;
    }
    // With no title and no source, the heading is empty.
    return source_ != nullptr ? source_->columnName(column) : std::string();
}

void Grid::setColumnTitle(int column, std::string title)
{
    titles_[column] = std::move(title);
    changed(Property::GridData);
}

void Grid::setCurrentColumn(int column)
{
    assign(currentColumn_, column, Property::Selection);
}

void Grid::setRowSelected(int row, bool selected)
{
    const bool changedState = selected ? selectedRows_.insert(row).second : selectedRows_.erase(row) > 0;
    if (changedState) {
        changed(Property::Selection);
    }
}

bool Grid::validCell(int row, int column) const
{
    return source_ != nullptr && row >= 0 && row < source_->rowCount() && column >= 0 &&
           column < source_->columnCount();
}

bool Grid::userMoveToRow(int row)
{
    if (!reachable() || source_ == nullptr || row < 0 || row >= source_->rowCount()) {
        return false;
    }
    // Moving to the row that is already current returns true but neither announces anything nor
    // fires onRowChange.
    if (row != source_->currentRow()) {
        source_->setCurrentRow(row);
        changed(Property::Selection);
        // The handler's result is ignored because the source has already moved to the row.
        fireUserEvent(onRowChange);
    }
    return true;
}

bool Grid::userMoveToColumn(int column)
{
    if (!reachable() || source_ == nullptr || column < 0 || column >= source_->columnCount()) {
        return false;
    }
    // Goes through setCurrentColumn, so no handler fires and Selection is announced only for a
    // different column.
    setCurrentColumn(column);
    return true;
}

bool Grid::userEditCell(int row, int column, const std::string& text)
{
    if (!reachable() || !validCell(row, column) || columnReadOnly(column)) {
        return false;
    }
    // When the source refuses the value, nothing is announced and onCellEdited does not run.
    if (!source_->setCellText(row, column, text)) {
        return false;
    }
    changed(Property::GridData);
    fireUserEvent(onCellEdited);
    return true;
}

Key Grid::userFilterKey(Key key)
{
    // Returns noKey when there is no current cell, for example when the source's currentRow is -1.
    if (!reachable() || source_ == nullptr || !validCell(source_->currentRow(), currentColumn_)) {
        return noKey;
    }
    // The lambda hands onKeyPress the local key by reference, so the handler may replace it; an
    // error in the handler swallows the key.
    if (onKeyPress && !fireUserEvent([&] { onKeyPress(key); })) {
        return noKey;
    }
    // The column is checked after the handler, so that onKeyPress can make the column read-only
    // for this very key.
    return columnReadOnly(currentColumn_) ? noKey : key;
}

bool Grid::userKey(Key key)
{
    if (!reachable() || source_ == nullptr || !validCell(source_->currentRow(), currentColumn_)) {
        return false;
    }
    key = userFilterKey(key);
    const int row = source_->currentRow();
    // Refused keys and codes below a space, other than backspace, count as handled without editing
    // the text.
    if (key == noKey || (key < ' ' && key != backspaceKey)) {
        return true;
    }
    std::string text = source_->cellText(row, currentColumn_);
    if (key == backspaceKey) {
        // Cuts the text back to where toCharacterStart places the character holding the last byte,
        // so a multi-byte character goes as a whole.
        text.resize(toCharacterStart(text, text.empty() ? 0 : text.size() - 1));
    } else {
        appendUtf8(text, key);
    }
    // The edit's result is ignored: a key the source refuses still counts as handled.
    userEditCell(row, currentColumn_, text);
    return true;
}

} // namespace verdalis::ui
