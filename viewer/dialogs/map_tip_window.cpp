/*
 * Builds the map tip field chooser as a column holding a caption, an editable field list, two
 * buttons and a pointing hint. ChooseField fills the list and shows the window with no field
 * chosen. The execute button accepts only a name the list holds; it stores that item's text in the
 * shared mode state, arms the map tip tool and hides the window. The back button ends the tool and
 * hides the window. FieldText and ClearFieldText read and reset the list's text between uses.
 */
#include "viewer/dialogs/map_tip_window.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "viewer/speed_button.h"
#include "viewer/window_controls.h"

namespace {

const QString kChooseFieldMessage = QStringLiteral("Selecione um campo para mensagem");

// Caption buttons stretch across the column's width but keep a fixed height.
SpeedButton* CaptionButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = viewer::CaptionButton(name, caption, parent);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

}  // namespace

TForm8::TForm8(ModeState& modes, ToolModes& tools, QWidget* parent)
    : QDialog(parent), modes_(modes), tools_(tools) {
    setObjectName("Form8");
    setWindowTitle("Programa Quintara  ");
    auto* column = new QVBoxLayout(this);
    Label1 = new QLabel("Escolha o campo para mensagem", this);
    Label1->setObjectName("Label1");
    column->addWidget(Label1);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setEditable(true);
    // NoInsert keeps typed text out of the item list, so the list only holds the fields
    // ChooseField gave it.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    column->addWidget(ComboBox1);
    SpeedButton1 = CaptionButton("SpeedButton1", "Executa - mensagem", this);
    SpeedButton2 = CaptionButton("SpeedButton2", "Volta", this);
    column->addWidget(SpeedButton1);
    column->addWidget(SpeedButton2);
    Label2 = new QLabel("Aponte o cursor para a entidade gráfica", this);
    Label2->setObjectName("Label2");
    column->addWidget(Label2);
    connect(SpeedButton1, &QAbstractButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QAbstractButton::clicked, this, [this] { SpeedButton2Click(); });
}

TForm8::~TForm8() = default;

void TForm8::ChooseField(const QStringList& fields) {
    ComboBox1->clear();
    ComboBox1->addItems(fields);
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
    show();
}

QString TForm8::FieldText() const {
    return ComboBox1->currentText();
}

void TForm8::ClearFieldText() {
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
}

// A typed name must be one of the theme's fields: a lookup by a name the table lacks would
// find nothing under any pointer.
void TForm8::SpeedButton1Click() {
    const QString text = ComboBox1->currentText().trimmed();
    // The typed text is trimmed and matched case-insensitively, so typing "area" finds an item
    // "AREA". The stored name is then the item's own spelling, not the typed one.
    const int known = text.isEmpty() ? -1 : ComboBox1->findText(text, Qt::MatchFixedString);
    if (known < 0) {
        platform::Messages().ShowMessage(kChooseFieldMessage);
        return;
    }
    modes_.FeatureTipField = ComboBox1->itemText(known);
    tools_.ArmMapTip();
    hide();
}

void TForm8::SpeedButton2Click() {
    tools_.EndMapTip();
    hide();
}
