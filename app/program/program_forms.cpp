/*
 * Builds every dialog the program uses and hands them back as one DialogForms. Plain dialogs come
 * from a DialogDesign (name, caption, size, and whether to add OK and Cancel) through
 * createDialog. The others are built from their own classes with the services they need.
 * createDialogForms makes a dialog before any dialog that takes it by reference: PasswordDlg
 * before ViewTableDlg, and ExtraBMPInfo before BMPInfoDlg. The pointers from all() stay valid only
 * while the DialogForms still owns its dialogs.
 */
#include "program/program_forms.h"

#include "assessment/control_layout.h"

namespace verdalis::program {

namespace {

// What one plain dialog is built from; okAndCancel adds the two buttons that close it.
struct DialogDesign {
    const char* name;
    const char* caption;
    int width;
    int height;
    bool okAndCancel;
};

std::unique_ptr<ui::Form> createDialog(const DialogDesign& design)
{
    auto form = std::make_unique<ui::Form>(design.name);
    form->setCaption(design.caption);
    form->setGeometry({0, 0, design.width, design.height});
    if (design.okAndCancel) {
        // The buttons sit 12 pixels above the bottom edge. For the 400 by 220 ChooseDriveDlg, OK
        // starts at x 212 and Cancel at x 304. Each is 80 wide, so there are 12 pixels between
        // them and 16 to the right of Cancel.
        const int top = design.height - assessment::layout::buttonHeight - 12;
        auto& ok = assessment::layout::button(*form, "OKBtn", "OK", design.width - 188, top, 80);
        // Each button carries the modal result that its click returns from a modal showing.
        ok.setModalResult(ui::ModalResult::Ok);
        auto& cancel = assessment::layout::button(*form, "CancelBtn", "Cancel", design.width - 96, top, 80);
        cancel.setModalResult(ui::ModalResult::Cancel);
    }
    return form;
}

} // namespace

std::vector<ui::Form*> DialogForms::all() const
{
    // The comments dialog is a member of PrintResultsDlg, so its address is taken directly. That
    // address is valid only once PrintResultsDlg exists.
    return {RecordLocatorDlg.get(),       ChooseDriveDlg.get(),     EnterInfoDlg.get(),
            PrintResultsDlg.get(),        ViewTableDlg.get(),       &PrintResultsDlg->CommentsDlg,
            ProcessListMsg.get(),         BMPInfoDlg.get(),         ExtraBMPInfo.get(),
            CompareRecsDlg.get(),         DownloadUpdateLocation.get(), CheckForUpdatesMsg.get(),
            UserEntryDlg.get(),           PasswordDlg.get()};
}

DialogForms createDialogForms(const assessment::MainFormServices& services, const ProgramDirs& dirs, const TableLookups& lookups)
{
    DialogForms forms;
    forms.RecordLocatorDlg = std::make_unique<records::TRecordLocatorDlg>(services.dialogs);
    // ChooseDriveDlg is the only dialog built here from a design alone.
    forms.ChooseDriveDlg = createDialog({"ChooseDriveDlg", "Choose Update Location", 400, 220, true});
    forms.EnterInfoDlg = std::make_unique<phosphorus::TEnterInfoDlg>(dirs, services.dialogs, services.application,
                                                                     services.batchDialogs);
    forms.PrintResultsDlg =
        std::make_unique<reports::TPrintResultsDlg>(services.dialogs, services.application, services.pdfWriter);
    // The viewer asks for its edit-lock password in the password dialog,
    // so that one exists first.
    forms.PasswordDlg = std::make_unique<reports::TPasswordDlg>();
    // The viewer keeps a reference to PasswordDlg, which is why the password dialog is created on
    // the line before.
    forms.ViewTableDlg = std::make_unique<reports::TViewTableDlg>(services.dialogs, services.application,
                                                                  *forms.PasswordDlg, dirs);
    forms.ProcessListMsg = std::make_unique<records::TProcessListMsg>();
    forms.ExtraBMPInfo = std::make_unique<phosphorus::TExtraBMPInfo>();
    // ExtraBMPInfo is passed by reference, so it has to be created first.
    forms.BMPInfoDlg = std::make_unique<phosphorus::TBMPInfoDlg>(*forms.ExtraBMPInfo, lookups, services.dialogs,
                                                                 services.application, services.batchDialogs);
    forms.CompareRecsDlg = std::make_unique<comparison::TCompareRecsDlg>(services.dialogs);
    forms.DownloadUpdateLocation = std::make_unique<updates::TDownloadUpdateLocation>();
    forms.CheckForUpdatesMsg = std::make_unique<updates::TCheckForUpdatesMsg>();
    forms.UserEntryDlg = std::make_unique<phosphorus::TUserEntryDlg>(services.dialogs);
    return forms;
}

} // namespace verdalis::program
