#pragma once

// The field-team list of the tracking window and the position files the map server keeps for
// each team: pure text and arithmetic, no window.

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "mapcontrol/geometry.h"

namespace remote {

// One line of the list: "KV", "KV,azul" or "KV,RGB,10,20,30". A line without a colour takes
// the colour text of the line before it.
struct FieldTeam {
    QString prefix;
    QString colourText;  // as written after the first ","; "" for none
};

struct FieldTeamList {
    std::vector<FieldTeam> teams;
    // Lines whose prefix could not name a file or an address; skipped.
    QStringList refusedPrefixes;
};

// Empty lines are skipped. A prefix is used only when it is made of letters, digits, "_" and
// "-": it becomes a file name and part of an address.
FieldTeamList ParseFieldTeamList(const QStringList& lines);
bool IsUsablePrefix(const QString& prefix);

// The colour of a colour text: a name of the table ("azul", "vermelho", "preto", "verde",
// "amarelo", "cinza", exact lower case, blanks around ignored), or "RGB"/"rgb" with three
// components; none for anything else.
std::optional<QColor> ColourOfText(const QString& colourText);

// The line "Cadastra" adds: prefix ",RGB," red "," green "," blue. Pure red is kept as 255, 2, 2
// (the legend reads pure red as transparent).
QString FieldTeamLine(const QString& prefix, const QColor& picked);

// One position line: code, latitude, longitude (the rest of the line).
struct TeamPosition {
    double latitude = 0;
    double longitude = 0;
    bool allFields = false;  // the line had the code, latitude and longitude
};
TeamPosition ParsePosition(const QString& line);

// Pixel of the picture box (y downwards) for a position under the map's extent.
QPoint PositionPixel(const mapcontrol::Rectangle& extent, QSize box, double latitude,
                     double longitude);

// Where a team's positions are asked for, and the file they are kept in (program folder).
QString PositionRequest(const QString& mapServerHost, const QString& prefix);
QString PositionFileName(const QString& prefix);

// The two test files the hidden button writes: name and lines.
struct TestPositionFile {
    QString name;
    QStringList lines;
};
std::vector<TestPositionFile> TestPositionFiles();

}  // namespace remote
