#include "platform/window_title.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace platform {

namespace {

// The title bar's icon, its three buttons and the margins between them.
constexpr int kTitleBarDecorations = 150;

}  // namespace

int WidthForTitle(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarDecorations;
}

void FitWidthToTitle(QWidget& window) {
    const int needed = WidthForTitle(window.windowTitle());
    window.setMinimumWidth(std::max(window.minimumWidth(), needed));
    // Dialogs that size themselves from their layout (message and input boxes) keep no minimum
    // width of their own; a strut in the layout holds them wide.
    QLayout* layout = window.layout();
    if (layout == nullptr) {
        return;
    }
    const QMargins margins = layout->contentsMargins();
    auto strut = std::make_unique<QSpacerItem>(needed - margins.left() - margins.right(), 0,
                                               QSizePolicy::Minimum, QSizePolicy::Fixed);
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        grid->addItem(strut.release(), grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
    } else if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
        box->addItem(strut.release());
    }
}

bool LoadPortugueseQtTexts(QCoreApplication& application) {
    auto texts = std::make_unique<QTranslator>();
    if (!texts->load(QStringLiteral("qt_pt_BR"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    texts->setParent(&application);  // lives as long as the application
    QCoreApplication::installTranslator(texts.release());
    return true;
}

}  // namespace platform
