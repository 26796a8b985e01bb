// The peer of the viewer's start-up: a minimal Qt 6 main window with a menu, a tool bar and a
// status bar, shown maximised like the viewer's. With QUINTARA_EXIT_AFTER_FIRST_PAINT set it ends
// right after its first paint, as the viewer does (bench/compare_startup.sh).

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "platform/first_paint_exit.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Janela mínima"));
    for (const char* title : {"&Arquivo", "Temas", "Zoom", "Ajuda"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(title));
        menu->addAction(QStringLiteral("Abrir"));
        menu->addAction(QStringLiteral("Sair"));
    }
    QToolBar* tools = window.addToolBar(QStringLiteral("Ferramentas"));
    for (const char* name : {"Abrir", "Zoom dentro", "Zoom fora", "Toda area"}) {
        tools->addAction(QString::fromUtf8(name));
    }
    window.setCentralWidget(new QLabel(QStringLiteral("mapa")));
    window.statusBar()->showMessage(QStringLiteral("Pronto"));
    const platform::FirstPaintExit firstPaintExit(window);
    window.showMaximized();
    return QApplication::exec();
}
