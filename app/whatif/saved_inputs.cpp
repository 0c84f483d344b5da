/*
 * Copies the record, the four input texts a what-if run writes and the whole batch state on
 * construction, and writes all of them back in the destructor.
 */
#include "whatif/saved_inputs.h"

namespace verdalis::whatif {

SavedInputs::SavedInputs(assessment::TForm1& form, ui::BatchState& batch)
    : form_(form), batch_(batch), record_(form.record), nRate_(form.NAppRateBox.text()),
      soilTestP_(form.SoilTestP1ED.text()), slope_(form.SlopeED.text()), soilLoss_(form.SoilLossED.text()),
      batchBefore_(batch)
{
}

SavedInputs::~SavedInputs()
{
    form_.record = record_;
    form_.NAppRateBox.setText(nRate_);
    form_.SoilTestP1ED.setText(soilTestP_);
    form_.SlopeED.setText(slope_);
    form_.SoilLossED.setText(soilLoss_);
    batch_ = batchBefore_;
}

} // namespace verdalis::whatif
