// The selection dialog of the comparison: the candidates on the left, the
// chosen items on the right, the first chosen being the before side and
// the second the after side.
#pragma once

#include "ui/controls.h"

#include <string>
#include <vector>

namespace verdalis::ui {
class Dialogs;
}

namespace verdalis::comparison {

class TCompareRecsDlg : public ui::Form {
public:
    // The dialogs are not owned and must outlive the form.
    explicit TCompareRecsDlg(ui::Dialogs& dialogs);

    // Empties both lists.
    void clearLists();
    // Moves the selected candidates, in list order, to the chosen items;
    // refused once two or more are chosen.
    void AddBtnClick();
    // Moves the selected chosen items back to the (sorted) candidates.
    void RemoveBtnClick();
    int GetNumSelectedRecs() const;
    void GetSelectedRecords(std::vector<std::string>& records) const;

    ui::Label* BeforeNoteLBL;
    ui::Label* AfterNoteLBL;
    ui::ListBox* ListBox1;
    ui::ListBox* ListBox2;
    ui::Button* AddBtn;
    ui::Button* RemoveBtn;

private:
    ui::Dialogs& dialogs_;
};

} // namespace verdalis::comparison
