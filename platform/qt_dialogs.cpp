#include "platform/qt_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/paths.h"

namespace platform {

namespace {

bool useQtFileDialog = true;

QWidget* DialogParent() {
    return QApplication::activeWindow();
}

QString ApplicationTitle() {
    const QString name = QApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Quintara-Ulvena") : name;
}

QFileDialog::Options FileDialogOptions() {
    return useQtFileDialog ? QFileDialog::DontUseNativeDialog : QFileDialog::Options();
}

// Where a file dialog starts: the folder (and file) of the Windows path, when it has a drive.
QString InitialNative(const QString& initialWindowsPath) {
    return initialWindowsPath.isEmpty() ? QString() : ToNativePath(initialWindowsPath);
}

std::optional<QString> WindowsResult(const QString& native) {
    if (native.isEmpty()) {
        return std::nullopt;
    }
    return ToWindowsPath(native);
}

}  // namespace

void QtMessageService::ShowMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok, DialogParent());
    box.exec();
}

int QtMessageService::MessageBox(const QString& text, const QString& caption, int buttons) {
    QMessageBox::StandardButtons standard;
    switch (buttons & 0xF) {
        case mb::OkCancel:
            standard = QMessageBox::Ok | QMessageBox::Cancel;
            break;
        case mb::YesNoCancel:
            standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            break;
        case mb::YesNo:
            standard = QMessageBox::Yes | QMessageBox::No;
            break;
        default:
            standard = QMessageBox::Ok;
            break;
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (buttons & 0xF0) {
        case mb::IconError:
            icon = QMessageBox::Critical;
            break;
        case mb::IconQuestion:
            icon = QMessageBox::Question;
            break;
        case mb::IconWarning:
            icon = QMessageBox::Warning;
            break;
        case mb::IconInformation:
            icon = QMessageBox::Information;
            break;
        default:
            break;
    }
    QMessageBox box(icon, caption, text, standard, DialogParent());
    switch (box.exec()) {
        case QMessageBox::Ok:
            return id::Ok;
        case QMessageBox::Yes:
            return id::Yes;
        case QMessageBox::No:
            return id::No;
        default:
            return id::Cancel;
    }
}

std::optional<QString> QtDialogService::OpenFileName(const QString& title, const QString& filter,
                                                     const QString& initialWindowsPath) {
    return WindowsResult(QFileDialog::getOpenFileName(DialogParent(), title,
                                                      InitialNative(initialWindowsPath), filter,
                                                      nullptr, FileDialogOptions()));
}

std::optional<QString> QtDialogService::SaveFileName(const QString& title, const QString& filter,
                                                     const QString& initialWindowsPath,
                                                     const QString& defaultSuffix) {
    QFileDialog dialog(DialogParent(), title, QString(), filter);
    dialog.setOptions(FileDialogOptions());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    const QString initial = InitialNative(initialWindowsPath);
    if (!initial.isEmpty()) {
        const QFileInfo info(initial);
        if (info.isDir()) {
            dialog.setDirectory(initial);
        } else {
            dialog.setDirectory(info.absolutePath());
            dialog.selectFile(info.fileName());
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return WindowsResult(dialog.selectedFiles().constFirst());
}

std::optional<QColor> QtDialogService::ChooseColor(const QColor& initial) {
    const QColor chosen = QColorDialog::getColor(initial, DialogParent());
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    return chosen;
}

std::optional<QString> QtDialogService::InputBox(const QString& caption, const QString& prompt,
                                                 const QString& defaultText) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(DialogParent(), caption, prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok) {
        return std::nullopt;
    }
    return text;
}

bool QtDialogService::PrintSetup(QPrinter& printer) {
    QPrintDialog dialog(&printer, DialogParent());
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogService::SetUseQtFileDialog(bool on) {
    useQtFileDialog = on;
}

}  // namespace platform
