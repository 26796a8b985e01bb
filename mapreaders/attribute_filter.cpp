/*
 * Answers an OGR attribute filter over a layer's rows, using the attribute table already in memory
 * where it can. The expression is compiled against the layer, and each field it reads is paired
 * with its OGR index and table column. One scratch feature is then refilled row by row for OGR to
 * evaluate. When a field cannot be copied into that feature as OGR holds it, FilterLayerRecords
 * sets the filter on the layer, scans the file and maps each returned FID to a feature index. GDAL
 * errors are kept quiet for the call and read back through the last error type.
 */
#include "mapreaders/attribute_filter.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_string.h>
#include <ogr_feature.h>
#include <ogrsf_frmts.h>

#include <QByteArray>
#include <algorithm>
#include <memory>

#include "mapcontrol/layer_data.h"
#include "mapreaders/shapefile_reader.h"

namespace mapreaders {

namespace {

// One field the expression reads: where OGR has it and where the table keeps it.
struct UsedField {
    int ogrIndex = -1;
    int column = -1;
    OGRFieldType type = OFTString;
    std::vector<QByteArray> texts;  // a text field's dictionary in UTF-8, as OGR holds texts
};

// Only these four types are copied back as OGR holds them; any other type sends the filter to the
// file scan.
bool KeptAsOgrHasIt(OGRFieldType type) {
    return type == OFTInteger || type == OFTInteger64 || type == OFTReal || type == OFTString;
}

// The fields of the expression; nullopt when one of them is not a plain field the table keeps.
std::optional<std::vector<UsedField>> UsedFields(OGRFeatureQuery& query, OGRFeatureDefn& defn,
                                                 const mapcontrol::AttributeTable& table) {
    // GetUsedFields hands back a NULL-terminated list for the caller to free; the unique_ptr frees
    // it with CSLDestroy on every return, the early nullopt ones included.
    std::unique_ptr<char*, decltype(&CSLDestroy)> names(query.GetUsedFields(), &CSLDestroy);
    std::vector<UsedField> used;
    // A null list, or an expression that reads no field, leaves `used` empty, so each row is
    // evaluated against a feature with nothing set.
    for (char** name = names.get(); name != nullptr && *name != nullptr; ++name) {
        UsedField field;
        field.ogrIndex = defn.GetFieldIndex(*name);
        if (field.ogrIndex < 0) {
            return std::nullopt;  // FID, geometry or another special field
        }
        field.type = defn.GetFieldDefn(field.ogrIndex)->GetType();
        field.column = table.FieldIndex(QString::fromUtf8(*name));
        if (!KeptAsOgrHasIt(field.type) || field.column < 0) {
            return std::nullopt;
        }
        // The table keeps texts as codes into the column's dictionary, so each entry is converted
        // to UTF-8 once here instead of once per row.
        if (field.type == OFTString) {
            for (const QString& text : table.Column(field.column).dictionary) {
                field.texts.push_back(text.toUtf8());
            }
        }
        used.push_back(std::move(field));
    }
    return used;
}

void CopyValue(const mapcontrol::AttributeTable& table, int row, const UsedField& field,
               OGRFeature& feature) {
    // A NULL must be set explicitly: the feature is reused across rows, and skipping it would
    // leave the previous row's value in place.
    if (table.IsNull(row, field.column)) {
        feature.SetFieldNull(field.ogrIndex);
        return;
    }
    const mapcontrol::AttributeColumn& c = table.Column(field.column);
    const auto r = static_cast<size_t>(row);
    switch (field.type) {
        case OFTInteger:
        case OFTInteger64:
            feature.SetField(field.ogrIndex, static_cast<GIntBig>(c.IntegerAt(r)));
            break;
        case OFTReal:
            feature.SetField(field.ogrIndex, c.reals[r]);
            break;
        default:
            // The row's code indexes the UTF-8 copy of the dictionary built in UsedFields.
            feature.SetField(field.ogrIndex, field.texts[c.codes[r]].constData());
            break;
    }
}

}  // namespace

std::optional<std::vector<int>> FilterTableInMemory(const mapcontrol::LayerData& data,
                                                    OGRLayer& layer, const char* expression,
                                                    bool& ok) {
    ok = false;
    OGRFeatureDefn* defn = layer.GetLayerDefn();
    OGRFeatureQuery query;
    // A compile failure returns an engaged, empty result with ok still false, so the caller
    // reports failure instead of scanning the file.
    if (query.Compile(&layer, expression) != OGRERR_NONE) {
        return std::vector<int>{};
    }
    const std::optional<std::vector<UsedField>> used = UsedFields(query, *defn, data.table);
    if (!used) {
        return std::nullopt;
    }
    // One feature with the layer's definition serves every row; only the fields the expression
    // reads are ever filled.
    OGRFeature feature(defn);
    std::vector<int> matches;
    const int rows = data.FeatureCount();
    for (int row = 0; row < rows; ++row) {
        for (const UsedField& field : *used) {
            CopyValue(data.table, row, field, feature);
        }
        if (query.Evaluate(&feature)) {
            matches.push_back(row);
        }
        // An error raised while evaluating shows up as the CPL last error; the first CE_Failure
        // ends the filter with nothing and ok false.
        if (CPLGetLastErrorType() == CE_Failure) {
            return std::vector<int>{};
        }
    }
    ok = true;
    return matches;
}

std::vector<int> FilterLayerRecords(const QString& nativePath, const mapcontrol::LayerData& data,
                                    const QByteArray& filter, bool& ok) {
    QString error;
    GDALDatasetUniquePtr dataset = OpenShapefile(nativePath, error);
    if (!dataset)
        return {};
    OGRLayer* layer = dataset->GetLayer(0);
    // The text goes to OGR's attribute filter engine, which only evaluates it against the
    // fields.
    CPLErrorReset();
    // The quiet handler keeps errors off standard error for the rest of the function, the file
    // scan included; the reset before it makes a later CE_Failure come from this filter.
    const CPLErrorHandlerPusher quiet(CPLQuietErrorHandler);
    std::optional<std::vector<int>> inMemory =
        FilterTableInMemory(data, *layer, filter.constData(), ok);
    if (inMemory) {
        // An engaged result with ok false (compile or evaluation error) gives no features.
        return ok ? std::move(*inMemory) : std::vector<int>{};
    }
    const char* noGeometry[] = {"OGR_GEOMETRY", nullptr};
    // The scan needs only FIDs, so the geometry is not read.
    layer->SetIgnoredFields(noGeometry);
    // Reset again so an error left by the in-memory attempt does not count against the scan.
    CPLErrorReset();
    const OGRErr result = layer->SetAttributeFilter(filter.constData());
    std::vector<int> features;
    if (result == OGRERR_NONE) {
        for (OGRFeatureUniquePtr feature(layer->GetNextFeature()); feature;
             feature.reset(layer->GetNextFeature())) {
            const int index = data.FeatureOfFid(feature->GetFID());
            // A negative index means the FID matches no feature of `data`, and that record is
            // skipped.
            if (index >= 0)
                features.push_back(index);
        }
        // When SetAttributeFilter fails, ok keeps the false that FilterTableInMemory set.
        ok = CPLGetLastErrorType() != CE_Failure;
    }
    if (!ok)
        return {};
    // Sorting makes the scan's result ascending, like the row order of the in-memory path.
    std::sort(features.begin(), features.end());
    return features;
}

}  // namespace mapreaders
