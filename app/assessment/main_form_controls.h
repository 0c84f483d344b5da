// The main window's controls as typed members, under the names of the
// window definition. Each is bound once, right after the layout has built
// the window, so that a name the layout lacks stops the window's
// construction instead of failing on the day a handler first runs.
#pragma once

#include "ui/controls.h"

#include <array>

namespace verdalis::assessment {

struct MainFormControls {
    explicit MainFormControls(ui::Form& window);

    // The surface soil test's label, box and weight-to-volume entry, shown
    // for the phosphorus method once a map unit is chosen.
    std::array<ui::Control*, 6> surfaceSoilTestControls();
    // The subsoil test's labels and boxes, shown when the map unit asks for
    // a subsoil sample.
    std::array<ui::Control*, 4> subsoilTestControls();
    std::array<ui::RadioButton*, 3> hydrologicConditionButtons();

    // The toolbar.
    ui::Panel& Panel1;
    ui::Button& ExitBtn;
    ui::Button& SearchBtn;
    ui::Panel& DBNavigator1;
    ui::Button& NavFirstBtn;
    ui::Button& NavPriorBtn;
    ui::Button& NavNextBtn;
    ui::Button& NavLastBtn;
    ui::Button& NavDeleteBtn;
    ui::Button& CreateTableBtn;
    ui::Button& DownloadBtn;
    ui::PopupMenu& DownloadPopup;
    ui::MenuItem& ForceAutomaticDownload1;
    ui::MenuItem& AutoCheck1;

    // The start panel.
    ui::Panel& StartPnl;
    ui::Label& StartLBL;
    ui::Button& ZorvBtn;
    ui::Button& TambBtn;
    ui::Button& NPBtn;

    // The pages.
    ui::PageControl& PageControl1;
    ui::TabSheet& TS_Main;
    ui::TabSheet& TS_RecordView;
    ui::Panel& GridViewPnl;
    ui::Button& RestoreBackupBtn;
    ui::Button& CopySelectedRecordsBtn;
    ui::Button& CutSelectedRecordsBtn;
    ui::Button& PasteSelectedRecordsBtn;
    ui::Button& DeleteSelectedRecordsBtn;
    ui::Grid& DBGrid1;
    ui::Label& LoadingLBL;
    ui::TabSheet& TS_ViewTables;
    ui::TabSheet& TS_Subwatersheds;
    ui::TabSheet& TS_AboutZorvTamb;
    ui::TabSheet& TS_VersionChanges;
    ui::TabSheet& TS_Credits;

    // The document tabs: header, Print button, "Printing..." label and viewer.
    ui::Panel& SubwatershedsHeaderPnl;
    ui::Button& SubwatershedsPrintBtn;
    ui::Label& PrintLBL3;
    ui::RichText& SubwatershedsRE;
    ui::Panel& ManualHeaderPnl;
    ui::Button& ManualPrintBtn;
    ui::Label& PrintLBL;
    ui::RichText& ManualRE;
    ui::Panel& VersionChangesHeaderPnl;
    ui::Button& VersionChangesPrintBtn;
    ui::Label& PrintLBL5;
    ui::RichText& VersionChangesRE;
    ui::Panel& CreditsHeaderPnl;
    ui::Button& CreditsPrintBtn;
    ui::Label& PrintLBL2;
    ui::RichText& CreditsRE;

    // The calculation log.
    ui::RichText& CalcRichEdit;

    // The record panel of the Main tab.
    ui::Panel& RecordViewPnl;
    ui::Label& CalcTypeLBL;
    ui::RadioButton& InZorvrb;
    ui::RadioButton& InTambrb;
    ui::RadioButton& InZorvTambrb;
    ui::Button& ViewResultsBtn;
    ui::PopupMenu& ViewResultsPopUp;
    ui::MenuItem& ViewDetailedCalculations1;
    ui::Button& SaveBtn;
    ui::Button& NewRecordBtn;
    ui::Button& GetRecordBtn;
    ui::Button& ResetBtn;

    // Identification, location, soil, drainage and hydrology.
    ui::GroupBox& GroupBox1;
    ui::Label& CroppingYearLBL;
    ui::ComboBox& CroppingYearBox;
    ui::Label& TractNumLBL;
    ui::Edit& TractNumBox;
    ui::Label& ProducerIDLBL;
    ui::Edit& ProducerIDBox;
    ui::Label& FieldNumLBL;
    ui::Edit& FieldNumBox;
    ui::GroupBox& GroupBox4;
    ui::Label& CountyLBL;
    ui::ComboBox& CountyBox;
    ui::Label& SoilMapUnitLBL;
    ui::ComboBox& SoilMapUnitBox;
    ui::GroupBox& SoilGB;
    ui::Label& SoilLossLBL;
    ui::Edit& SoilLossED;
    ui::Label& RecSlopeDistLBL;
    ui::ComboBox& RecSlopeDistCB;
    ui::Label& SoilTestP1lbl;
    ui::Label& zeroTo8LBL1;
    ui::Edit& SoilTestP1ED;
    ui::Label& twentyeightTo32LBL1;
    ui::Edit& SoilTestP2ED;
    ui::Label& WeightVolumeRatioLBL;
    ui::Label& ZeroTo8LBL2;
    ui::Edit& WVRED1;
    ui::Label& TwentyEightTo32LBL2;
    ui::Edit& WVRED2;
    ui::GroupBox& DrainageGB;
    ui::Label& Label1;
    ui::Label& HelpLBL;
    ui::RadioButton& RD_Yes;
    ui::RadioButton& RD_No;
    ui::Label& DSpacingLBL;
    ui::Edit& DrainageSpacingED;
    ui::Label& DDepthLBL;
    ui::Edit& DrainageDepthED;
    ui::GroupBox& HydroGB;
    ui::RadioButton& HCGood;
    ui::RadioButton& HCFair;
    ui::RadioButton& HCPoor;

    // Cropping systems.
    ui::GroupBox& CropInfoGB;
    ui::Label& Croplbl;
    ui::ComboBox& CropBox;
    ui::Label& Crop2LBL;
    ui::ComboBox& CropBox2;
    ui::Label& TillageZorvlbl;
    ui::ComboBox& TillageZorvBox;
    ui::Label& TillageLBL;
    ui::ComboBox& TillageCBNew;
    ui::Label& Acreslbl;
    ui::Edit& AcresBox;
    ui::Label& FieldSlopeLBL;
    ui::Edit& SlopeED;
    ui::Label& CoverCroplbl;
    ui::ComboBox& CoverCropBox;
    ui::Button& BMPbtn;
    ui::Label& TotalBMPlbl;

    // Nutrient applications.
    ui::GroupBox& ApplicationGB;
    ui::Label& RYElbl;
    ui::Edit& RYEBox;
    ui::Label& NAppRatelbl;
    ui::Edit& NAppRateBox;
    ui::Button& NAppRateBtn;
    ui::Label& TotalNutrientsLBL;
    ui::PopupMenu& NAppRatePopUp;
    ui::MenuItem& IKnowMyNApplicationRate1;
    ui::MenuItem& CalculateMyNAppRateFromMyFertilizer1;

    // CALCULATE, COMPARE and the results.
    ui::Button& CalculateBtn;
    ui::Button& CompareRecsBtn;
    ui::Label& ZorvHeaderlbl;
    ui::Label& TotNLostLbl;
    ui::Label& TotNLostAnsLbl;
    ui::Label& ZorvExtraMsg2;
    ui::BarChart& NitrogenChart;
    ui::BarChart& PhosphorusChart;
    ui::BarChart& ComparisonChart;
    ui::Label& TambHeaderlbl;
    ui::Label& PartPAssessLBL;
    ui::Label& RunoffPAssessLBL;
    ui::Label& LeachatePAssessLBL;
    ui::Label& SourcePAssessLBL;
    ui::Label& LineLBL;
    ui::Label& OverallPAssessLBL;
    ui::Label& TambExtraMsg1;

    // The What-if tab: a sweep of one input and the practice advisor.
    ui::TabSheet& TS_WhatIf;
    ui::ComboBox& WhatIfInputCB;
    ui::Edit& WhatIfFromED;
    ui::Edit& WhatIfToED;
    ui::Edit& WhatIfStepED;
    ui::Button& WhatIfSweepBtn;
    ui::Label& WhatIfProgressLBL;
    ui::LineChart& WhatIfNitrogenChart;
    ui::LineChart& WhatIfPhosphorusChart;
    ui::Grid& WhatIfPointsGrid;
    ui::Button& WhatIfAdviseBtn;
    ui::Button& WhatIfApplyBtn;
    ui::ListBox& WhatIfAdviceLB;
};

} // namespace verdalis::assessment
