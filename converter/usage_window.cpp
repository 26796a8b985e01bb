/*
 * Builds the usage window: a top-level window filled by a non-wrapping read-only-style memo
 * holding the usage text. It is centred over the main window the first time it is shown, and main
 * publishes it through Form2.
 */
#include "usage_window.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "converter_main_window.h"
#include "platform/window_position.h"

// Set by main for the lifetime of its event loop and reset to null before the window is destroyed.
TForm2* Form2 = nullptr;

// The text keeps its hand-made line breaks and space padding, which the constructor joins with
// newlines; the title lines are centred only by their leading spaces.
QStringList UsageTextLines() {
    return {
        QStringLiteral("                              UTILIZAÇÃO DO PROGRAMA CONVERSOR"),
        QStringLiteral(""),
        QStringLiteral(
            "Objetivo - O programa conversor serve para converter um arquivo txt provenien-"),
        QStringLiteral(
            "te do ArcMap com linha, coluna e atributo referente a um    arquivo   TIF raster,"),
        QStringLiteral(
            "para um arquivo txt que será utlizado como referencia   no   programa Quintara."),
        QStringLiteral(
            "Arquivos tif associados a este arquivo e com o  mesmo nome, obtido   pelo   "),
        QStringLiteral("programa conversor serão"),
        QStringLiteral("identificados com a função (i)  do Quintara."),
        QStringLiteral(""),
        QStringLiteral("                                               PROCEDIMENTO"),
        QStringLiteral("1) Utilizando o ArcMap  - passos"),
        QStringLiteral("a) ArcToolbox"),
        QStringLiteral("b)Convertion Tools"),
        QStringLiteral("c)FromRaster"),
        QStringLiteral("d) Raster to ASCII"),
        QStringLiteral("===> Gera um arquivo ASC contendo informações : LINHAS , COLUNAS,"),
        QStringLiteral("COORDENADAS ORIGINAIS, TAMANHO DA CÉLULA. Abra o arquivo"),
        QStringLiteral(" com o bloco de notas e anote estas inforamações que serã usadas abaixo."),
        QStringLiteral(" "),
        QStringLiteral("2) Rster to point"),
        QStringLiteral("   Converte para uma shape de pontos"),
        QStringLiteral(""),
        QStringLiteral(" 3) Abre a tabela da shape anteriormente obtida (2) e exporta a tabela"),
        QStringLiteral(" para ASC colocando a extensão txt. Esse arquivo servirá de entrada "),
        QStringLiteral(" para o programa CONVERTE e as informações obtidas em (d) de 1 "),
        QStringLiteral(" serão usadas no mesmo programa (cabeçario). "),
        QStringLiteral(""),
        QStringLiteral(""),
    };
}

// Qt::Window keeps it a separate top-level window even when a parent is given.
TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Programa Conversor "));
    resize(640, 520);
    // It opens over the converter's window, whose button shows it.
    platform::CentreOnFirstShow(*this,
                                [] { return Form1 != nullptr ? Form1->frameGeometry() : QRect(); });

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Without wrapping, the padded lines keep the layout they were typed with.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setPlainText(UsageTextLines().join(u'\n'));

    // The layout is owned by this window and stretches the memo over all of it, inside 8-pixel
    // margins.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(Memo1);
}
