#pragma once

// The feature identified last: its shapes, the media its first record names, its area and the
// fields from which the record pages of the geoscience database are addressed.

#include <QString>
#include <array>
#include <vector>

#include "mapcontrol/geometry.h"
#include "viewer/state/flag.h"

struct IdentifyState {
    static constexpr int kIdentifyListCells = 101;

    // Record-page fields.
    QString PointKind;
    QString PolygonKind;
    QString PointRecordCode;
    QString FeatureEastOrFlag;  // longitude text of a point; "S" or "N" of a polygon
    int FeatureShapeType = 0;
    QString VarentaRecordKey;
    QString VarentaGroupCode;
    QString VarentaHost;  // host of the record pages, from conf.dat
    Flag DatabaseInfoFound = 0;

    Flag AreaAvailable = 0;     // the area window holds the area of the identified polygon
    double IdentifiedArea = 0;  // what the area window shows when it comes up

    std::vector<mapcontrol::Shape> IdentifiedShapes;  // shape of found record n in cell n - 1

    // Media of the first record found.
    std::array<QString, kIdentifyListCells> IdentifyList1{};  // photo names of a ";" list
    std::array<QString, kIdentifyListCells> IdentifyList2{};  // film names of a ";" list
    int PhotoLast = -1;                                       // last used cell, -1 for none
    int FilmLast = -1;
    QString PhotoField;
    QString FilmField;
    QString DocumentField;
};
