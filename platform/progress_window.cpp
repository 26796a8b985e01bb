#include "platform/progress_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/long_work.h"

namespace platform {

namespace {

// Wide enough for a file name and "749.568 de 16.000.000 registros lidos" on a line each;
// longer texts take more lines.
constexpr int kLabelColumns = 48;
constexpr int kLabelMinimumWidth = 320;

}  // namespace

ProgressWindow::ProgressWindow(const QString& what, LongWorkControl& control, QWidget* parent)
    : QDialog(parent), control_(control), what_(what) {
    setObjectName(QString::fromLatin1(kLongWorkWindowName));
    setWindowTitle(QStringLiteral("Aguarde"));
    // A close box, and no button that would hide the one window that takes input now.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    // The window takes the size its text needs, growing and shrinking with it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    label_ = new QLabel(this);
    label_->setWordWrap(true);
    label_->setFixedWidth(
        std::max(kLabelMinimumWidth, label_->fontMetrics().averageCharWidth() * kLabelColumns));
    bar_ = new QProgressBar(this);
    bar_->setTextVisible(false);
    button_ = new QPushButton(QStringLiteral("Cancelar"), this);
    button_->setObjectName(QString::fromLatin1(kLongWorkCancelName));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(button_);
    layout->addWidget(label_);
    layout->addWidget(bar_);
    layout->addLayout(row);
    connect(button_, &QPushButton::clicked, this, [this] { AskToStop(); });
    Update();
}

void ProgressWindow::Update() {
    const QString text = control_.Text();
    const QString shown = text.isEmpty() ? what_ : what_ + u'\n' + text;
    if (shown != label_->text()) {
        label_->setText(shown);
        FitLabel();
    }
    const qint64 total = control_.Total();
    if (total > 0) {
        bar_->setRange(0, 1000);
        bar_->setValue(static_cast<int>(std::min<qint64>(control_.Done(), total) * 1000 / total));
    } else {
        bar_->setRange(0, 0);
    }
}

void ProgressWindow::reject() {
    AskToStop();
}

void ProgressWindow::AskToStop() {
    control_.Cancel();
    button_->setEnabled(false);
    control_.SetText(QStringLiteral("Cancelando..."));
    Update();
}

// A word-wrapped label in a window's layout keeps the height of its first text; the lines it
// needs now are measured at its fixed width.
void ProgressWindow::FitLabel() {
    label_->setFixedHeight(label_->heightForWidth(label_->width()));
}

}  // namespace platform
