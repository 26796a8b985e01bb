#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <ogr_core.h>

#include "mapreaders/shapefile_batch.h"

namespace mapreaders {

// How a column of a batch holds its values.
enum class ColumnStorage { Integer32, Integer64, Real, Text };

// How a field of each of these OGR types is held.
std::vector<ColumnStorage> StorageOf(const std::vector<OGRFieldType>& types);

// Appends rows to a batch's columns, one value per column and row: numbers as they are, texts
// (and dates as text) as codes into the batch's list of distinct values, kept as the file's bytes.
class ColumnAppender {
  public:
    ColumnAppender(RecordBatch& batch, std::vector<ColumnStorage> storage);

    void Reserve(size_t rows);
    // Each puts the value of `column` in the current row; EndRow moves to the next.
    void Null(size_t column);
    void Integer32(size_t column, int32_t value) {
        batch_.columns[column].integers32.push_back(value);
        NotNull(column);
    }
    void Integer64(size_t column, int64_t value) {
        batch_.columns[column].integers.push_back(value);
        NotNull(column);
    }
    void Real(size_t column, double value) {
        batch_.columns[column].reals.push_back(value);
        NotNull(column);
    }
    // Trailing blanks are not part of the text.
    void Text(size_t column, std::string_view bytes);
    void EndRow() { ++rows_; }

  private:
    struct BytesHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Dictionary = std::unordered_map<std::string, uint32_t, BytesHash, std::equal_to<>>;

    // Columns without NULLs keep no flags: the first NULL brings them in for the rows so far.
    void NotNull(size_t column) {
        if (!batch_.columns[column].isNull.empty())
            batch_.columns[column].isNull.push_back(0);
    }

    RecordBatch& batch_;
    std::vector<ColumnStorage> storage_;
    std::vector<Dictionary> dictionaries_;
    size_t rows_ = 0;
};

}  // namespace mapreaders
