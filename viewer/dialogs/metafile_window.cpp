/*
 * Builds the metafile export window: an editable list of generation scales and an export button.
 * The button asks for a file name and derives the factor between the map's scale box and the
 * chosen scale. It refuses a factor whose metafile would be too small, and caps one whose metafile
 * would be too large after telling the user both sizes. It then exports the map as EMF at the
 * capped factor. The window hides only after a successful write.
 */
#include "viewer/dialogs/metafile_window.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "mapcontrol/map.h"
#include "platform/dialogs.h"
#include "platform/file_writer.h"
#include "platform/paths.h"
#include "viewer/model/metafile_scale.h"
#include "viewer/speed_button.h"

namespace {

const QStringList kScales = {"100.000",   "250.000",   "500.000",   "1000.000",
                             "500.000",   "2.000.000", "2.500.000", "3.000.000",
                             "3.500.000", "4.000.000", "4.500.000", "5.000.000"};
const QString kNoScaleMessage =
    QStringLiteral("Escolha uma escala de geração diferente de zero e confira a escala do mapa");
const QString kCappedMessage = QStringLiteral(
    "A escala escolhida daria um metafile de %1 x %2 pontos; ele será gravado com %3 x %4 "
    "pontos");
const QString kTooSmallMessage = QStringLiteral(
    "A escala escolhida daria um metafile de %1 x %2 pontos, pequeno demais para mostrar o mapa; "
    "nada foi gravado. Escolha uma escala de geração mais próxima da escala do mapa (1 : %3)");
const QString kNotWrittenMessage = QStringLiteral("Não foi possível gravar o arquivo ");

}  // namespace

TForm10::TForm10(mapcontrol::Map& map1, ScaleDisplay& scale, QWidget* parent)
    : QDialog(parent), map1_(map1), scale_(scale) {
    setObjectName("Form10");
    setWindowTitle("Quintara");
    auto* column = new QVBoxLayout(this);
    Label1 = new QLabel("Escala de geração", this);
    Label1->setObjectName("Label1");
    column->addWidget(Label1);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems(kScales);
    // No scale is preselected; the user must pick or type one.
    ComboBox1->setCurrentIndex(-1);
    column->addWidget(ComboBox1);
    SpeedButton1 = new SpeedButton("SpeedButton1", this);
    SpeedButton1->setText("Exporta metafile");
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SpeedButton1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(SpeedButton1);
    SaveDialog1.FileName = "*.emf";
    SaveDialog1.Filter = "*.emf (*.emf)";
    connect(SpeedButton1, &QAbstractButton::clicked, this, [this] { SpeedButton1Click(); });
}

TForm10::~TForm10() = default;

void TForm10::SpeedButton1Click() {
    // "*.emf" at first, then the last metafile written.
    const auto chosen = platform::Dialogs().SaveFileName(
        SaveDialog1.Title, SaveDialog1.Filter, SaveDialog1.FileName, QStringLiteral("emf"));
    if (!chosen || chosen->isEmpty()) {
        return;  // cancelled: the window stays open
    }
    // The path is remembered before any check, so a later attempt offers it again even when this
    // one is refused or fails to write.
    SaveDialog1.FileName = *chosen;
    const auto factor =
        viewer::MetafileScaleFactor(scale_.ScaleBoxText(), ComboBox1->currentText());
    if (!factor) {
        platform::Messages().ShowMessage(kNoScaleMessage);
        return;
    }
    // The too-small check runs before the cap, so nothing is written for a map that could not be
    // shown. Its message gives the map's own scale as a guide.
    if (viewer::MetafileTooSmall(*factor, map1_.size())) {
        const QSize asked = viewer::MetafileSize(*factor, map1_.size());
        platform::Messages().ShowMessage(kTooSmallMessage.arg(asked.width())
                                             .arg(asked.height())
                                             .arg(scale_.ScaleBoxText().trimmed()));
        return;
    }
    const double capped = viewer::CappedMetafileFactor(*factor, map1_.size());
    // The cap only ever lowers the factor. A smaller capped value means the two sizes differ, so
    // the user is told both before the export goes on.
    if (capped < *factor) {
        const QSize asked = viewer::MetafileSize(*factor, map1_.size());
        const QSize given = viewer::MetafileSize(capped, map1_.size());
        platform::Messages().ShowMessage(kCappedMessage.arg(asked.width())
                                             .arg(asked.height())
                                             .arg(given.width())
                                             .arg(given.height()));
    }
    // The export gets the native form of the chosen path and the capped factor, never the uncapped
    // one.
    if (!map1_.ExportMap(mapcontrol::Map::ExportMetafile, platform::ToNativePath(*chosen),
                         capped)) {
        // On failure the map's output error is added to the message, and the window stays open.
        platform::Messages().ShowMessage(
            platform::WithSaveFailureReason(kNotWrittenMessage + *chosen, map1_.OutputError()));
        return;
    }
    hide();
}
