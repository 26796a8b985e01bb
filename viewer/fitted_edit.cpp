#include "viewer/fitted_edit.h"

#include <algorithm>

namespace {

// QLineEdit's own preferred width holds this many "x" besides its frame and margins.
constexpr int kQtDefaultCharacters = 17;
// Room for the text cursor after the last character.
constexpr int kCursorRoom = 2;

}  // namespace

FittedEdit::FittedEdit(const QString& name, QWidget* parent) : QLineEdit(parent) {
    setObjectName(name);
    setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
}

void FittedEdit::SetWidestTexts(const QStringList& samples) {
    samples_ = samples;
    updateGeometry();
}

QSize FittedEdit::sizeHint() const {
    QSize hint = QLineEdit::sizeHint();
    // Measured here, so that the box follows a change of font.
    int textWidth = 0;
    for (const QString& sample : samples_) {
        textWidth = std::max(textWidth, fontMetrics().horizontalAdvance(sample));
    }
    if (textWidth > 0) {
        const int frame =
            hint.width() - kQtDefaultCharacters * fontMetrics().horizontalAdvance(QLatin1Char('x'));
        hint.setWidth(std::max(frame, 0) + textWidth + kCursorRoom);
    }
    return hint;
}

void ShowFromStart(QLineEdit& box, const QString& text) {
    box.setText(text);
    box.setCursorPosition(0);
}
