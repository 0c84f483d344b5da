/*
 * Reads the bundled CSV files into rows keyed by column name, and replays one saved record into
 * the main form. `SampleLoader::load` fills the record's sections in a fixed order: county, map
 * unit, crop, soil, water, BMPs, then sources. The order matters because later steps read what
 * earlier ones stored. The county `LKey` keys the map unit and crop lookups. `P_Threshold`,
 * `SubsoilSample` and `DrainageFlag` drive `soil()` and `water()`. The tillage ID from `crop()`
 * picks the offered hydrologic conditions. Derived values come from `TableLookups`, except the
 * hydrologic conditions, which are scanned from the curve number table directly.
 */
#include "sample_records.h"

#include "tables/csv_reader.h"
#include "tables/table.h"
#include "util/number_text.h"
#include "util/text_case.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace verdalis::testing {

namespace fs = std::filesystem;

namespace {

// The first CSV row is taken as the header. Each later row pairs fields with header names by
// position, so fields past the header are dropped and a short row simply lacks the trailing
// columns.
std::vector<CsvRow> readCsv(const fs::path& path)
{
    // The whole file is read into one string in binary mode, so `CsvReader` sees the line endings
    // exactly as stored.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    const std::string text = content.str();
    CsvReader reader(text, path.string());
    std::vector<std::string> header;
    std::vector<std::string> fields;
    std::vector<CsvRow> rows;
    reader.next(header);
    while (reader.next(fields)) {
        CsvRow row;
        for (size_t i = 0; i < header.size() && i < fields.size(); ++i) {
            row[header[i]] = fields[i];
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

fs::path dataDir()
{
    const char* source = std::getenv("VERDALIS_SOURCE_DIR");
    // Without `VERDALIS_SOURCE_DIR` set, the data folder is looked for under the current working
    // directory.
    return (source != nullptr ? fs::path(source) : fs::current_path()) / "data";
}

// Items are split on commas with no trimming. Empty text gives no items, `"1,,2"` gives three with
// an empty middle one, and a trailing comma adds no empty item because `getline` fails at end of
// stream.
std::vector<std::string> commaItems(const std::string& text)
{
    std::vector<std::string> items;
    std::stringstream stream(text);
    for (std::string item; std::getline(stream, item, ',');) {
        items.push_back(item);
    }
    return items;
}

float savedNumber(const std::string& text)
{
    // An empty field or `"-1"` both become `nutrientNotEntered`; anything else is parsed, so
    // `"12.5"` gives 12.5f.
    return text.empty() || text == "-1" ? assessment::nutrientNotEntered : static_cast<float>(textToNumber(text));
}

// The hydrologic conditions the curve number table offers for the crop and
// tillage, as the tillage change finds them.
std::set<std::string> offeredConditions(const std::string& cropId, const std::string& tillageId)
{
    // The table is scanned row by row, matching both crop and tillage. `HC` is lowercased so it
    // compares with the lowercase names `water()` uses, and the set collapses repeats.
    Table table;
    table.setReadOnly(true);
    table.open(fs::path(bundledTables().dir()) / "CropTables", "Curve_Number.db");
    std::set<std::string> offered;
    for (table.first(); !table.eof(); table.next()) {
        if (table.field("CN_CropID").asText() == cropId && table.field("Tillage_ID").asText() == tillageId) {
            offered.insert(toLowerAscii(table.field("HC").asText()));
        }
    }
    return offered;
}

// Holds references only: the form, the lookups and the saved row must outlive the loader, which
// `loadSample` ensures by using a temporary.
class SampleLoader {
public:
    SampleLoader(assessment::TForm1& form, const TableLookups& lookups, const CsvRow& record)
        : form_(form), lookups_(lookups), saved_(record)
    {
    }

    void load()
    {
        assessment::AssessmentRecord& record = form_.record;
        // Any `ModeType` other than exactly `"Tamb"` selects `ZorvAndTamb`.
        record.calculationType =
            saved("ModeType") == "Tamb" ? assessment::CalculationType::Tamb : assessment::CalculationType::ZorvAndTamb;
        choose(form_, "CroppingYearBox", saved("CalendarYR"));
        setEdit(form_, "ProducerIDBox", saved("PRODUCERID"));
        setEdit(form_, "TractNumBox", saved("TRACTNUM"));
        setEdit(form_, "FieldNumBox", saved("FIELDNUM"));
        county();
        mapUnit();
        crop();
        soil();
        water();
        bmps();
        sources();
    }

private:
    // `at` throws `std::out_of_range` when the row lacks the column, so a saved row missing any
    // column that `load` reads stops the load.
    const std::string& saved(const std::string& column) const { return saved_.at(column); }
    std::string value(std::string_view table, std::string_view column, std::string_view key1, std::string_view value1,
                      std::string_view key2 = {}, std::string_view value2 = {})
    {
        // Single-key lookups leave the second key and value empty by default.
        return lookups_.GetTableValue(table, column, key1, value1, key2, value2);
    }

    void county()
    {
        choose(form_, "CountyBox", saved("County"));
        assessment::CountyValues& county = form_.record.county;
        // The county name yields `LKey`, and the station values are then fetched by `LKey`, not by
        // name.
        county.LKey = value("County_Stations.db", "LKey", "County", saved("County"));
        county.AnnPPT = value("County_Stations.db", "AnnPPT", "LKey", county.LKey);
        county.CN_RO_Slope = value("County_Stations.db", "CN_RO_Slope", "LKey", county.LKey);
        county.CN_RO_ExpFact = value("County_Stations.db", "CN_RO_ExpFact", "LKey", county.LKey);
    }

    void mapUnit()
    {
        const std::string& entry = saved("MappingUnt");
        choose(form_, "SoilMapUnitBox", entry);
        assessment::MapUnitValues& unit = form_.record.mapUnit;
        // Only the part after `": "` in the chosen entry is used as the map unit name. It is
        // matched together with the county's `LKey`, so `county()` must run first.
        unit.MUKey = value("Soil_Mapunits.db", "MUKey", "MUNAME", entry.substr(entry.find(": ") + 2), "LKey",
                           form_.record.county.LKey);
        for (auto [field, column] :
             {std::pair{&assessment::MapUnitValues::MUSYM, "MUSYM"}, {&assessment::MapUnitValues::DrainageFlag, "DrainageFlag"},
              {&assessment::MapUnitValues::Percent_Clay, "Percent_Clay"}, {&assessment::MapUnitValues::P_Threshold, "P_Threshold"},
              {&assessment::MapUnitValues::WV_Factor, "WV_Factor"}, {&assessment::MapUnitValues::FePFactor, "FePFactor"},
              {&assessment::MapUnitValues::TP_Minus_12, "TP_Minus_12"}, {&assessment::MapUnitValues::T30_Over_TP, "T30_Over_TP"},
              {&assessment::MapUnitValues::Surf_SolPEqNo, "Surf_SolPEqNo"},
              {&assessment::MapUnitValues::SubSoil_SolPEqNo, "SubSoil_SolPEqNo"},
              {&assessment::MapUnitValues::SubsoilSample, "SubsoilSample"}, {&assessment::MapUnitValues::ETSoilGrp, "ETSoilGrp"}}) {
            // Each listed column is copied into its member through the pointer-to-member, all
            // keyed by the `MUKey` just found.
            unit.*field = value("Soil_Mapunits.db", column, "MUKey", unit.MUKey);
        }
        // A blank factor defaults to `"1"` because `soil()` divides by it when no surface WVR was
        // saved.
        if (unit.WV_Factor.empty()) {
            unit.WV_Factor = "1";
        }
        // Both curve slopes are keyed by the equation numbers read in the loop above.
        unit.Sur_CurveSlope = value("Surface_SolPEq.db", "Sur_CurveSlope", "SurfaceSolPID", unit.Surf_SolPEqNo);
        unit.Subsur_CurveSlope = value("Subsoil_SolPEq.db", "Subsur_CurveSlope", "SubsoilSolP_ID", unit.SubSoil_SolPEqNo);
    }

    void crop()
    {
        const std::string& cropText = saved("CROP_Tamb");
        choose(form_, "CropBox2", cropText);
        // The crop name is the text before `"**"`, so `"Corn**"` gives `"Corn"`. Without `"**"`,
        // `find` returns `npos` and the whole text is kept.
        const std::string name = cropText.substr(0, cropText.find("**"));
        assessment::TambCropValues& crop = form_.record.tambCrop;
        crop.CN_CropID = value("Crops.db", "CN_CropID", "Harlwig_Crop_Name", name);
        crop.DrnMod_CropID = value("Crops.db", "DrnMod_CropID", "Harlwig_Crop_Name", name);
        crop.TillageFlag = value("Crops.db", "TillageFlag", "Harlwig_Crop_Name", name);
        for (auto [field, column] :
             {std::pair{&assessment::TambCropValues::DMRO_E, "DMRO_E"}, {&assessment::TambCropValues::DMRO_F, "DMRO_F"},
              {&assessment::TambCropValues::DMRO_G, "DMRO_G"}, {&assessment::TambCropValues::DMLch_A, "DMLch_A"},
              {&assessment::TambCropValues::DMLch_B, "DMLch_B"}, {&assessment::TambCropValues::DMLch_C, "DMLch_C"},
              {&assessment::TambCropValues::DMLch_D, "DMLch_D"}}) {
            // The drainage-model coefficients need both the county's `LKey` and the crop's
            // drainage model ID, so this step depends on `county()` having run.
            crop.*field = value("County_Stations.db", column, "LKey", form_.record.county.LKey, "DrnModCropID",
                                crop.DrnMod_CropID);
        }
        auto& tillage = form_.control<ui::ComboBox>("TillageCBNew");
        std::string& tillageId = form_.values.Tillage_ID;
        // Only crops with `TillageFlag` `"1"` show the tillage box and look up a tillage ID. Other
        // crops clear and hide it and use `"0"`, which `water()` then passes to
        // `offeredConditions`.
        if (crop.TillageFlag == "1") {
            choose(form_, "TillageCBNew", saved("Tillage"));
            tillage.show();
            tillageId = value("Tillage.db", "Tillage_ID", "Tillage", saved("Tillage"));
        } else {
            tillage.setItemIndex(ui::noItem);
            tillage.hide();
            tillageId = "0";
        }
        const std::string lowerCrop = toLowerAscii(cropText);
        // Tillage IDs `"0"`, `"2"` or `"3"`, or crop text containing "hay" or "pasture" in any
        // case, give the 0-4 inch label; everything else gives 0-8 inches.
        const bool shallow = tillageId == "0" || tillageId == "2" || tillageId == "3"
                             || lowerCrop.find("hay") != std::string::npos
                             || lowerCrop.find("pasture") != std::string::npos;
        form_.control<ui::Label>("zeroTo8LBL1").setCaption(shallow ? "0\" - 4\"" : "0\" - 8\"");
    }

    void soil()
    {
        setEdit(form_, "SoilLossED", saved("Soil_Loss"));
        choose(form_, "RecSlopeDistCB", saved("RecSlopeDi"));
        form_.record.hydrology.PartPDelFact =
            value("PartPDelivery.db", "PartPDelFact", "RecSlopeDist", saved("RecSlopeDi"));
        setEdit(form_, "SoilTestP1ED", saved("PI_Surface"));
        setEdit(form_, "WVRED1", saved("WVRSurface"));
        // The subsoil is asked for where the surface reaches the threshold
        // and the map unit wants a sample.
        const assessment::MapUnitValues& unit = form_.record.mapUnit;
        // A blank surface WVR falls back on the map unit's factor. For example, PI 50 with factor
        // 1 gives m3p 60, so a threshold of 55 is not above it and the subsoil inputs show,
        // provided `SubsoilSample` is `"Y"`.
        const std::string& factor = saved("WVRSurface").empty() ? unit.WV_Factor : saved("WVRSurface");
        const double m3p = textToNumber(saved("PI_Surface")) * 1.2 / textToNumber(factor);
        const bool subsoil = !unit.P_Threshold.empty() && equalsIgnoringCase(unit.SubsoilSample, "Y")
                             && !(textToNumber(unit.P_Threshold) > m3p);
        setEdit(form_, "SoilTestP2ED", saved("PI_Subsoil"), subsoil);
        setEdit(form_, "WVRED2", saved("WVRSubsoil"), subsoil);
        form_.control<ui::Label>("twentyeightTo32LBL1").setVisible(subsoil);
    }

    void water()
    {
        const bool drained = form_.record.mapUnit.DrainageFlag == "1";
        form_.control<ui::GroupBox>("DrainageGB").setVisible(drained);
        // A saved `"yes"` in any case counts only on drained map units; undrained ones never get a
        // drainage system.
        const bool drainageSystem = drained && equalsIgnoringCase(saved("DrainSystm"), "yes");
        if (drained) {
            form_.control<ui::RadioButton>(drainageSystem ? "RD_Yes" : "RD_No").setChecked(true);
        }
        setEdit(form_, "DrainageSpacingED", saved("DrainSpacg"), drainageSystem);
        setEdit(form_, "DrainageDepthED", saved("DrainDepth"), drainageSystem);
        auto& conditions = form_.control<ui::GroupBox>("HydroGB");
        conditions.setVisible(!drainageSystem);
        // With a drainage system, the hydrologic condition group is hidden and `HC` keeps whatever
        // it already held.
        if (drainageSystem) {
            return;
        }
        const std::set<std::string> offered =
            offeredConditions(form_.record.tambCrop.CN_CropID, form_.values.Tillage_ID);
        // When the table offers exactly one condition it wins over the saved one. If the chosen
        // value is none of good, fair or poor, no button is checked, but `HC` is still set to it.
        const std::string chosen = offered.size() == 1 ? *offered.begin() : toLowerAscii(saved("HydroCond"));
        for (auto [button, condition] : {std::pair{"HCGood", "good"}, {"HCFair", "fair"}, {"HCPoor", "poor"}}) {
            form_.control<ui::RadioButton>(button).setVisible(offered.contains(condition));
            if (chosen == condition) {
                form_.control<ui::RadioButton>(button).setChecked(true);
            }
        }
        form_.record.hydrology.HC = chosen;
    }

    void bmps()
    {
        assessment::BmpValues& bmp = form_.record.bmp;
        // `ids` and `widths` are parallel lists. A width of `"-1"` is stored blank, and
        // `widths.at` throws if there are fewer widths than IDs.
        const std::vector<std::string> ids = commaItems(saved("BMPS"));
        const std::vector<std::string> widths = commaItems(saved("BMPWidths"));
        for (size_t i = 0; i < ids.size(); ++i) {
            const std::string name = value("BMP_List.db", "BMP Description", "BMP_ID", ids[i]);
            const std::string width = widths.at(i) == "-1" ? std::string{} : widths.at(i);
            bmp.BMPList.push_back(name + "=" + ids[i]);
            bmp.BMPTypeList.push_back(name + "=" + value("BMP_List.db", "BMP_Type", "BMP_ID", ids[i]));
            bmp.BMPWidthList.push_back(name + "=" + width);
            // Only BMPs whose `Need Width` is `"1"` add to the total. For example, widths
            // `"35,-1"` on two such BMPs add 35, since the blank width is skipped. The total is
            // added to, not reset.
            if (value("BMP_List.db", "Need Width", "BMP_ID", ids[i]) == "1" && !width.empty()) {
                bmp.TotalBufferWidth += textToInteger(width);
            }
        }
    }

    void sources()
    {
        assessment::NutrientSummary& nutrients = form_.record.nutrients;
        // The five lists are parallel, indexed by position in `NutrientID`. Each `at` throws when
        // a list is shorter than the IDs.
        const std::vector<std::string> ids = commaItems(saved("NutrientID"));
        const std::vector<std::string> amounts = commaItems(saved("NutrientLB"));
        const std::vector<std::string> pounds = commaItems(saved("ManureP2O5"));
        const std::vector<std::string> percents = commaItems(saved("Pct_P2O5"));
        const std::vector<std::string> methods = commaItems(saved("AppMethod"));
        for (size_t i = 0; i < ids.size(); ++i) {
            assessment::NutrientSource source;
            source.name = value("NutrientSources.db", "Description", "Source_ID", ids[i]);
            source.appliedAmount = savedNumber(amounts.at(i));
            source.pctP2O5 = savedNumber(percents.at(i));
            // The grid starts each row with the table's pounds.
            const std::string tableLb = value("NutrientSources.db", "lb_P2O5", "Source_ID", ids[i]);
            // `"-1"` pounds means the table's pounds. An empty field becomes `nutrientNotEntered`
            // through `savedNumber`.
            source.lbP2O5 = pounds.at(i) == "-1" ? static_cast<float>(textToNumber(tableLb)) : savedNumber(pounds.at(i));
            source.appMethodId = methods.at(i);
            source.appFactor = static_cast<float>(textToNumber(value("AppMethod.db", "AppFactor", "AppID", methods[i])));
            // A manure analysis is raised by the share the method leaves.
            if (value("NutrientSources.db", "Type", "Source_ID", ids[i]) == "Manure"
                && source.lbP2O5 != static_cast<float>(textToNumber(tableLb))) {
                // Method ID `"6"` reads the `Surface Applied` share and any other method reads
                // `Injected or Incorporated`. With a share of 0.8, 10 lb becomes (2 - 0.8) × 10 =
                // 12 lb.
                const double kept = textToNumber(value("NutrientSources.db",
                                                       methods[i] == "6" ? "Surface Applied" : "Injected or Incorporated",
                                                       "Source_ID", ids[i]));
                source.lbP2O5 = static_cast<float>((2 - kept) * source.lbP2O5);
            }
            nutrients.sources.push_back(source);
        }
        // `count` is kept equal to the number of sources held, including any already in the list
        // before this load.
        nutrients.count = static_cast<int>(nutrients.sources.size());
    }

    assessment::TForm1& form_;
    const TableLookups& lookups_;
    const CsvRow& saved_;
};

} // namespace

std::vector<CsvRow> bundledSampleRecords()
{
    return readCsv(dataDir() / "tables" / "UserTables" / "UserInputs.dbf.csv");
}

std::vector<CsvRow> bundledSampleClasses()
{
    return readCsv(dataDir() / "samples" / "UserInputs.expected.csv");
}

// The form is changed in place; the loader lives only for this call.
void loadSample(assessment::TForm1& form, const TableLookups& lookups, const CsvRow& record)
{
    SampleLoader(form, lookups, record).load();
}

} // namespace verdalis::testing
