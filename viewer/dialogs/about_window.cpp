/*
 * Builds the about window as a stand-alone window with a title and only a close button. From top
 * to bottom it holds a logo, a bold enlarged version label, a word-wrapped rich-text description
 * and a "Voltar" button that hides it again.
 */
#include "viewer/dialogs/about_window.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/window_position.h"
#include "viewer/tool_icons.h"

TForm6::TForm6(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("Form6");
    // On its first show the window is centred on the frame of the window that is active at that
    // time.
    platform::CentreOnFirstShow(*this, platform::ActiveWindowFrame);
    setWindowTitle(QStringLiteral("Créditos de autoria"));
    auto* column = new QVBoxLayout(this);

    auto* logo = new QLabel(this);
    logo->setPixmap(ToolIcon(ToolGlyph::Credits).pixmap(48, 48));
    logo->setAlignment(Qt::AlignCenter);
    column->addWidget(logo);

    Label1 = new QLabel(QStringLiteral("Quintara - v. 8.1.1"), this);
    Label1->setObjectName("Label1");
    QFont title = Label1->font();
    title.setBold(true);
    // The title font is 1.6 times the label's default size, so it scales with the system font.
    title.setPointSizeF(title.pointSizeF() * 1.6);
    Label1->setFont(title);
    Label1->setAlignment(Qt::AlignCenter);
    column->addWidget(Label1);

    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setText(QStringLiteral(
        "<p>Visualizador de mapas geológicos e de outros mapas de geociências: temas shape e "
        "imagens georreferenciadas, legendas, classificação, consultas por atributos, "
        "identificação de feições, medida de distâncias e projetos.</p>"
        "<p>Acompanha o conversor <b>converte</b>, que transforma tabelas de pontos de uma grade "
        "nos arquivos de células lidos pela identificação de imagens TIF.</p>"
        "<p><b>Ulvena</b> &mdash; <b>Orbasca</b></p>"
        "<p>Feito com Qt e GDAL.</p>"));
    column->addWidget(Label2);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setText(QStringLiteral("Voltar"));
    column->addWidget(SpeedButton1, 0, Qt::AlignHCenter);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    // The fixed width lets the word-wrapped description decide the window's height.
    setFixedWidth(460);
}

TForm6::~TForm6() = default;

void TForm6::SpeedButton1Click() {
    // The window is hidden, not closed, so its widgets stay built for the next time it is shown.
    hide();
}
