// The drain spacing and depth with their labels, which the drainage answer
// and the expert entry show and hide together.
#pragma once

#include "assessment/main_form_controls.h"

namespace verdalis::phosphorus {

inline void showDrainageSizes(assessment::MainFormControls& form, bool show)
{
    for (ui::Control* size : std::initializer_list<ui::Control*>{&form.DSpacingLBL, &form.DDepthLBL,
                                                                  &form.DrainageSpacingED, &form.DrainageDepthED}) {
        size->setVisible(show);
    }
}

} // namespace verdalis::phosphorus
