/*
 * Builds the polygon symbol editor on the shared symbol editor window. It holds a fill colour row
 * with a preview, a fill style choice, an outline width edit, an outline on/off choice and an
 * execute button. Execute reads the preview's brush colour, the fill style index, whether the
 * outline choice is on its first item, and the parsed width. It applies them to the selected
 * class's renderer.
 */
#include "viewer/dialogs/polygon_symbol_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "viewer/dialogs/shape_preview.h"
#include "viewer/dialogs/symbol_target.h"
#include "viewer/model/symbol_choices.h"
#include "viewer/radio_group.h"
#include "viewer/speed_button.h"
#include "viewer/window_controls.h"

TForm11::TForm11(SymbolEditorState& state, mapcontrol::Map& map1, WindowPlacement& placement,
                 ThemeListAccess& themes, MapLook& look, QWidget* parent)
    : SymbolEditorWindow(QStringLiteral("Form11"), state, map1, placement, themes, look, parent) {
    Label1 = viewer::NamedLabel("Label1", QStringLiteral("Polígonos"), this);
    SpeedButton1 = EditorButton("SpeedButton1", QStringLiteral("Côr de preenchimento"));
    Shape1 = new ShapePreview("Shape1", this);
    Label2 = viewer::NamedLabel("Label2", QStringLiteral("Estilo do preenchimento"), this);
    RadioGroup1 = new RadioGroup("RadioGroup1", QString(), this);
    RadioGroup1->SetItems(symbols::kFillStyleNames);
    // Both choices start on their first item, so an untouched editor fills with the first style
    // and draws the outline.
    RadioGroup1->SetItemIndex(0);
    Label3 = viewer::NamedLabel("Label3", QStringLiteral("Espessura - contorno ==>"), this);
    // The outline width starts at "0" and is read through symbols::SizeOf on Execute.
    Edit1 = new QLineEdit(QStringLiteral("0"), this);
    Edit1->setObjectName("Edit1");
    RadioGroup2 = new RadioGroup("RadioGroup2", QStringLiteral("Quanto a linha de contorno"), this);
    RadioGroup2->SetItems(
        {QStringLiteral("Com linha de contorno"), QStringLiteral("Sem linha de contorno")});
    RadioGroup2->SetItemIndex(0);
    SpeedButton2 = EditorButton("SpeedButton2", QStringLiteral("Executa"));

    auto* outline = new QHBoxLayout;
    outline->addWidget(Label3);
    outline->addWidget(Edit1);
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addLayout(ColourRow(SpeedButton1), 1, 0);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(RadioGroup1, 3, 0);
    grid->addLayout(outline, 4, 0);
    grid->addWidget(RadioGroup2, 5, 0);
    grid->addWidget(SpeedButton2, 6, 0);

    connect(SpeedButton1, &QAbstractButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QAbstractButton::clicked, this, [this] { SpeedButton2Click(); });
    resize(260, 440);
}

TForm11::~TForm11() = default;

void TForm11::SpeedButton1Click() {
    ChooseSymbolColour();
}

void TForm11::SpeedButton2Click() {
    ApplyToSelectedClass([this](const SymbolTarget& target) {
        // The fill colour comes from the preview Shape1, not from the shared state. Item 0 of the
        // outline choice is "Com linha de contorno", so true means an outline is drawn.
        const symbols::FillChoices choices{Shape1->BrushColor(), RadioGroup1->ItemIndex(),
                                           RadioGroup2->ItemIndex() == 0,
                                           symbols::SizeOf(Edit1->text())};
        symbols::ApplyFillChoices(*target.renderer, target.cls, choices);
    });
}
