/*
 * Builds and runs the coordinate zoom dialog, which holds the upper-left and lower-right corners
 * of a map rectangle. The corners are typed as degrees, minutes and seconds, or in decimal mode as
 * one decimal box per coordinate. When the dialog is shown, its boxes are filled from the current
 * extent. "REALIZA O ZOOM" reads the degree boxes back into a rectangle and zooms the map to it,
 * and can also make that rectangle the full extent. In decimal mode the zoom is disabled, and the
 * decimal boxes can be saved to a zoom text file or loaded from one. The dialog can also write the
 * shown picture as a TIFF with a world file beside it. Navigation, mode and remote-source state
 * are shared with the main window and are read or changed by each action.
 */
#include "viewer/dialogs/coordinate_zoom_window.h"

#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "mapcontrol/map.h"
#include "mapcontrol/one_drawing.h"
#include "mapcontrol/picture_files.h"
#include "platform/dialogs.h"
#include "platform/file_writer.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "viewer/model/degree_boxes.h"
#include "viewer/model/zoom_files.h"
#include "viewer/radio_group.h"
#include "viewer/speed_button.h"
#include "viewer/window_controls.h"

namespace {

const QString kConnectedMessage = QStringLiteral("Existe conexão, faça a desconexão remota");
const QString kNoFileMessage = QStringLiteral("Arquivo não existe");
const QString kPictureNotWrittenMessage = QStringLiteral("Não foi possível gravar o arquivo ");

// The widths are fixed, so each degree, minute, second or decimal box keeps its size when the
// dialog is resized.
QLineEdit* Box(const QString& name, QWidget* parent, int width) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFixedWidth(width);
    return box;
}

// The buttons stretch across the width of their grid cells.
SpeedButton* CaptionButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = viewer::CaptionButton(name, caption, parent);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

// The items are set before the index, so the starting choice refers to an existing item.
RadioGroup* Choice(const QString& name, const QString& caption, const QStringList& items, int start,
                   QWidget* parent) {
    auto* group = new RadioGroup(name, caption, parent);
    group->SetItems(items);
    group->SetItemIndex(start);
    return group;
}

// Splits one decimal coordinate into its degree, minute and second texts through DegreeBoxesOf.
void PutCornerBoxes(QLineEdit* degrees, QLineEdit* minutes, QLineEdit* seconds, double value) {
    const viewer::DegreeBoxes boxes = viewer::DegreeBoxesOf(value);
    degrees->setText(boxes.degrees);
    minutes->setText(boxes.minutes);
    seconds->setText(boxes.seconds);
}

// One coordinate of a corner: its caption, degrees, minutes and seconds, and the decimal box
// that takes the row's place in decimal mode.
void AddRow(QGridLayout* grid, int row, const QString& caption, QLineEdit* degrees,
            QLineEdit* minutes, QLineEdit* seconds, QLineEdit* decimal) {
    grid->addWidget(new QLabel(caption), row, 0);
    grid->addWidget(degrees, row, 1);
    grid->addWidget(minutes, row, 2);
    grid->addWidget(seconds, row, 3);
    // The decimal box spans the same cells (columns 1 to 3) as the row's three degree boxes and
    // starts hidden; RadioGroup3Click swaps which of them are visible.
    grid->addWidget(decimal, row, 1, 1, 3, Qt::AlignLeft);
    decimal->hide();
}

void PutBoxes(QLineEdit* degrees, QLineEdit* minutes, QLineEdit* seconds,
              const viewer::DegreeBoxes& boxes) {
    degrees->setText(boxes.degrees);
    minutes->setText(boxes.minutes);
    seconds->setText(boxes.seconds);
}

// Returns nothing when the dialog is cancelled or gives an empty name. Otherwise the name is kept
// in the component, so the next use of the dialog starts from it.
std::optional<QString> RunSaveDialog(FileDialogComponent& dialog, const QString& suffix) {
    const auto chosen =
        platform::Dialogs().SaveFileName(dialog.Title, dialog.Filter, dialog.FileName, suffix);
    if (!chosen || chosen->isEmpty()) {
        return std::nullopt;
    }
    dialog.FileName = *chosen;
    return chosen;
}

}  // namespace

TForm14::TForm14(NavigationState& navigation, ModeState& modes, RemoteSourceState& remoteSource,
                 mapcontrol::Map& map1, ToolModes& tools, ScaleDisplay& scale,
                 PictureViewHost& pictureView, QWidget* parent)
    : QDialog(parent),
      navigation_(navigation),
      modes_(modes),
      remoteSource_(remoteSource),
      map1_(map1),
      tools_(tools),
      scale_(scale),
      pictureView_(pictureView) {
    setObjectName("Form14");
    BuildComponents();
    ConnectHandlers();
}

TForm14::~TForm14() = default;

void TForm14::BuildComponents() {
    setWindowTitle("Quintara -Ulvena");
    auto* column = new QVBoxLayout(this);

    TitleLabel = new QLabel("Area de zoom - GMS", this);
    TitleLabel->setObjectName("TitleLabel");
    QFont bold = TitleLabel->font();
    bold.setBold(true);
    TitleLabel->setFont(bold);
    column->addWidget(TitleLabel, 0, Qt::AlignHCenter);

    constexpr int kDegrees = 48;
    constexpr int kMinutes = 48;
    constexpr int kSeconds = 90;
    constexpr int kDecimal = 110;
    // Rows: Edit1 to Edit3 (decimal Edit15) hold the upper latitude, Edit7 to Edit9 (Edit16) the
    // left longitude, Edit4, Edit13, Edit14 (Edit17) the lower latitude, and Edit10 to Edit12
    // (Edit18) the right longitude.
    Edit1 = Box("Edit1", this, kDegrees);
    Edit2 = Box("Edit2", this, kMinutes);
    Edit3 = Box("Edit3", this, kSeconds);
    Edit7 = Box("Edit7", this, kDegrees);
    Edit8 = Box("Edit8", this, kMinutes);
    Edit9 = Box("Edit9", this, kSeconds);
    Edit4 = Box("Edit4", this, kDegrees);
    Edit13 = Box("Edit13", this, kMinutes);
    Edit14 = Box("Edit14", this, kSeconds);
    Edit10 = Box("Edit10", this, kDegrees);
    Edit11 = Box("Edit11", this, kMinutes);
    Edit12 = Box("Edit12", this, kSeconds);
    Edit15 = Box("Edit15", this, kDecimal);
    Edit16 = Box("Edit16", this, kDecimal);
    Edit17 = Box("Edit17", this, kDecimal);
    Edit18 = Box("Edit18", this, kDecimal);

    auto* upper = new QGroupBox("Vértice superior esquerdo", this);
    auto* upperGrid = new QGridLayout(upper);
    AddRow(upperGrid, 0, "Latitude ou   coordenada  Y", Edit1, Edit2, Edit3, Edit15);
    AddRow(upperGrid, 1, "Longitude ou coordenada  X", Edit7, Edit8, Edit9, Edit16);
    column->addWidget(upper);

    auto* lower = new QGroupBox("Vértice inferior direito", this);
    auto* lowerGrid = new QGridLayout(lower);
    AddRow(lowerGrid, 0, "Latitude ou   coordenada  Y", Edit4, Edit13, Edit14, Edit17);
    AddRow(lowerGrid, 1, "Longitude ou coordenada  X", Edit10, Edit11, Edit12, Edit18);
    column->addWidget(lower);

    auto* choices = new QHBoxLayout;
    RadioGroup3 =
        Choice("RadioGroup3", "Valores", {"Graus,minutos e segundos", "décimos de graus"}, 0, this);
    RadioGroup2 = Choice("RadioGroup2", "Quanto a operação de  zoom",
                         {"Não altera contexto", "Altera  contexto "}, 0, this);
    // This choice starts on "Sai da tela apos zoom", so by default the dialog hides after a zoom.
    RadioGroup1 = Choice("RadioGroup1", "Esta_janela_na_tela_apos_zoom",
                         {"Sempre na tela", "Sai da tela apos zoom"}, 1, this);
    choices->addWidget(RadioGroup3);
    choices->addWidget(RadioGroup2);
    choices->addWidget(RadioGroup1);
    column->addLayout(choices);

    auto* buttons = new QGridLayout;
    SpeedButton1 = CaptionButton("SpeedButton1", "REALIZA O ZOOM", this);
    SpeedButton2 = CaptionButton("SpeedButton2", "Grava arq. tif / tfw", this);
    SpeedButton3 = CaptionButton("SpeedButton3", "Grava arquivo de zoom", this);
    SpeedButton5 = CaptionButton("SpeedButton5", "Abre arquivo de zoom", this);
    SpeedButton4 = CaptionButton("SpeedButton4", "Apaga - lat lon", this);
    // The zoom file buttons start disabled, matching the starting degree mode; RadioGroup3Click
    // enables them in decimal mode.
    SpeedButton3->setEnabled(false);
    SpeedButton5->setEnabled(false);
    buttons->addWidget(SpeedButton1, 0, 0);
    buttons->addWidget(SpeedButton2, 0, 1);
    buttons->addWidget(SpeedButton4, 0, 2);
    buttons->addWidget(SpeedButton3, 1, 0);
    buttons->addWidget(SpeedButton5, 1, 1);
    column->addLayout(buttons);

    SavePictureDialog1.FileName = "*.tif";
    SavePictureDialog1.Filter = "*.tif (*.tif)";
    SavePictureDialog2.FileName = "*.bmp";
    SavePictureDialog2.Filter = "*.bmp (*.bmp)";
    SaveDialog1.Filter = "*.txt (*.txt)";
    OpenDialog1.FileName = "*.txt";
    OpenDialog1.Filter = "*.txt (*.txt)";
}

void TForm14::ConnectHandlers() {
    connect(SpeedButton1, &QAbstractButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QAbstractButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QAbstractButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QAbstractButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton5, &QAbstractButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(RadioGroup3, &RadioGroup::Clicked, this, [this] { RadioGroup3Click(); });
}

void TForm14::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TForm14::FormShow() {
    const int source = pictureView_.BuiltInSourceChoice();
    // Any source choice other than 0 or 1, including -1 for none, enables the zoom button and the
    // context choice.
    if (source != 0 && source != 1) {
        SpeedButton1->setEnabled(true);
        RadioGroup2->setEnabled(true);
    }
    // Outside WMS mode the corners come from the map's extent; in WMS mode the stored extent is
    // shown instead.
    if (remoteSource_.WmsMode == 0) {
        navigation_.CurrentExtent = map1_.Extent();
    }
    ShowExtentCorners(navigation_.CurrentExtent);
    // With no layer, no built-in source and no WMS mode, the degree boxes are emptied, because an
    // empty map has no extent worth showing.
    if (map1_.Layers().Count() == 0 && source < 0 && remoteSource_.WmsMode == 0) {
        for (QLineEdit* box : {Edit1, Edit2, Edit3, Edit7, Edit8, Edit9, Edit4, Edit13, Edit14,
                               Edit10, Edit11, Edit12}) {
            box->clear();
        }
    }
}

// Only the degree boxes are read here; the decimal boxes do not take part in a zoom.
mapcontrol::Rectangle TForm14::TypedCorners() const {
    mapcontrol::Rectangle r;
    r.left = viewer::ValueOfDegreeBoxes(Edit7->text(), Edit8->text(), Edit9->text());
    r.top = viewer::ValueOfDegreeBoxes(Edit1->text(), Edit2->text(), Edit3->text());
    r.bottom = viewer::ValueOfDegreeBoxes(Edit4->text(), Edit13->text(), Edit14->text());
    r.right = viewer::ValueOfDegreeBoxes(Edit10->text(), Edit11->text(), Edit12->text());
    return r;
}

// "REALIZA O ZOOM"
void TForm14::SpeedButton1Click() {
    // The zoom is refused without any message when the lower corner is above or left of the upper
    // one. Example: lower latitude -10 and upper latitude -12 give -10 > -12, so the zoom is
    // refused.
    tools_.ShowCoordinateBoxes();
    // Only the degrees are compared: the lower corner may not lie above nor left of the upper.
    if (platform::ParseNumber(Edit4->text()) > platform::ParseNumber(Edit1->text()) ||
        platform::ParseNumber(Edit10->text()) < platform::ParseNumber(Edit7->text())) {
        return;
    }
    tools_.FinishDistanceMeasure();
    tools_.PressZoomWindowTool();
    if (modes_.MoveThemeMode == 1) {
        tools_.EndMoveThemeMode();
    }
    if (navigation_.MapLoaded == 1 && navigation_.ExtentChanged == 0) {
        tools_.EndMapTip();
    }
    const mapcontrol::OneDrawing oneDrawing;
    navigation_.CurrentExtent = TypedCorners();
    // The rectangle becomes the current extent before anything is drawn, and the extent is marked
    // changed.
    navigation_.ExtentChanged = 1;
    const bool changesContext = RadioGroup2->ItemIndex() == 1;
    if (changesContext) {
        // "Altera contexto" first makes the typed rectangle the full extent, so a later zoom to
        // the full extent returns to it.
        map1_.SetFullExtent(navigation_.CurrentExtent);
    }
    map1_.SetExtent(navigation_.CurrentExtent);
    map1_.Refresh();
    if (changesContext) {
        tools_.ShowCoordinateBoxes();
        modes_.CoordinateDisplayOn = 1;
    }
    if (modes_.ScaleBarVisible == 1) {
        scale_.UpdateScaleBar();
    }
    if (RadioGroup2->ItemIndex() == 0) {
        // "Não altera contexto" sets the same extent again, redraws, and hands the view back to
        // the local map.
        map1_.SetExtent(navigation_.CurrentExtent);
        map1_.Refresh();
        pictureView_.ReturnToLocalMap();
    }
    // The scale box and bar describe the extent now shown, as after every other zoom; the
    // metafile export and "Atualiza escala" read the box.
    if (navigation_.MapLoaded == 1) {
        scale_.UpdateScale();
    }
    // "Sai da tela apos zoom": the window gets out of the way of the map it has just zoomed.
    if (RadioGroup1->ItemIndex() == 1) {
        hide();
    }
}

// "Grava arq. tif / tfw": the picture as a TIFF and its world file beside it.
void TForm14::SpeedButton2Click() {
    const auto chosen = RunSaveDialog(SavePictureDialog1, QStringLiteral("tif"));
    if (!chosen) {
        return;
    }
    // The picture saved is the one the picture view shows at this moment.
    const QImage picture = pictureView_.ShownPicture();
    const platform::SaveResult saved =
        mapcontrol::SaveTiffFile(picture, platform::ToNativePath(*chosen));
    // When the picture cannot be saved, the message names the file and the reason, and no world
    // file is written.
    if (!saved) {
        platform::Messages().ShowMessage(
            platform::WithSaveFailureReason(kPictureNotWrittenMessage + *chosen, saved.reason));
        return;
    }
    // The world file describes the map's current extent over the map widget's pixel size.
    navigation_.CurrentExtent = map1_.Extent();
    platform::WriteTextLines(viewer::WorldFileName(*chosen),
                             viewer::WorldFileLines(navigation_.CurrentExtent, map1_.size()));
}

// "Grava arquivo de zoom"
void TForm14::SpeedButton3Click() {
    const auto chosen = RunSaveDialog(SaveDialog1, QStringLiteral("txt"));
    if (!chosen) {
        return;
    }
    // The file is written from the decimal boxes in the order left, top, right, bottom; the button
    // is enabled only in decimal mode.
    platform::WriteTextLines(*chosen, viewer::ZoomRectFileLines({Edit16->text(), Edit15->text(),
                                                                 Edit18->text(), Edit17->text()}));
}

// "Apaga - lat lon"
void TForm14::SpeedButton4Click() {
    for (QLineEdit* box : {Edit1, Edit2, Edit3, Edit7, Edit8, Edit9, Edit4, Edit13, Edit14, Edit10,
                           Edit11, Edit12, Edit15, Edit16, Edit17, Edit18}) {
        box->clear();
    }
}

// "Abre arquivo de zoom"
void TForm14::SpeedButton5Click() {
    // Loading is refused while any built-in source is chosen (0 or above).
    if (pictureView_.BuiltInSourceChoice() >= 0) {
        platform::Messages().ShowMessage(kConnectedMessage);
        return;
    }
    const auto chosen = platform::Dialogs().OpenFileName(OpenDialog1.Title, OpenDialog1.Filter,
                                                         OpenDialog1.FileName);
    if (!chosen || chosen->isEmpty()) {
        return;  // cancelled
    }
    OpenDialog1.FileName = *chosen;
    // The existence check uses the native form of the chosen path.
    if (!QFileInfo::exists(platform::ToNativePath(*chosen))) {
        platform::Messages().ShowMessage(kNoFileMessage);
        return;
    }
    const viewer::ZoomRectTexts boxes = viewer::ZoomRectOfLines(platform::ReadTextLines(*chosen));
    Edit16->setText(boxes.left);
    Edit15->setText(boxes.top);
    Edit18->setText(boxes.right);
    Edit17->setText(boxes.bottom);
    // The degree boxes are filled as well, so the loaded corners are in place after switching back
    // to degree mode and zooming.
    FillDegreeBoxesFromDecimalBoxes();
}

void TForm14::FillDegreeBoxesFromDecimalBoxes() {
    PutBoxes(Edit1, Edit2, Edit3, viewer::DegreeBoxesOfCommaText(Edit15->text()));
    PutBoxes(Edit7, Edit8, Edit9, viewer::DegreeBoxesOfCommaText(Edit16->text()));
    PutBoxes(Edit4, Edit13, Edit14, viewer::DegreeBoxesOfCommaText(Edit17->text()));
    PutBoxes(Edit10, Edit11, Edit12, viewer::DegreeBoxesOfCommaText(Edit18->text()));
}

// "Valores": degrees, minutes and seconds, or decimal degrees.
void TForm14::RadioGroup3Click() {
    const bool decimal = RadioGroup3->ItemIndex() == 1;
    // Decimal mode turns off the zoom and the context choice and turns on the zoom file buttons;
    // degree mode does the opposite.
    SpeedButton1->setEnabled(!decimal);
    RadioGroup2->setEnabled(!decimal);
    SpeedButton3->setEnabled(decimal);
    SpeedButton5->setEnabled(decimal);
    // Each decimal box takes the place of a whole row: every degree box goes, of both corners.
    for (QLineEdit* box : {Edit1, Edit2, Edit3, Edit7, Edit8, Edit9, Edit4, Edit13, Edit14, Edit10,
                           Edit11, Edit12}) {
        box->setVisible(!decimal);
    }
    for (QLineEdit* box : {Edit15, Edit16, Edit17, Edit18}) {
        box->setVisible(decimal);
    }
    if (decimal) {
        // Entering decimal mode converts the degree boxes into decimals. Leaving it does no
        // conversion, so the degree boxes keep their earlier texts unless a zoom file was loaded
        // in the meantime.
        FillDecimalBoxesFromDegreeBoxes();
    }
}

void TForm14::FillDecimalBoxesFromDegreeBoxes() {
    const mapcontrol::Rectangle r = TypedCorners();
    Edit15->setText(viewer::DecimalBoxText(r.top));
    Edit16->setText(viewer::DecimalBoxText(r.left));
    Edit17->setText(viewer::DecimalBoxText(r.bottom));
    Edit18->setText(viewer::DecimalBoxText(r.right));
}

std::optional<QString> TForm14::ChooseTifPictureName() {
    // Runs the TIFF save dialog for other callers, with the same remembered name that
    // SpeedButton2Click uses.
    return RunSaveDialog(SavePictureDialog1, QStringLiteral("tif"));
}

std::optional<QString> TForm14::ChooseBmpPictureName() {
    // The same for the bitmap dialog, which keeps its own remembered name.
    return RunSaveDialog(SavePictureDialog2, QStringLiteral("bmp"));
}

void TForm14::ShowExtentCorners(const mapcontrol::Rectangle& extent) {
    PutCornerBoxes(Edit1, Edit2, Edit3, extent.top);
    PutCornerBoxes(Edit7, Edit8, Edit9, extent.left);
    PutCornerBoxes(Edit10, Edit11, Edit12, extent.right);
    PutCornerBoxes(Edit4, Edit13, Edit14, extent.bottom);
    // In decimal mode the decimal boxes are what the user sees of the corners.
    if (RadioGroup3->ItemIndex() == 1) {
        FillDecimalBoxesFromDegreeBoxes();
    }
}

void TForm14::ShowAfterZoom() {
    // The dialog reappears after a zoom only when "Sempre na tela" is chosen.
    if (RadioGroup1->ItemIndex() == 0) {
        show();
    }
}
