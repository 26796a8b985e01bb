#pragma once

#include <QColor>
#include <QString>

// The settings of a window's common dialogs. The dialogs themselves are shown through
// platform::Dialogs(); these hold what the window keeps between uses (title, filter, the last
// file name) under the components' names.
struct FileDialogComponent {
    QString Title;
    QString Filter;  // Qt syntax: "Projetos (*.jjj)"
    QString FileName;
    QString InitialDir;
};

struct ColorDialogComponent {
    QColor Color = Qt::black;
};

struct PrintDialogComponent {
    int Copies = 1;
};
