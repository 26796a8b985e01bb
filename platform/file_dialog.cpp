#include "platform/file_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QStringList>

#include "platform/paths.h"

namespace platform {

namespace {

bool IsFolder(const QString& native) {
    return !native.isEmpty() && QFileInfo(native).isDir();
}

bool IsPattern(const QString& name) {
    return name.contains(u'*') || name.contains(u'?');
}

// A Qt file dialog whose name box may hold a pattern, as a Windows dialog's may: confirming a
// pattern shows only the files that match it instead of choosing a file of that name.
class NameBoxFileDialog final : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;

  protected:
    void accept() override {
        const QLineEdit* box = NameBox(*this);
        const QString typed = box ? box->text().trimmed() : QString();
        if (!IsPattern(typed)) {
            QFileDialog::accept();
            return;
        }
        if (auto* files = findChild<QFileSystemModel*>()) {
            QStringList patterns;
            for (const QString& pattern : typed.split(u';', Qt::SkipEmptyParts)) {
                patterns.append(pattern.trimmed());
            }
            files->setNameFilters(patterns);
        }
    }
};

}  // namespace

FileDialogStart StartOfFileDialog(const QString& initialWindowsPath, const QString& lastFolder) {
    if (!initialWindowsPath.isEmpty() && !IsPattern(initialWindowsPath)) {
        const QString whole = ToNativePath(initialWindowsPath);
        if (IsFolder(whole)) {
            return {whole, {}};
        }
    }
    const QString name = FileNameOf(initialWindowsPath);
    const QString ownFolder = FolderOf(initialWindowsPath);
    if (!ownFolder.isEmpty()) {
        const QString folder = ToNativePath(ownFolder);
        if (IsFolder(folder)) {
            return {folder, name};
        }
    }
    if (IsFolder(lastFolder)) {
        return {lastFolder, name};
    }
    // First use: drive C's folder, where the program keeps its files, never the folder the
    // process happened to start in.
    const QString driveC = ToNativePath(QStringLiteral("C:\\"));
    return {IsFolder(driveC) ? driveC : QDir::homePath(), name};
}

std::unique_ptr<QFileDialog> BuildFileDialog(QWidget* parent, const QString& title,
                                             const QString& filter, const FileDialogStart& start,
                                             QFileDialog::AcceptMode mode,
                                             QFileDialog::Options options) {
    auto dialog = std::make_unique<NameBoxFileDialog>(parent, title, start.folder, filter);
    dialog->setOptions(options);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    dialog->setDirectory(start.folder);
    if (!start.name.isEmpty()) {
        // A path in the folder, so an existing file is also selected in the list.
        dialog->selectFile(QDir(start.folder).filePath(start.name));
    }
    return dialog;
}

QLineEdit* NameBox(const QFileDialog& dialog) {
    return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

}  // namespace platform
