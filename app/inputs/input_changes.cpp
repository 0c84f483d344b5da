/*
 * Builds the Main tab's change handlers and binds each combo box's onChange to its handler, and
 * holds the check shared by both crop boxes that a county is chosen first.
 */
#include "inputs/input_changes.h"

#include "inputs/input_texts.h"

namespace verdalis::inputs {

InputChanges::InputChanges(assessment::TForm1& form, ui::Dialogs& dialogs, ui::Application& application,
                           ui::BatchState& batch, const TableLookups& lookups, PhosphorusCropInputs& phosphorusCrops)
    : form_(form), dialogs_(dialogs), application_(application), batch_(batch), lookups_(lookups),
      phosphorusCrops_(phosphorusCrops)
{
    // The handlers capture this, so the object must stay alive while the boxes can fire them;
    // copying is deleted for the same reason.
    wireHandlers();
}

void InputChanges::wireHandlers()
{
    form_.CountyBox.onChange = [this] { CountyBoxChange(); };
    form_.SoilMapUnitBox.onChange = [this] { SoilMapUnitboxChange(); };
    form_.CropBox.onChange = [this] { CropboxChange(); };
    form_.TillageZorvBox.onChange = [this] { TillageZorvBoxChange(); };
    form_.CropBox2.onChange = [this] { CropBox2Change(); };
    form_.TillageCBNew.onChange = [this] { TillageCBNewChange(); };
}

// Returns true whenever the county box has text; otherwise shows the error, clears the crop box's
// selection and returns false.
bool InputChanges::countyChosenFor(ui::ComboBox& cropBox)
{
    // Only the county is tested, although the message names the map unit.
    if (!form_.CountyBox.text().empty()) {
        return true;
    }
    dialogs_.error(texts::noCountyForCrop);
    cropBox.setItemIndex(ui::noItem);
    return false;
}

} // namespace verdalis::inputs
