#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

class OGRLayer;

namespace mapcontrol {
struct LayerData;
}  // namespace mapcontrol

namespace mapreaders {

// Runs an attribute filter over the table held in memory, with OGR's own expression engine
// compiled against the file's layer, so the answer is the one OGR's attribute filter gives
// without reading the file again. `ok` is false for an expression that does not compile or
// fails while evaluated. nullopt when the expression uses a field whose values the table does
// not keep as OGR has them (dates, lists, the FID and other special fields): the caller then
// lets OGR scan the file.
std::optional<std::vector<int>> FilterTableInMemory(const mapcontrol::LayerData& data,
                                                    OGRLayer& layer, const char* expression,
                                                    bool& ok);

// The features of `data`, read from the shapefile `nativePath`, that pass OGR's attribute filter
// `filter` (a WHERE clause without "WHERE"), ascending: in memory where the table allows, else
// by OGR scanning the file. `ok` false, and nothing, when the filter does not parse or fails.
std::vector<int> FilterLayerRecords(const QString& nativePath, const mapcontrol::LayerData& data,
                                    const QByteArray& filter, bool& ok);

}  // namespace mapreaders
