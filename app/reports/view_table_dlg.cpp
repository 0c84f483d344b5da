/*
 * Shows one table file in a grid with a hand-built navigator, read-only unless the edit-lock
 * password is given. Table1 holds the open table, tablePath_ remembers its file so that edit mode
 * can close it and reopen it at the same record, and gridSource_ feeds the grid from Table1. Every
 * navigator action runs through navigate(). navigate() and the grid's row and edit events call
 * tableChanged(), which sets each navigator button's enabled state from the table and refreshes
 * the grid. ViewTable comes before showing the dialog; CloseTable or a later ViewTable closes the
 * table.
 */
#include "reports/view_table_dlg.h"

#include "reports/password_dlg.h"
#include "reports/password_sets.h"
#include "reports/report_texts.h"
#include "assessment/program_dirs.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace verdalis::reports {

namespace {

constexpr ui::Geometry formGeometry{0, 0, 800, 560};
constexpr ui::Geometry panelGeometry{0, 0, 792, 41};
constexpr ui::Geometry navigatorGeometry{8, 8, 360, 25};
constexpr int navigatorButtonWidth = 40;
constexpr ui::Geometry editModeGeometry{392, 12, 90, 17};
constexpr ui::Geometry okGeometry{704, 8, 75, 25};
constexpr ui::Geometry gridGeometry{0, 41, 792, 492};
// The number of columns the viewer can protect; ViewTable resets all of them for every table.
constexpr int mostProtectedColumns = 3;

} // namespace

TViewTableDlg::TViewTableDlg(ui::Dialogs& dialogs, ui::Application& application, TPasswordDlg& passwordDlg,
                             const ProgramDirs& dirs)
    : ui::Form("ViewTableDlg"), dialogs_(dialogs), application_(application), passwordDlg_(passwordDlg),
      gridSource_(Table1, dialogs), dirs_(dirs)
{
    setCaption(std::string(texts::viewTablesCaption));
    setGeometry(formGeometry);
    Panel1 = &add<ui::Panel>("Panel1");
    Panel1->setGeometry(panelGeometry);
    buildNavigator();
    EditModechkbox = &Panel1->add<ui::CheckBox>("EditModechkbox", std::string(texts::editModeCaption));
    EditModechkbox->setGeometry(editModeGeometry);
    EditModechkbox->onClick = [this] { EditModechkboxClick(); };
    OKBtn = &Panel1->add<ui::Button>("OKBtn", "OK");
    OKBtn->setGeometry(okGeometry);
    OKBtn->setModalResult(ui::ModalResult::Ok);
    OKBtn->setMnemonic('o');

    DBGrid1 = &add<ui::Grid>("DBGrid1");
    DBGrid1->setGeometry(gridGeometry);
    DBGrid1->setSource(&gridSource_);
    DBGrid1->onExit = [this] { DBGrid1Exit(); };
    DBGrid1->onRowChange = [this] { tableChanged(); };
    DBGrid1->onCellEdited = [this] { tableChanged(); };

    // A new viewer starts read-only, and with no table open, tableChanged disables every navigator
    // button.
    setWritable(false);
    tableChanged();
}

void TViewTableDlg::buildNavigator()
{
    DBNavigator1 = &Panel1->add<ui::Panel>("DBNavigator1");
    DBNavigator1->setGeometry(navigatorGeometry);
    // Captured by reference and incremented for each button, so the nine buttons sit at 0, 40, …,
    // 320 and fill the navigator's 360-pixel width.
    int slot = 0;
    const auto addButton = [&](const char* name, const char* caption, std::function<void()> action) {
        ui::Button& button = DBNavigator1->add<ui::Button>(name, caption);
        button.setGeometry({slot++ * navigatorButtonWidth, 0, navigatorButtonWidth, navigatorGeometry.height});
        // Each action goes through navigate, so the enabled states of the buttons follow the
        // result.
        button.onClick = [this, action = std::move(action)] { navigate(action); };
        return &button;
    };
    NavFirst = addButton("NavFirst", "First", [this] { Table1.first(); });
    NavPrior = addButton("NavPrior", "Prior", [this] { Table1.prior(); });
    NavNext = addButton("NavNext", "Next", [this] { Table1.next(); });
    NavLast = addButton("NavLast", "Last", [this] { Table1.last(); });
    NavInsert = addButton("NavInsert", "Insert", [this] { Table1.insert(); });
    NavDelete = addButton("NavDelete", "Delete", [this] { deleteRecord(); });
    NavEdit = addButton("NavEdit", "Edit", [this] { Table1.edit(); });
    NavPost = addButton("NavPost", "Post", [this] { Table1.post(); });
    NavCancel = addButton("NavCancel", "Cancel", [this] { Table1.cancel(); });
}

void TViewTableDlg::navigate(const std::function<void()>& action)
{
    // The grid shows the table's state however the action ends.
    struct InStep {
        TViewTableDlg& viewer;
        ~InStep() { viewer.tableChanged(); }
    } inStep{*this};
    action();
}

void TViewTableDlg::deleteRecord()
{
    // Deletes only after the user confirms.
    if (dialogs_.confirm(texts::confirmDeleteRecord)) {
        Table1.deleteRecord();
    }
}

void TViewTableDlg::ViewTable(const std::filesystem::path& path, bool protectFirstTwo, bool protectFirstThree)
{
    ResetCaption(std::string(texts::viewTablesCaption) + std::string(texts::viewTablesCaptionSeparator) +
                 path.filename().string());
    // The old table is closed, its path is forgotten and the navigator is updated before the new
    // file opens. If opening throws, the viewer shows no table and edit mode has no path to
    // reopen. tablePath_ is set only after a successful open.
    Table1.close();
    tablePath_.clear();
    tableChanged();
    Table1.open(path.parent_path(), path.filename().string());
    tablePath_ = path;
    // Three takes precedence over two: (true, true) protects columns 0–2, while (true, false)
    // protects 0–1 and leaves column 2 editable.
    const int protectedColumns = protectFirstThree ? 3 : protectFirstTwo ? 2 : 0;
    // All three columns are set each time, so protection from a previous table does not carry
    // over.
    for (int column = 0; column < mostProtectedColumns; ++column) {
        DBGrid1->setColumnReadOnly(column, column < protectedColumns);
    }
    DBGrid1->setCurrentColumn(0);
    tableChanged();
}

void TViewTableDlg::CloseTable()
{
    ResetCaption(texts::viewTablesCaption);
    Table1.close();
    tablePath_.clear();
    tableChanged();
}

void TViewTableDlg::ResetCaption(std::string_view text)
{
    setCaption(std::string(text));
}

bool TViewTableDlg::IsValidPassword(std::string_view text) const
{
    return isEditLockPassword(dirs_.ProgramDir, text);
}

void TViewTableDlg::EditModechkboxClick()
{
    // Remembered before the table closes, so the reopened table can return to the same record.
    const size_t rememberedRecord = Table1.recordNumber();
    // The table stays closed while its read-only setting changes, and is reopened afterwards.
    Table1.close();
    tableChanged();
    bool writable = false;
    if (EditModechkbox->checked()) {
        // A cancelled entry unchecks the box without a message, and a wrong password shows an
        // error and unchecks it. Only a valid password makes the table writable.
        const auto entry = passwordDlg_.ask(application_);
        writable = entry && IsValidPassword(*entry);
        if (entry && !writable) {
            dialogs_.error(texts::editLockPasswordInvalid);
        }
        if (!writable) {
            EditModechkbox->setChecked(false);
        }
    }
    setWritable(writable);
    reopen(rememberedRecord);
    // Once the table is writable, the reopened table goes straight into edit, which enables Post
    // and Cancel.
    if (writable && Table1.isOpen()) {
        navigate([this] { Table1.edit(); });
    }
}

void TViewTableDlg::setWritable(bool writable)
{
    Table1.setReadOnly(!writable);
    DBGrid1->setReadOnly(!writable);
}

void TViewTableDlg::reopen(size_t recordNumber)
{
    // There is nothing to reopen when no table has been viewed or the last one was closed.
    if (tablePath_.empty()) {
        return;
    }
    navigate([&] {
        Table1.open(tablePath_.parent_path(), tablePath_.filename().string());
        // Record numbers count from 1. After opening, record 5 is reached by moving 4 ahead, and 0
        // or 1 needs no move.
        if (recordNumber > 1) {
            Table1.moveBy(static_cast<int64_t>(recordNumber) - 1);
        }
    });
}

void TViewTableDlg::DBGrid1Exit()
{
    // Leaving the grid posts a pending edit, so the edit is not left open when focus moves
    // elsewhere.
    if (Table1.isOpen() && Table1.state() == Table::State::Edit) {
        navigate([this] { Table1.post(); });
    }
}

void TViewTableDlg::tableChanged()
{
    const bool open = Table1.isOpen();
    const bool writable = open && !Table1.readOnly();
    const bool changing = open && Table1.state() != Table::State::Browse;
    const size_t record = Table1.recordNumber();
    const size_t records = Table1.recordCount();
    // Record numbers run from 1 to the count. With 10 records, record 1 disables First and Prior,
    // record 10 disables Next and Last, and an empty table disables all four.
    NavFirst->setEnabled(open && record > 1);
    NavPrior->setEnabled(open && record > 1);
    NavNext->setEnabled(open && record < records);
    NavLast->setEnabled(open && record < records);
    NavInsert->setEnabled(writable);
    NavDelete->setEnabled(writable && records > 0);
    // Edit is offered only in the Browse state. Post and Cancel are offered only outside it,
    // whether or not the table is writable.
    NavEdit->setEnabled(writable && !changing);
    NavPost->setEnabled(changing);
    NavCancel->setEnabled(changing);
    DBGrid1->refresh();
}

} // namespace verdalis::reports
