/*
 * Builds the search dialog's labels, column list, entry and OK/Cancel buttons in code, on a fixed
 * 380 by 200 form. GetFieldNames fills the column list from a table. SearchItems reads the chosen
 * column and the entry, checks them, and calls the table's locate with a partial key, showing each
 * refusal through the dialogs.
 */
#include "records/record_locator_dlg.h"

#include "records/record_texts.h"
#include "assessment/control_layout.h"
#include "tables/table.h"
#include "ui/dialogs.h"
#include "util/field_split.h"
#include "util/text_trim.h"

#include <algorithm>

namespace verdalis::records {

namespace {

namespace layout = assessment::layout;

inline constexpr ui::Geometry formGeometry{0, 0, 380, 200};

} // namespace

TRecordLocatorDlg::TRecordLocatorDlg(ui::Dialogs& dialogs) : ui::Form("RecordLocatorDlg"), dialogs_(dialogs)
{
    setCaption(std::string(texts::searchCaption));
    setGeometry(formGeometry);
    FieldNameLBL = &layout::label(*this, "FieldNameLBL", std::string(texts::chooseColumn), 16, 12, 340);
    FieldNameCB = &layout::comboBox(*this, "FieldNameCB", ui::ComboStyle::DropDownList, 16, 30, 340);
    RecordItemLBL = &layout::label(*this, "RecordItemLBL", std::string(texts::enterItem), 16, 70, 340);
    RecordItemED = &layout::edit(*this, "RecordItemED", 16, 88, 340);

    const int top = formGeometry.height - layout::buttonHeight - 12;
    // Both buttons are 80 wide. OK runs from 192 to 272, and Cancel starts 12 later at 284 and
    // ends 16 short of the 380 edge, matching the 16 left margin of the other controls.
    layout::button(*this, "OKBtn", "OK", formGeometry.width - 188, top, 80).setModalResult(ui::ModalResult::Ok);
    layout::button(*this, "CancelBtn", "Cancel", formGeometry.width - 96, top, 80)
        .setModalResult(ui::ModalResult::Cancel);
}

void TRecordLocatorDlg::ClearItems()
{
    RecordItemED->setText({});
    FieldNameCB->clearItems();
}

void TRecordLocatorDlg::GetFieldNames(Table& table)
{
    for (size_t column = 0; column < table.fieldCount(); ++column) {
        FieldNameCB->addItem(table.fieldDef(column).name);
    }
    // The combined choice is offered only when the table has at least two columns.
    if (table.fieldCount() >= 2) {
        FieldNameCB->addItem(table.fieldDef(0).name + ", " + table.fieldDef(1).name);
    }
}

bool TRecordLocatorDlg::SearchItems(Table& table, bool report)
{
    // With nothing chosen the column is empty, which is refused just below.
    const std::string column = FieldNameCB->itemIndex() == ui::noItem ? std::string() : FieldNameCB->text();
    const std::string entry = RecordItemED->text();
    if (column.empty() || entry.empty()) {
        dialogs_.error(texts::notEnoughInfo);
        return false;
    }
    // A comma marks the combined choice. For example, "RecordName, County" needs an entry with
    // exactly one comma, such as "Smith, Lee".
    const bool combined = column.find(',') != std::string::npos;
    if (combined && CountSeparators(column, ',') != 1) {
        dialogs_.error(texts::invalidFieldType);
        return false;
    }
    if (combined && std::ranges::count(entry, ',') != 1) {
        dialogs_.error(texts::invalidRecordName);
        return false;
    }
    // A match moves the cursor, which loads the record.
    const bool found = combined ? searchCombined(table, column, entry)
                                : table.locate(column, entry, {.partialKey = true});
    if (!found && report) {
        dialogs_.error(entry + std::string(texts::notFound));
    }
    return found;
}

bool TRecordLocatorDlg::searchCombined(Table& table, const std::string& columns, const std::string& entry)
{
    const auto separator = entry.find(',');
    // The two column names go to locate joined by a semicolon, and each part of the entry is
    // trimmed, so "Smith , Lee" searches for "Smith" and "Lee".
    return table.locate(GetField(columns, 1, ',') + ";" + GetField(columns, 2, ','),
                        {std::string(trimText(entry.substr(0, separator))), std::string(trimText(entry.substr(separator + 1)))}, {.partialKey = true});
}

} // namespace verdalis::records
