/*
 * Builds the point and line symbol editor on the shared symbol editor window. It holds four marker
 * buttons that write a marker name into the marker edit, a marker size list, a line style list, a
 * colour row with a preview and an execute button. Execute stores the size in the shared editor
 * state. It then applies colour, marker name, line style and size to the selected class's renderer
 * through ApplyToSelectedClass.
 */
#include "viewer/dialogs/point_symbol_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "viewer/dialogs/shape_preview.h"
#include "viewer/dialogs/symbol_target.h"
#include "viewer/model/symbol_choices.h"
#include "viewer/speed_button.h"
#include "viewer/state/symbol_editors.h"
#include "viewer/window_controls.h"

namespace {

// The picture of a marker button, style as the map draws markers.
QIcon MarkerIcon(int style) {
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(Qt::black);
    // Styles 0 to 2 draw a filled circle, square and triangle. Any other value gives the cross,
    // two lines drawn with the pen alone.
    switch (style) {
        case 0:
            painter.drawEllipse(QRectF(4, 4, 12, 12));
            break;
        case 1:
            painter.drawRect(QRectF(4, 4, 12, 12));
            break;
        case 2:
            painter.drawPolygon(QPolygonF({QPointF(10, 3), QPointF(17, 16), QPointF(3, 16)}));
            break;
        default:
            painter.drawLine(QPointF(3, 10), QPointF(17, 10));
            painter.drawLine(QPointF(10, 3), QPointF(10, 17));
            break;
    }
    return QIcon(QPixmap::fromImage(image));
}

SpeedButton* MarkerButton(const QString& name, int style, QWidget* parent) {
    auto* button = new SpeedButton(name, parent);
    button->setIcon(MarkerIcon(style));
    button->setIconSize(QSize(20, 20));
    // The tooltip indexes kMarkerNames by style, so style must be a valid index into that list;
    // the constructor passes 0 to 3.
    button->setToolTip(symbols::kMarkerNames[style]);
    return button;
}

QComboBox* EditableList(const QString& name, const QStringList& items, const QString& text,
                        QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    // On an editable box, setCurrentText puts the text in the edit even when no item matches it,
    // and an empty text leaves the box blank.
    box->setCurrentText(text);
    return box;
}

}  // namespace

TForm9::TForm9(SymbolEditorState& state, mapcontrol::Map& map1, WindowPlacement& placement,
               ThemeListAccess& themes, MapLook& look, QWidget* parent)
    : SymbolEditorWindow(QStringLiteral("Form9"), state, map1, placement, themes, look, parent) {
    Label1 = viewer::NamedLabel("Label1", QStringLiteral("PONTOS"), this);
    // SpeedButton6 holds style 1 and sits second in the row, between SpeedButton1 and
    // SpeedButton2.
    SpeedButton1 = MarkerButton("SpeedButton1", 0, this);
    SpeedButton6 = MarkerButton("SpeedButton6", 1, this);
    SpeedButton2 = MarkerButton("SpeedButton2", 2, this);
    SpeedButton3 = MarkerButton("SpeedButton3", 3, this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Label3 = viewer::NamedLabel("Label3", QStringLiteral("Tamanho"), this);
    ComboBox2 = EditableList("ComboBox2", symbols::kMarkerSizes, QStringLiteral("6"), this);
    Label2 = viewer::NamedLabel("Label2", QStringLiteral("LINHAS"), this);
    ComboBox1 = EditableList("ComboBox1", symbols::kLineStyleNames, QString(), this);
    SpeedButton4 = EditorButton("SpeedButton4", QStringLiteral("CÔR"));
    Shape1 = new ShapePreview("Shape1", this);
    SpeedButton5 = EditorButton("SpeedButton5", QStringLiteral("Executa "));

    auto* markers = new QHBoxLayout;
    for (SpeedButton* b : {SpeedButton1, SpeedButton6, SpeedButton2, SpeedButton3}) {
        markers->addWidget(b);
    }
    markers->addStretch(1);
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addLayout(markers, 1, 0, 1, 2);
    grid->addWidget(Edit1, 2, 0, 1, 2);
    grid->addWidget(Label3, 3, 0);
    grid->addWidget(ComboBox2, 3, 1);
    grid->addWidget(Label2, 4, 0, 1, 2);
    grid->addWidget(ComboBox1, 5, 0, 1, 2);
    grid->addLayout(ColourRow(SpeedButton4), 6, 0, 1, 2);
    grid->addWidget(SpeedButton5, 7, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    connect(SpeedButton1, &QAbstractButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton6, &QAbstractButton::clicked, this, [this] { SpeedButton6Click(); });
    connect(SpeedButton2, &QAbstractButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QAbstractButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QAbstractButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton5, &QAbstractButton::clicked, this, [this] { SpeedButton5Click(); });
    resize(260, 300);
}

TForm9::~TForm9() = default;

void TForm9::SpeedButton1Click() {
    // A marker button only sets the marker name text; nothing reaches the map until Execute.
    Edit1->setText(symbols::kMarkerNames[0]);
}

void TForm9::SpeedButton6Click() {
    Edit1->setText(symbols::kMarkerNames[1]);
}

void TForm9::SpeedButton2Click() {
    Edit1->setText(symbols::kMarkerNames[2]);
}

void TForm9::SpeedButton3Click() {
    Edit1->setText(symbols::kMarkerNames[3]);
}

void TForm9::SpeedButton4Click() {
    ChooseSymbolColour();
}

void TForm9::SpeedButton5Click() {
    // The size goes into the shared state first, whatever ApplyToSelectedClass then finds, and the
    // callback reads it back from there.
    state_.SymbolSize = symbols::SizeOf(ComboBox2->currentText());
    ApplyToSelectedClass([this](const SymbolTarget& target) {
        // The choices are gathered inside the callback, so they reflect the controls when a target
        // is found. SymbolStyleCode from the state is passed alongside them.
        const symbols::PointLineChoices choices{state_.SymbolColor, Edit1->text(),
                                                ComboBox1->currentText(), state_.SymbolSize};
        symbols::ApplyPointLineChoices(*target.renderer, target.shapeType, target.cls, choices,
                                       state_.SymbolStyleCode);
    });
}
