// The map picture handed to the outside world: printing, the clipboard, picture files and the
// metafile window; and the coordinate window, its openers and what it asks of this window.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>

#include "mapcontrol/map.h"
#include "mapcontrol/picture_files.h"
#include "platform/dialogs.h"
#include "platform/file_writer.h"
#include "platform/paths.h"
#include "viewer/dialogs/coordinate_zoom_window.h"
#include "viewer/dialogs/metafile_window.h"
#include "viewer/main_menu.h"
#include "viewer/picture_box.h"
#include "viewer/remote/remote_sources.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/speed_button.h"
#include "viewer/tool_group.h"

namespace {

const QString kPictureNotWrittenMessage = QStringLiteral("Não foi possível gravar o arquivo ");
const QString kNotPrintedMessage = QStringLiteral("Erro na impressao");

}  // namespace

void TForm1::ConnectExportCommands() {
    connect(SpeedButton8, &QAbstractButton::clicked, this, [this] { SpeedButton8Click(); });
    connect(SpeedButton20, &QAbstractButton::clicked, this, [this] { SpeedButton20Click(); });
    connect(BARRA, &QAbstractButton::clicked, this, [this] { barraClick(); });
    const std::pair<QAction*, void (TForm1::*)()> entries[] = {
        {Imprime1, &TForm1::Imprime1Click},   {CopiaClipboard1, &TForm1::CopiaClipboard1Click},
        {Grvatela1, &TForm1::Grvatela1Click}, {Gravatelabmp1, &TForm1::Gravatelabmp1Click},
        {GravaEMF1, &TForm1::GravaEMF1Click}, {Zoomcoord1, &TForm1::Zoomcoord1Click},
    };
    for (const auto& [entry, click] : entries) {
        connect(entry, &QAction::triggered, this, [this, click = click] { (this->*click)(); });
    }
}

// "Imprime mapa - tela"
void TForm1::SpeedButton8Click() {
    FinishDistanceMeasure();
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    if (Navigation.MapLoaded != 1) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!platform::Dialogs().PrintSetup(printer)) {
        return;
    }
    if (Map1->PrintMap(printer, QStringLiteral("Mapa"), true)) {
        return;
    }
    // Printed to a file (the dialog's PDF): the file the user chose is named.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        platform::Messages().ShowMessage(platform::WithSaveFailureReason(
            kPictureNotWrittenMessage + platform::ToWindowsPath(printer.outputFileName()),
            Map1->OutputError()));
    } else {
        platform::Messages().ShowMessage(kNotPrintedMessage);
    }
}

void TForm1::Imprime1Click() {
    SpeedButton8Click();
}

// "Copiar para clipboard": what the map area shows, the picture box's picture while it stands
// in for the map.
void TForm1::SpeedButton20Click() {
    FinishDistanceMeasure();
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    if (Image1->isHidden() || Image1->Picture().isNull()) {
        Map1->ExportMap(mapcontrol::Map::ExportClipboard, QString(), 1.0);
    } else {
        QGuiApplication::clipboard()->setImage(Image1->Picture());
    }
    DisarmMapTip();
}

void TForm1::CopiaClipboard1Click() {
    SpeedButton20Click();
}

// "Grava_tela_tif"
void TForm1::Grvatela1Click() {
    if (!windows_.Form14.Available()) {
        return;
    }
    if (const auto chosen = windows_.Form14->ChooseTifPictureName()) {
        const QImage picture = Map1->RenderToImage(Map1->size());
        const platform::SaveResult saved =
            mapcontrol::SaveTiffFile(picture, platform::ToNativePath(*chosen));
        if (!saved) {
            platform::Messages().ShowMessage(
                platform::WithSaveFailureReason(kPictureNotWrittenMessage + *chosen, saved.reason));
        }
    }
}

// "Grava_tela_bmp"
void TForm1::Gravatelabmp1Click() {
    if (!windows_.Form14.Available()) {
        return;
    }
    if (const auto chosen = windows_.Form14->ChooseBmpPictureName()) {
        if (!Map1->ExportMap(mapcontrol::Map::ExportBitmapFile, platform::ToNativePath(*chosen),
                             1.0)) {
            platform::Messages().ShowMessage(platform::WithSaveFailureReason(
                kPictureNotWrittenMessage + *chosen, Map1->OutputError()));
        }
    }
}

// "Grava_EMF"
void TForm1::GravaEMF1Click() {
    if (windows_.Form10.Available()) {
        // Still open behind the main window from an earlier time, it comes to the front.
        windows_.Form10->show();
        windows_.Form10->raise();
        windows_.Form10->activateWindow();
    }
}

// "Zoom_coord"
void TForm1::Zoomcoord1Click() {
    if (windows_.Form14.Available()) {
        windows_.Form14->show();  // its FormShow runs as it comes up
        windows_.Form14->raise();
    }
}

void TForm1::barraClick() {
    if (windows_.Form14.Available()) {
        windows_.Form14->SpeedButton2->setEnabled(true);
        Zoomcoord1Click();
    }
}

// ---- What the coordinate, metafile and tip windows ask ---------------------------------------

void TForm1::ShowCoordinateBoxes() {
    Edit2->show();
    Edit3->show();
}

void TForm1::PressZoomWindowTool() {
    SpeedButton7->SetDown(true);
}

void TForm1::ReturnToLocalMap() {
    RemoteSource.WmsMode = 0;
    RemoteSource.MemoryBlendMode = 0;
    RemoteSource.PictureMode = 0;
    Map1->show();
    Image1->hide();
    M1->setEnabled(true);
    // Back on the local map the coordinate zoom and the searches work again, as after "Toda
    // area"; greyed, the user could neither zoom by coordinates a second time nor search.
    Zoomcoord1->setEnabled(true);
    if (PesqMenu != nullptr) {
        PesqMenu->menuAction()->setEnabled(true);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{
             SpeedButton2, SpeedButton4, SpeedButton7, SpeedButton6, SpeedButton27, SpeedButton19,
             SpeedButton3, SpeedButton18, SpeedButton9, SpeedButton21, SpeedButton14, SpeedButton17,
             SpeedButton25, SpeedButton34, CheckListBox1}) {
        control->setEnabled(true);
    }
    SpeedButton5->SetDown(false);
    RouteImage1ToMapMouseDown();
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    DisarmMapTip();
    Edit10->clear();
}

int TForm1::BuiltInSourceChoice() const {
    return RemoteSources().BuiltInSourceChoice();
}

QImage TForm1::ShownPicture() const {
    if (Map1->isHidden() && !Image1->Picture().isNull()) {
        return Image1->Picture();
    }
    return Map1->RenderToImage(Map1->size());
}

QString TForm1::ScaleBoxText() const {
    return Edit4->text();
}
