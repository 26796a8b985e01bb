// The main menu. Top-level entries keep their order: handlers switch them by position.

#include <QMenu>

#include "viewer/main_menu.h"
#include "viewer/simplefrm/simplefrm.h"

namespace {

// Adds a submenu entry and gives it an object name, so the entry can also be found by name.
QAction* Entry(QMenu* menu, const QString& caption, const QString& name) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

// A plain action added straight to the bar takes a top-level position just as a submenu does.
QAction* TopEntry(MainMenu* bar, const QString& caption, const QString& name) {
    QAction* action = bar->addAction(caption);
    action->setObjectName(name);
    return action;
}

// The submenu and its bar action get separate names, the action's ending in "Action". For example,
// ZoomMenu's bar entry becomes ZoomMenuAction.
QMenu* TopMenu(MainMenu* bar, const QString& caption, const QString& name) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name + "Action");
    return menu;
}

}  // namespace

// Top-level positions run 0 to 15 in the order below, from Arquivo to Sair. Inserting, removing or
// moving a top entry shifts the positions that x1Click and ReturnFromWms enable and disable.
void TForm1::BuildMenu() {
    MainMenu1 = new MainMenu("MainMenu1", this);
    setMenuBar(MainMenu1);

    ArquivoMenu = TopMenu(MainMenu1, "&Arquivo", "ArquivoMenu");
    NewMap1 = Entry(ArquivoMenu, "&Novo projeto", "NewMap1");
    Projeto1 = Entry(ArquivoMenu, "Abrir projeto", "Projeto1");
    Gravaprojeto1 = Entry(ArquivoMenu, "Gravar projeto", "Gravaprojeto1");
    Grvatela1 = Entry(ArquivoMenu, "Grava_tela_tif", "Grvatela1");
    Gravatelabmp1 = Entry(ArquivoMenu, "Grava_tela_bmp", "Gravatelabmp1");
    GravaEMF1 = Entry(ArquivoMenu, "Grava_EMF", "GravaEMF1");
    Exit1 = Entry(ArquivoMenu, "&Sair", "Exit1");

    TemasMenu = TopMenu(MainMenu1, "Temas", "TemasMenu");
    AdicionaMapas1 = Entry(TemasMenu, "Adicionar temas", "AdicionaMapas1");
    Apaganveis1 = Entry(TemasMenu, "Excluir temas", "Apaganveis1");

    Imprime1 = TopEntry(MainMenu1, "Imprimir", "Imprime1");

    ZoomMenu = TopMenu(MainMenu1, "Zoom", "ZoomMenu");
    Zoom1 = Entry(ZoomMenu, "Zoom +", "Zoom1");
    Zoom2 = Entry(ZoomMenu, "Zoom -", "Zoom2");
    Zoomjanela1 = Entry(ZoomMenu, "Zoom janela", "Zoomjanela1");
    Mapainteiro1 = Entry(ZoomMenu, "Zoom pan", "Mapainteiro1");
    Mapainteiromantendocores1 = Entry(ZoomMenu, "Mapa inteiro", "Mapainteiromantendocores1");

    PesqMenu = TopMenu(MainMenu1, "Pesq", "PesqMenu");
    Query1 = Entry(PesqMenu, "Ativa pesquisa por cursor", "Query1");
    Desativaseleo1 = Entry(PesqMenu, "Pesquisa  por query", "Desativaseleo1");
    Retiraraseleoquery1 = Entry(PesqMenu, "Retirar a seleção - query", "Retiraraseleoquery1");

    Cor1 = TopEntry(MainMenu1, "Reclassificar", "Cor1");

    LegendaMenu = TopMenu(MainMenu1, "Legenda", "LegendaMenu");
    Ativaedesativa2 = Entry(LegendaMenu, "Ativa", "Ativaedesativa2");
    Gravalegenda1 = Entry(LegendaMenu, "Grava legenda", "Gravalegenda1");
    Retornaapaletadecoresoriginal1 =
        Entry(LegendaMenu, "Retorna a paleta de cores original", "Retornaapaletadecoresoriginal1");

    Clculodedistancias1 = TopEntry(MainMenu1, "Distâncias", "Clculodedistancias1");
    CopiaClipboard1 = TopEntry(MainMenu1, "Clipboard", "CopiaClipboard1");
    Mensagens1 = TopEntry(MainMenu1, "Mensagens", "Mensagens1");
    Label8 = TopEntry(MainMenu1, "Texto", "Label8");
    Zoomcoord1 = TopEntry(MainMenu1, "Zoom_coord", "Zoomcoord1");
    Conexes1 = TopEntry(MainMenu1, "Conexões", "Conexes1");
    Ajuda1 = TopEntry(MainMenu1, "Ajuda", "Ajuda1");
    WMSservio1 = TopEntry(MainMenu1, "WMS", "WMSservio1");
    Sair1 = TopEntry(MainMenu1, "Sair", "Sair1");

    // Only these three entries get a handler in this method. Exit1 in the Arquivo submenu and
    // Sair1 on the bar run different handlers.
    connect(Exit1, &QAction::triggered, this, [this] { Exit1Click(); });
    connect(Conexes1, &QAction::triggered, this, [this] { Conexes1Click(); });
    connect(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });
}
