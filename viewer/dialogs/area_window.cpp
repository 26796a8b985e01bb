/*
 * Shows, in a small window, the area of the last identified polygon as stored in the shared
 * IdentifyState. Closing the window sets the state's AreaAvailable flag to 0.
 */
#include "viewer/dialogs/area_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "platform/numbers.h"
#include "viewer/state/identify.h"
#include "viewer/window_placement.h"

TForm15::TForm15(IdentifyState& identify, QWidget* parent)
    : QWidget(parent, Qt::Window), identify_(identify) {
    setObjectName("Form15");
    setWindowTitle(QStringLiteral("Quintara"));
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Edit1, 1);
    resize(260, 60);
}

TForm15::~TForm15() = default;

void TForm15::ShowArea(double area) {
    Label1->setText(QStringLiteral("AREA"));
    // The area goes into the box through platform::Str with the arguments 10 and 4.
    Edit1->setText(platform::Str(area, 10, 4));
}

void TForm15::FormClose() {
    identify_.AreaAvailable = 0;
}

void TForm15::ShowBesideMap(const QRect& mapArea) {
    ShowArea(identify_.IdentifiedArea);
    // The window is placed only on its first show, so a later show keeps any position the user
    // gave it.
    if (!placed_) {
        viewer::PlaceOnMapCorner(*this, mapArea, viewer::MapCorner::BottomRight);
        placed_ = true;
    }
    show();
}

void TForm15::closeEvent(QCloseEvent* event) {
    // The base handler runs first and the event is not ignored, so the window always closes and
    // the area is then withdrawn.
    QWidget::closeEvent(event);
    FormClose();
}
