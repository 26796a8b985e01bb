/*
 * A small dialog with a five-item radio group of overlay modes and a button that closes it. The
 * window only stores the checked item; Mode turns it into a raster mode each time a caller asks.
 */
#include "viewer/remote/overlay_mode_window.h"

#include <QVBoxLayout>

#include "viewer/radio_group.h"
#include "viewer/speed_button.h"

TForm25::TForm25(QWidget* parent) : QDialog(parent) {
    setObjectName("Form25");
    setWindowTitle("Quintara");
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    auto* column = new QVBoxLayout(this);
    RadioGroup1 = new RadioGroup("RadioGroup1",
                                 "Configura o modo que realiza a sobreposição de layers wms", this);
    RadioGroup1->SetItems({"Soma imagens com sobreposição RGB", "Soma cores sem recortar",
                           "Soma imagens recortando - externo branco", "Soma usando tecnica A",
                           "Soma invertendo"});
    // The first item is checked at start, so Mode has a choice before the user touches the group.
    RadioGroup1->SetItemIndex(0);
    SpeedButton1 = new SpeedButton("SpeedButton1", this);
    SpeedButton1->setText("Volta");
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    column->addWidget(RadioGroup1);
    column->addWidget(SpeedButton1, 0, Qt::AlignHCenter);
    connect(SpeedButton1, &QAbstractButton::clicked, this, [this] { SpeedButton1Click(); });
}

TForm25::~TForm25() = default;

void TForm25::SpeedButton1Click() {
    close();
}

// The item index goes unchanged to RasterModeOfItem, so the order of the items set in the
// constructor must match that mapping.
remote::RasterMode TForm25::Mode() const {
    return remote::RasterModeOfItem(RadioGroup1->ItemIndex());
}
