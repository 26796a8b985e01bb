/*
 * Classifies a WMS feature-information answer. An exception text wins, an answer with no visible
 * text counts as Nothing, and anything else stays Features. ReadFeatureInfoAnswer reads the file
 * and judges it inside RunLongWork, where the user can cancel.
 */
#include "viewer/remote/feature_info_answer.h"

#include <QFile>

#include "platform/long_work.h"
#include "platform/paths.h"
#include "viewer/remote/markup_text.h"
#include "viewer/remote/remote_reply.h"

namespace remote {

FeatureInfoAnswer JudgeFeatureInfoAnswer(const QByteArray& answer) {
    FeatureInfoAnswer judged;
    // This is checked first, so an exception report is a refusal even when it shows no other text.
    judged.refusal = ServiceExceptionText(answer);
    if (!judged.refusal.isEmpty()) {
        judged.kind = FeatureInfoAnswer::Kind::Refused;
    } else if (FeatureInfoHoldsNothing(answer)) {
        judged.kind = FeatureInfoAnswer::Kind::Nothing;
    }
    return judged;
}

bool FeatureInfoHoldsNothing(const QByteArray& answer) {
    // A byte-order mark is no text of the answer.
    const QByteArray bom = "\xEF\xBB\xBF";
    // Only a leading mark is cut off; an answer without one is judged whole.
    return OnlyBlanks(VisibleText(answer.startsWith(bom) ? answer.sliced(bom.size()) : answer));
}

FeatureInfoReading ReadFeatureInfoAnswer(const QString& windowsPath) {
    FeatureInfoReading reading;
    const QString native = platform::ToNativePath(windowsPath);
    const platform::LongWorkEnd end = platform::RunLongWork(
        QStringLiteral("Lendo a resposta da identificação"), [&](platform::LongWorkControl&) {
            QFile file(native);
            // A file that does not open is judged as an empty answer.
            reading.answer = JudgeFeatureInfoAnswer(file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                                   : QByteArray());
        });
    // This comes only from how the long work ended, not from what was stored in answer.
    reading.cancelled = end == platform::LongWorkEnd::Cancelled;
    return reading;
}

}  // namespace remote
