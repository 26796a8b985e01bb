#pragma once

#include <QFileDialog>
#include <QString>

#include <memory>

class QLineEdit;

namespace platform {

// Where a file dialog opens and what its name box holds, from the path the caller proposes.
struct FileDialogStart {
    QString folder;  // native
    QString name;    // a file name, a pattern such as "*.txt", or empty
};

// The proposal's own folder (a Windows path with a folder, or one naming a folder) when it
// exists; otherwise `lastFolder` (native) when it exists; otherwise drive C's folder (the home
// folder when even that is missing). The name is what follows the last "\".
FileDialogStart StartOfFileDialog(const QString& initialWindowsPath, const QString& lastFolder);

// A Qt file dialog set up to open at `start`, its list filtered by `filter` (Qt syntax), with
// `start.name` in its name box. A pattern typed in the name box and confirmed filters the list
// and leaves the dialog open, so "*.txt" is never taken for a file name.
std::unique_ptr<QFileDialog> BuildFileDialog(QWidget* parent, const QString& title,
                                             const QString& filter, const FileDialogStart& start,
                                             QFileDialog::AcceptMode mode,
                                             QFileDialog::Options options);

// The name box of a dialog built above; nullptr for a desktop dialog, which has its own.
QLineEdit* NameBox(const QFileDialog& dialog);

}  // namespace platform
