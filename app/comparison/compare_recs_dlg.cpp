/*
 * Builds the comparison selection form in code. It holds two multi-select lists, two arrow buttons
 * and OK/Cancel. Double-clicking a list and pressing an arrow both move the selected items across.
 * The chosen list's order decides which side is before and which is after, because
 * GetSelectedRecords returns that list as it stands.
 */
#include "comparison/compare_recs_dlg.h"

#include "comparison/comparison_texts.h"
#include "assessment/control_layout.h"
#include "ui/dialogs.h"


namespace verdalis::comparison {

namespace {

namespace layout = assessment::layout;

inline constexpr ui::Geometry formGeometry{0, 0, 620, 420};
inline constexpr ui::Geometry candidatesGeometry{16, 60, 250, 290};
inline constexpr ui::Geometry chosenGeometry{354, 60, 250, 290};
// The move buttons sit in the gap between the lists: the candidates end at 16 + 250 = 266 and the
// chosen list starts at 354, leaving 88 pixels for a 68-wide button at 276.
inline constexpr int moveButtonsLeft = 276;
inline constexpr int moveButtonWidth = 68;

// Moves the selected items of one list to the other, in list order; the
// target list sorts them in when it is sorted and skips those it holds.
void moveSelected(ui::ListBox& from, ui::ListBox& to)
{
    // The indexes are read once, before any change, so the later deletions cannot shift them.
    const std::vector<int> selected = from.selectedIndexes();
    for (const int index : selected) {
        const std::string& item = from.items()[static_cast<size_t>(index)];
        // An item the target already holds is not added again, but it is still deleted from the
        // source.
        if (to.indexOf(item) == ui::noItem) {
            to.addItem(item);
        }
    }
    // Deleting from the highest index down keeps the lower indexes valid: with 1 and 3 selected, 3
    // goes first and item 1 stays where it was.
    for (auto index = selected.rbegin(); index != selected.rend(); ++index) {
        from.deleteItem(*index);
    }
}

} // namespace

TCompareRecsDlg::TCompareRecsDlg(ui::Dialogs& dialogs) : ui::Form("CompareRecsDlg"), dialogs_(dialogs)
{
    setCaption(std::string(texts::dialogCaption));
    setGeometry(formGeometry);
    BeforeNoteLBL = &layout::label(*this, "BeforeNoteLBL", std::string(texts::beforeNote), 16, 12, 588);
    BeforeNoteLBL->setFontColor(colors::green);
    AfterNoteLBL = &layout::label(*this, "AfterNoteLBL", std::string(texts::afterNote), 16, 32, 588);
    AfterNoteLBL->setFontColor(colors::green);

    ListBox1 = &add<ui::ListBox>("ListBox1");
    ListBox1->setGeometry(candidatesGeometry);
    // Only the candidates are sorted; the chosen list keeps the order of the moves, which sets
    // before and after.
    ListBox1->setSorted(true);
    ListBox1->setMultiSelect(true);
    ListBox1->onDoubleClick = [this] { AddBtnClick(); };
    ListBox2 = &add<ui::ListBox>("ListBox2");
    ListBox2->setGeometry(chosenGeometry);
    ListBox2->setMultiSelect(true);
    ListBox2->onDoubleClick = [this] { RemoveBtnClick(); };

    AddBtn = &layout::button(*this, "AddBtn", "--->", moveButtonsLeft, 150, moveButtonWidth);
    AddBtn->onClick = [this] { AddBtnClick(); };
    RemoveBtn = &layout::button(*this, "RemoveBtn", "<---", moveButtonsLeft, 200, moveButtonWidth);
    RemoveBtn->onClick = [this] { RemoveBtnClick(); };

    // The buttons sit 12 pixels above the bottom edge on the right: OK at 620 - 188 = 432 and
    // Cancel at 524, each 80 wide.
    const int top = formGeometry.height - layout::buttonHeight - 12;
    layout::button(*this, "OKBtn", "OK", formGeometry.width - 188, top, 80).setModalResult(ui::ModalResult::Ok);
    layout::button(*this, "CancelBtn", "Cancel", formGeometry.width - 96, top, 80)
        .setModalResult(ui::ModalResult::Cancel);
}

void TCompareRecsDlg::clearLists()
{
    ListBox1->clearItems();
    ListBox2->clearItems();
}

void TCompareRecsDlg::AddBtnClick()
{
    if (ListBox1->selectedIndexes().empty()) {
        return;
    }
    // The limit counts items already chosen, not the current selection, so adding is refused with
    // a message once two are chosen.
    if (GetNumSelectedRecs() >= 2) {
        dialogs_.error(texts::tooManyRecords);
        return;
    }
    moveSelected(*ListBox1, *ListBox2);
}

void TCompareRecsDlg::RemoveBtnClick()
{
    moveSelected(*ListBox2, *ListBox1);
}

int TCompareRecsDlg::GetNumSelectedRecs() const
{
    // Counts every item in the chosen list, whether or not it is selected.
    return static_cast<int>(ListBox2->items().size());
}

void TCompareRecsDlg::GetSelectedRecords(std::vector<std::string>& records) const
{
    records.insert(records.end(), ListBox2->items().begin(), ListBox2->items().end());
}

} // namespace verdalis::comparison
