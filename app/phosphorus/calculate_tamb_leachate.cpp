// Leachate P from the subsoil test and the water draining through the soil,
// and the share of the year's precipitation that runs off.
#include "phosphorus/calculate_tamb.h"

#include "phosphorus/tamb_arithmetic.h"
#include "phosphorus/tamb_texts.h"
#include "util/number_format.h"
#include "util/number_text.h"
#include "util/text_case.h"

#include <algorithm>

namespace verdalis::phosphorus {

namespace {

// A subsoil Mehlich-3 P above this rates the field HIGH whatever its total.
inline constexpr double subsoilOverrideM3P = 50;

} // namespace

// Needs chooseRunoffMethod to have run first: run.drainageModel picks the volume method, and
// run.runoffVolume and run.drainageIndex feed it. The concentration from the subsoil test times
// the yearly volume times a drainage factor, divided by waterPoundsDivisor, gives run.leachP,
// whose component index goes to the record and the form.
void TambCalculation::leachateP(Run& run)
{
    if (shownAndEmpty(form_.SoilTestP2ED)) {
        failShown(texts::noSubsoilTest);
    }
    const bool subsoilUsed = shownAndFilled(form_.SoilTestP2ED);
    // Without a shown and filled subsoil edit the index stays 0, and leachateConcentration returns
    // 0 in that case anyway, so leach P comes out 0.
    const double subsoilIndex = subsoilUsed ? textToNumber(form_.SoilTestP2ED.text()) : 0;
    const assessment::MapUnitValues& unit = record().mapUnit;
    detail("Subsoil_Sample_Required = " + unit.SubsoilSample);
    detail("P_Threshold = " + unit.P_Threshold);
    detail("PI_Surface = " + formatNumber("0.###", textToNumber(form_.SoilTestP1ED.text())));
    if (subsoilUsed) {
        detail("PI_Subsoil = " + formatNumber("0.###", subsoilIndex));
    }
    detail(" ");
    const double concentration = leachateConcentration(run, subsoilIndex);
    detail("LeachateConc = " + formatNumber("0.###", concentration));

    // The looked-up ET is stored in the record before use, so the report lines and later reads see
    // the same text, including the default text used when the lookup fails.
    record().hydrology.ET = evapotranspiration();
    double volume = 0;
    double drainageFactor = 1;
    if (!run.drainageModel) {
        // Clamped at zero: with AnnPPT 40, ET 25 and a runoff volume of 18 the difference is -3,
        // so the volume and leach P are 0 rather than negative.
        volume = std::max(0.0, textToNumber(record().county.AnnPPT) - textToNumber(record().hydrology.ET)
                                   - run.runoffVolume);
        detail("Using CN Method to Calculate Leachate Volume...");
        detail("ET = " + record().hydrology.ET);
        detail("Runoff Volume = " + formatNumber("0.####", run.runoffVolume));
        detail("AnnPPT = " + record().county.AnnPPT);
        detail("LeachateVolume = AnnPPT - ET - RunoffVolume");
    } else {
        drainageFactor = textToNumber(unit.T30_Over_TP);
        if (record().expert.LeachateVolumeUser != assessment::notEntered) {
            volume = record().expert.LeachateVolumeUser;
            detail("Leachage Volume = User Supplied Value");
        } else {
            const assessment::TambCropValues& crop = record().tambCrop;
            const double c = textToNumber(crop.DMLch_C);
            // Where realPower gives no value for either power, the run throws ConversionError
            // instead of carrying a bad number into leach P.
            const std::optional<double> numeratorPower = realPower(run.drainageIndex, c);
            const std::optional<double> denominatorPower = realPower(textToNumber(crop.DMLch_D) + run.drainageIndex, c);
            if (!numeratorPower || !denominatorPower) {
                throw ConversionError(std::string(texts::invalidFloatingPointOperation));
            }
            // For example A 10, B 2, C 1, D 3 and a drainage index of 2 give (10 + 2 × 2) / (3 +
            // 2) = 2.8.
            volume = (textToNumber(crop.DMLch_A) + textToNumber(crop.DMLch_B) * *numeratorPower) / *denominatorPower;
            detail("Using DM Method to Calculate Leachate Volume...");
            detail("Drainage Index = " + formatGeneral(run.drainageIndex));
            detail("DMLch_A = " + crop.DMLch_A);
            detail("DMLch_B = " + crop.DMLch_B);
            detail("DMLch_C = " + crop.DMLch_C);
            detail("DMLch_D = " + crop.DMLch_D);
            detail("T30_over_TP = " + unit.T30_Over_TP);
            detail("(DMLch_A + (DMLch_B * (DrainageIndex^DMLch_C))) / (DMLch_D + DrainageIndex)^DMLch_C");
        }
    }
    detail("Leachate Volume = " + formatNumber("0.#####", volume));

    run.leachP = concentration * volume * drainageFactor / waterPoundsDivisor;
    detail(" ");
    detail("LeachateConc = " + formatNumber("0.#####", concentration));
    detail("DrainageFactor = " + formatNumber("0.#####", drainageFactor));
    detail("Leach P = (LeachateConc * LeachateVolume * DrainageFactor) / 4.415");
    detail("Leach P = " + formatNumber("0.#####", run.leachP));
    const float index = componentIndex(run.leachP);
    record().phosphorus.LeachateIndex = index;
    showComponent(form_.LeachatePAssessLBL, texts::leachateCaption, index);
}

// Returns 0 when the map unit marks no subsoil sample (N in any case) or the subsoil edit is not
// shown and filled. Only past that check is run.subsoilOverride set; otherwise it keeps its
// earlier value.
double TambCalculation::leachateConcentration(Run& run, double subsoilIndex)
{
    const assessment::MapUnitValues& unit = record().mapUnit;
    if (equalsIgnoringCase(unit.SubsoilSample, "N") || !shownAndFilled(form_.SoilTestP2ED)) {
        return 0;
    }
    const std::string factor = weightVolumeFactor(form_.WVRED2);
    const double subsoilM3P = subsoilIndex * mehlichPerIndex / textToNumber(factor);
    // Strictly above 50: a subsoil M3P of exactly 50 sets the override false.
    run.subsoilOverride = subsoilM3P > subsoilOverrideM3P;
    detail("PI_Subsoil = " + formatGeneral(subsoilIndex));
    detail((form_.WVRED2.text().empty() ? "WV_Factor (DATABASE) = " : "WV_Factor (USER) = ") + factor);
    detail("SubsoilM3P = (PI_SubSoil * 1.2) / WV_Factor");
    detail("subsoil M3P = " + formatNumber("0.###", subsoilM3P));
    return textToNumber(unit.Subsur_CurveSlope) * subsoilM3P;
}

// A lookup error or an empty cell is reported and replaced by the default ET text, so the run goes
// on rather than stopping.
std::string TambCalculation::evapotranspiration()
{
    const std::string et = tableValue("County_Stations.db", "ET", "LKey", record().county.LKey, "DrnModCropID",
                                      record().tambCrop.DrnMod_CropID, "ETSoilGrp", record().mapUnit.ETSoilGrp);
    if (et == kLookupError || et.empty()) {
        services_.dialogs.error(texts::invalidET);
        return std::string(texts::defaultET);
    }
    return et;
}

void TambCalculation::runoffFraction(Run& run)
{
    const assessment::ExpertValues& expert = record().expert;
    const bool drained = form_.RD_Yes.checked();
    // User precipitation and a user runoff fraction count only when the field is marked drained.
    // Either way, leachateP reads the county AnnPPT, not this value.
    const bool userPrecipitation = drained && expert.AnnPPTUser != assessment::notEntered;
    const double precipitation = userPrecipitation ? expert.AnnPPTUser : textToNumber(record().county.AnnPPT);
    const bool userFraction = drained && expert.RunoffFractionUser != assessment::notEntered;
    // For example a runoff volume of 6 over an AnnPPT of 40 gives a fraction of 0.15, which
    // sourceContribution uses for every source.
    run.runoffFraction = userFraction ? expert.RunoffFractionUser : run.runoffVolume / precipitation;
    detail(userPrecipitation ? "AnnPPT = User Supplied Value" : "AnnPPT = Value from Table");
    detail("AnnPPT = " + formatNumber("0.#####", precipitation));
    detail(userFraction ? "Runoff_Fraction = User Supplied Value" : "Runoff_Fraction = Runnoff Volume / AnnPPT");
    detail("Runoff_Fraction = " + formatNumber("0.#####", run.runoffFraction));
    detail(" ");
    detail("Number of Fertilizers Selected = " + std::to_string(record().nutrients.sources.size()));
}

} // namespace verdalis::phosphorus
