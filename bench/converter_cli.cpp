// Converts one point table from the command line, as the converter's window does, so the
// comparison script can time it against other tools:
//   converter_cli TABLE CELL_FILE COLUMNS
// The description file goes beside the cell file, with the column count as its only filled line.
#include <QString>
#include <QStringList>
#include <cstdio>

#include "column_count.h"
#include "grid_conversion.h"
#include "grid_files.h"

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s TABLE CELL_FILE COLUMNS\n", argv[0]);
        return 2;
    }
    const QString columnsText = QString::fromLocal8Bit(argv[3]);
    const auto columns = converter::ParseColumnCount(columnsText);
    if (!columns) {
        std::fprintf(stderr, "columns must be a whole number above 0\n");
        return 2;
    }
    try {
        converter::ConvertGridFiles(QString::fromLocal8Bit(argv[1]),
                                    QString::fromLocal8Bit(argv[2]), *columns,
                                    {QString(), columnsText, QString(), QString(), QString()});
    } catch (const converter::GridConversionError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
