#pragma once

// What a WMS service answered to a feature-information request: features to show, nothing at
// the press, or a refusal in its own words. Judged in time linear in the answer's length, off
// the window thread: an answer may be as large as a text download may be.

#include <QByteArray>
#include <QString>

namespace remote {

struct FeatureInfoAnswer {
    enum class Kind { Features, Nothing, Refused };
    Kind kind = Kind::Features;
    QString refusal;  // the service's exception text, for a refusal
};

// An exception report is a refusal; an answer that shows no text once its markup, comments and
// blanks are left out (the header and footer of an empty result) holds nothing.
FeatureInfoAnswer JudgeFeatureInfoAnswer(const QByteArray& answer);

// Whether a feature-information answer shows nothing: no text once the markup, comments and
// blanks are left out.
bool FeatureInfoHoldsNothing(const QByteArray& answer);

// Reads and judges the answer kept in a file, as long work; `cancelled` when the user ended it.
struct FeatureInfoReading {
    FeatureInfoAnswer answer;
    bool cancelled = false;
};
FeatureInfoReading ReadFeatureInfoAnswer(const QString& windowsPath);

}  // namespace remote
