/*
 * A dialog that shows a map legend in a scrollable label and saves it as a bitmap. ShowLegend
 * paints the legend onto picture_, a white RGB32 image, then hands the label a pixmap made from
 * it. SpeedButton1Click writes picture_ to the file the user picks. The label holds its own pixmap
 * converted from picture_, so both must be set again each time picture_ changes.
 */
#include "viewer/remote/source_legend_window.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "mapcontrol/picture_files.h"
#include "platform/dialogs.h"
#include "platform/file_writer.h"
#include "platform/paths.h"
#include "viewer/speed_button.h"

namespace {

// Width of every picture, the first and each one ShowLegend makes: a legend wider than 500 pixels
// is cut at the right.
constexpr int kPictureWidth = 500;
constexpr int kPictureHeight = 2000;

}  // namespace

TForm19::TForm19(QWidget* parent) : QDialog(parent) {
    setObjectName("Form19");
    setWindowTitle("Legenda de conexão");
    resize(342, 600);
    auto* column = new QVBoxLayout(this);
    SpeedButton1 = new SpeedButton("SpeedButton1", this);
    SpeedButton1->setText("Gravar legenda - bmp");
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Image1 = new QLabel;
    Image1->setObjectName("Image1");
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox = new QScrollArea(this);
    ScrollBox->setWidget(Image1);
    ScrollBox->setBackgroundRole(QPalette::Base);
    column->addWidget(SpeedButton1);
    column->addWidget(ScrollBox, 1);

    picture_ = QImage(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    picture_.fill(Qt::white);
    Image1->setPixmap(QPixmap::fromImage(picture_));
    // The scroll area sizes its scroll range from the label, so the label takes the picture's
    // size; without it the picture would not scroll fully into view.
    Image1->resize(picture_.size());

    SavePictureDialog1.Filter = "Bitmaps (*.bmp);;Todos (*)";
    connect(SpeedButton1, &QAbstractButton::clicked, this, [this] { SpeedButton1Click(); });
}

TForm19::~TForm19() = default;

void TForm19::ShowLegend(const QImage& legend) {
    // A shorter legend must not leave the foot of the previous one showing.
    picture_ = QImage(kPictureWidth, std::max(1, legend.height()), QImage::Format_RGB32);
    picture_.fill(Qt::white);
    {
        // The painter lives in its own block so it finishes painting before picture_ is turned
        // into a pixmap below.
        QPainter painter(&picture_);
        painter.drawImage(0, 0, legend);
    }
    Image1->setPixmap(QPixmap::fromImage(picture_));
    Image1->resize(picture_.size());
    show();
    raise();  // the new legend in front, the focus left where the user works
}

void TForm19::SpeedButton1Click() {
    const auto chosen = platform::Dialogs().SaveFileName(
        SavePictureDialog1.Title, SavePictureDialog1.Filter, SavePictureDialog1.FileName);
    // No value means the dialog was cancelled; an empty name is skipped as well, and nothing is
    // written in either case.
    if (!chosen || chosen->isEmpty()) {
        return;
    }
    // The name is kept before saving, so the dialog opens at it next time even when writing fails.
    SavePictureDialog1.FileName = *chosen;
    // A bitmap whatever extension the name carries.
    const platform::SaveResult saved =
        mapcontrol::SaveBitmapFile(picture_, platform::ToNativePath(*chosen));
    if (!saved) {
        platform::Messages().ShowMessage(platform::WithSaveFailureReason(
            QStringLiteral("Não foi possível gravar o arquivo %1").arg(*chosen), saved.reason));
    }
}
