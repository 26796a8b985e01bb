// The tool panel: the buttons with their hints, groups and tags, two to a row.

#include <QGridLayout>

#include "viewer/panel.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/speed_button.h"
#include "viewer/tool_group.h"
#include "viewer/tool_icons.h"

namespace {

// Every button is this many pixels square, whether it shows a picture or a caption; the grid adds
// its 3-pixel margins and 2-pixel spacing around it.
constexpr int kButtonSize = 30;

// One panel button: which TForm1 member gets the made button, its object name, its tooltip, its
// picture and an optional caption.
struct ToolButtonSpec {
    // A pointer to member lets MakeButton store the button straight into the form;
    // &TForm1::SpeedButton3, for example, makes form.SpeedButton3 point at the new button.
    SpeedButton* TForm1::*member;
    const char* name;
    // Null leaves the button with no tooltip, as BARRA's entry does.
    const char* hint;
    ToolGlyph glyph;
    const char* caption;  // shown instead of a picture when not null
};

// In the order of the panel; the hidden ones are placed after the visible ones.
const ToolButtonSpec kVisibleButtons[] = {
    {&TForm1::SpeedButton3, "SpeedButton3", "Adiciona tema", ToolGlyph::AddTheme, nullptr},
    {&TForm1::SpeedButton17, "SpeedButton17", "Apaga temas selecionados", ToolGlyph::DeleteThemes,
     nullptr},
    {&TForm1::SpeedButton21, "SpeedButton21", "Ativa e desativa transparencia",
     ToolGlyph::Transparency, nullptr},
    {&TForm1::SpeedButton20, "SpeedButton20", "Copiar para clipboard", ToolGlyph::Clipboard,
     nullptr},
    {&TForm1::SpeedButton8, "SpeedButton8", "Imprime mapa - tela", ToolGlyph::Print, nullptr},
    {&TForm1::SpeedButton19, "SpeedButton19", "Ativa e desativa mensagens associadas",
     ToolGlyph::MapTips, nullptr},
    {&TForm1::SpeedButton1, "SpeedButton1", "Toda area - volta ao modo mapas",
     ToolGlyph::FullExtent, nullptr},
    {&TForm1::SpeedButton2, "SpeedButton2", "Zoom dentro", ToolGlyph::ZoomIn, nullptr},
    {&TForm1::SpeedButton4, "SpeedButton4", "Zoom fora", ToolGlyph::ZoomOut, nullptr},
    {&TForm1::SpeedButton5, "SpeedButton5", "Zoom Pan", ToolGlyph::Pan, nullptr},
    {&TForm1::SpeedButton7, "SpeedButton7", "Zoom tool", ToolGlyph::ZoomWindow, nullptr},
    {&TForm1::SpeedButton6, "SpeedButton6", "Pesquisa com cursor - função (i)", ToolGlyph::Identify,
     nullptr},
    {&TForm1::SpeedButton10, "SpeedButton10", "Realiza consultas", ToolGlyph::Query, nullptr},
    {&TForm1::SpeedButton27, "SpeedButton27", "Retira a seleção da consulta",
     ToolGlyph::ClearSelection, nullptr},
    {&TForm1::SpeedButton13, "SpeedButton13", "Cálculo de distâncias", ToolGlyph::Distance,
     nullptr},
    {&TForm1::SpeedButton9, "SpeedButton9", "Reclassifica", ToolGlyph::Reclassify, nullptr},
    {&TForm1::SpeedButton18, "SpeedButton18", "Exibir legendas", ToolGlyph::Legend, nullptr},
    {&TForm1::SpeedButton14, "SpeedButton14", "Volta a paleta orignal", ToolGlyph::OriginalPalette,
     nullptr},
    {&TForm1::SpeedButton25, "SpeedButton25", "Grava legenda", ToolGlyph::SaveLegend, nullptr},
    {&TForm1::SpeedButton34, "SpeedButton34", "Adiciona textos das tabelas", ToolGlyph::LabelTexts,
     nullptr},
    {&TForm1::SpeedButton15, "SpeedButton15", "Créditos de autoria", ToolGlyph::Credits, nullptr},
    {&TForm1::SpeedButton16, "SpeedButton16", "Ajuda", ToolGlyph::Help, nullptr},
    {&TForm1::M1, "M1", "Coloca a tela na memória 1", ToolGlyph::Blend, "M1"},
    {&TForm1::M2, "M2", "Coloca a tela na memória 2 e faz o blend", ToolGlyph::Blend, "M2"},
    {&TForm1::BOTAO2, "BOTAO2", "Transparencia de função memoria", ToolGlyph::Blend, nullptr},
    {&TForm1::SpeedButton37, "SpeedButton37", "Sai da função memoria", ToolGlyph::Blend, "XM"},
    {&TForm1::BARRA, "BARRA", nullptr, ToolGlyph::CoordinateBar, nullptr},
    {&TForm1::BOTAO3, "BOTAO3", "Serviços WMS", ToolGlyph::WmsServices, nullptr},
    {&TForm1::arcgisserver, "arcgisserver", "ArcGis Server Web", ToolGlyph::WebServer, nullptr},
    {&TForm1::SpeedButton33, "SpeedButton33", "Sai do programa", ToolGlyph::Exit, nullptr},
};

// These are made and hidden at once; of them only SpeedButton42 is later given a grid cell, and
// the rest stay outside the layout.
const ToolButtonSpec kHiddenButtons[] = {
    {&TForm1::SpeedButton42, "SpeedButton42", "Posição de coletores", ToolGlyph::Collectors,
     nullptr},
    {&TForm1::SpeedButton28, "SpeedButton28", "Iniciar a operação mover mapa", ToolGlyph::MoveMap,
     nullptr},
    {&TForm1::SpeedButton24, "SpeedButton24", "Barra de escalas", ToolGlyph::ScaleBar, nullptr},
    {&TForm1::SpeedButton12, "SpeedButton12", "Escala numérica", ToolGlyph::NumericScale, nullptr},
    {&TForm1::SpeedButton11, "SpeedButton11", "Ativa e desativa - coordenadas",
     ToolGlyph::Coordinates, nullptr},
};

// Builds one button parented to the panel and writes it into the form's member before returning
// it, so the code after the loops can use the members by name.
SpeedButton* MakeButton(TForm1& form, const ToolButtonSpec& entry, QWidget* parent) {
    auto* button = new SpeedButton(entry.name, parent);
    if (entry.hint) {
        button->setToolTip(QString::fromUtf8(entry.hint));
    }
    // A caption replaces the picture: the button shows bold text only and no icon is set, as for
    // M1, M2 and SpeedButton37.
    if (entry.caption) {
        button->setText(entry.caption);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        QFont bold = button->font();
        bold.setBold(true);
        button->setFont(bold);
    } else {
        button->setIcon(ToolIcon(entry.glyph));
        button->setIconSize(QSize(22, 22));
    }
    button->setFixedSize(kButtonSize, kButtonSize);
    form.*entry.member = button;
    return button;
}

}  // namespace

// Buttons fill the grid two to a row, entry i going to row i / 2 and column i % 2; the members
// used after the loops (tags, groups, icons) must already hold buttons, as the ones from the
// tables do once the loops have run.
void TForm1::BuildToolPanel() {
    ToolPanel = new Panel("ToolPanel", ClientArea);
    ToolPanel->setAttribute(Qt::WA_NoMousePropagation);
    auto* grid = new QGridLayout(ToolPanel);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->setSpacing(2);
    int index = 0;
    const int count = static_cast<int>(std::size(kVisibleButtons));
    for (const ToolButtonSpec& entry : kVisibleButtons) {
        SpeedButton* button = MakeButton(*this, entry, ToolPanel);
        // With the 30 visible entries, indices 0 to 28 fill rows 0 to 14; the exit, index 29, gets
        // an empty stretched row 15 above it and sits in row 16, spanning both columns.
        if (index == count - 1) {
            // The exit button stays apart, at the foot of the panel.
            grid->setRowStretch(index / 2 + 1, 1);
            grid->addWidget(button, index / 2 + 2, 0, 1, 2, Qt::AlignHCenter);
        } else {
            grid->addWidget(button, index / 2, index % 2);
        }
        ++index;
    }
    for (const ToolButtonSpec& entry : kHiddenButtons) {
        MakeButton(*this, entry, ToolPanel)->hide();
    }
    // The field-team opener shows while the map generator is chosen: it takes the free cell
    // after the last button instead of lying over the first one.
    const int free = count - 1;
    // With count 30, free is 29: row 14, column 1, beside index 28, the cell the exit button left
    // empty by moving down.
    grid->addWidget(SpeedButton42, free / 2, free % 2);

    SpeedButton3->SetTag(1);
    SpeedButton6->SetTag(2);
    // SpeedButton21 and SpeedButton18 each get a group index of their own, apart from the map
    // tools' group 1.
    SpeedButton21->SetGroupIndex(2);
    SpeedButton18->SetGroupIndex(3);
    // MapTools is parented to the form and holds the same seven tools that are put in group 1.
    MapTools = new ToolGroup(this);
    for (SpeedButton* tool : {SpeedButton19, SpeedButton5, SpeedButton7, SpeedButton6,
                              SpeedButton10, SpeedButton13, SpeedButton9}) {
        tool->SetGroupIndex(1);
        MapTools->Add(tool);
    }

    // Enabled and shown when the window first shows (FormShow).
    for (SpeedButton* b : {BARRA, BOTAO2, SpeedButton37, SpeedButton42, SpeedButton16,
                           SpeedButton15, SpeedButton33, BOTAO3}) {
        b->setEnabled(false);
    }
    // Hidden as well as disabled, these two leave their grid cells empty until they are shown.
    SpeedButton37->hide();
    BOTAO3->hide();
    // M2 starts disabled while M1 stays enabled, so M1 is the only one of the pair that can be
    // pressed first.
    M2->setEnabled(false);

    // These five are not in either table, so only their icons are set here; their members must
    // already point at buttons when this runs.
    SpeedButton29->setIcon(ToolIcon(ToolGlyph::MoveThemeStart));
    SpeedButton30->setIcon(ToolIcon(ToolGlyph::MoveUp));
    SpeedButton31->setIcon(ToolIcon(ToolGlyph::MoveDown));
    SpeedButton32->setIcon(ToolIcon(ToolGlyph::MoveThemeEnd));
    SpeedButton60->setIcon(ToolIcon(ToolGlyph::Credits));
}
