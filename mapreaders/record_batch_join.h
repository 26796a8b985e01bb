#pragma once

#include <string>
#include <vector>

#include <QString>

#include "mapcontrol/layer_data.h"
#include "mapreaders/shapefile_batch.h"

namespace mapreaders {

// Turns the DBF's bytes into text: once per distinct value, not once per feature.
class TextDecoder {
  public:
    // An encoding GDAL cannot convert from is taken as UTF-8, as GDAL itself does.
    explicit TextDecoder(std::string encoding);
    QString Decode(std::string_view bytes) const;

  private:
    std::string encoding_;
    bool utf8_ = true;
};

// Joins the batches, in record order, into the layer's geometry, columns and FIDs. Each batch's
// arrays are given back as soon as they are copied, so the join holds little more than the
// layer. The shape type, the extent and the checks of order and failures are the caller's.
void JoinBatches(std::vector<RecordBatch>& batches, const TextDecoder& text,
                 mapcontrol::LayerData& data);

}  // namespace mapreaders
