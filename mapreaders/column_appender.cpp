/*
 * Fills a batch's attribute columns row by row. StorageOf picks each column's vector from its OGR
 * type, and the appender pushes one value per column per row. A dictionary per column lets
 * repeated texts share one code. NULL flags appear only on a column's first NULL and are
 * back-filled with zeros for the rows already ended, which is what rows_ counts.
 */
#include "mapreaders/column_appender.h"

namespace mapreaders {

std::vector<ColumnStorage> StorageOf(const std::vector<OGRFieldType>& types) {
    std::vector<ColumnStorage> storage;
    for (const OGRFieldType type : types) {
        // Every type but the three numeric ones, dates included, is held as text.
        storage.push_back(type == OFTInteger     ? ColumnStorage::Integer32
                          : type == OFTInteger64 ? ColumnStorage::Integer64
                          : type == OFTReal      ? ColumnStorage::Real
                                                 : ColumnStorage::Text);
    }
    return storage;
}

ColumnAppender::ColumnAppender(RecordBatch& batch, std::vector<ColumnStorage> storage)
    : batch_(batch), storage_(std::move(storage)), dictionaries_(storage_.size()) {}

void ColumnAppender::Reserve(size_t rows) {
    // Only the vector each column's storage uses is reserved; the column's other vectors stay
    // empty.
    for (size_t i = 0; i < storage_.size(); ++i) {
        mapcontrol::AttributeColumn& c = batch_.columns[i];
        switch (storage_[i]) {
            case ColumnStorage::Integer32:
                c.integers32.reserve(rows);
                break;
            case ColumnStorage::Integer64:
                c.integers.reserve(rows);
                break;
            case ColumnStorage::Real:
                c.reals.reserve(rows);
                break;
            case ColumnStorage::Text:
                c.codes.reserve(rows);
                break;
        }
    }
}

void ColumnAppender::Null(size_t column) {
    mapcontrol::AttributeColumn& c = batch_.columns[column];
    if (c.isNull.empty())
        c.isNull.assign(rows_, 0);
    c.isNull.push_back(1);
    // A placeholder value keeps one data entry per row, so row indices stay aligned with isNull.
    switch (storage_[column]) {
        case ColumnStorage::Integer32:
            c.integers32.push_back(0);
            break;
        case ColumnStorage::Integer64:
            c.integers.push_back(0);
            break;
        case ColumnStorage::Real:
            c.reals.push_back(0.0);
            break;
        case ColumnStorage::Text:
            c.codes.push_back(0);
            break;
    }
}

void ColumnAppender::Text(size_t column, std::string_view bytes) {
    while (!bytes.empty() && bytes.back() == ' ') bytes.remove_suffix(1);
    Dictionary& dictionary = dictionaries_[column];
    uint32_t code = 0;
    // The transparent hash and equal_to<> let the string_view be looked up without building a
    // std::string.
    if (const auto it = dictionary.find(bytes); it != dictionary.end()) {
        code = it->second;
    } else {
        std::vector<std::string>& texts = batch_.texts[column];
        // A new text's code is its position in the batch's text list, so codes run 0, 1, 2 in
        // order of first appearance.
        code = static_cast<uint32_t>(texts.size());
        texts.emplace_back(bytes);
        dictionary.emplace(std::string(bytes), code);
    }
    batch_.columns[column].codes.push_back(code);
    NotNull(column);
}

}  // namespace mapreaders
