/*
 * Implements the message and dialog services with real modal Qt dialogs, each parented to
 * whichever window is active when it opens. File dialogs are built by MakeFileDialog and run by
 * Run, which passes the first selected file to Chosen. Chosen records that file's folder in
 * lastFolder_, so later dialogs can start from it, and returns the path in Windows form. Message
 * boxes turn the caller's button and icon bits into Qt's standard buttons and icons, then turn the
 * pressed button back into an id value. A file-scope flag, shared by every instance, picks Qt's
 * own file dialog or the desktop's.
 */
#include "platform/qt_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/file_dialog.h"
#include "platform/paths.h"
#include "platform/screen_message_box.h"
#include "platform/window_title.h"

namespace platform {

namespace {

// Shared by every QtDialogService because SetUseQtFileDialog is static. It is read each time a
// file dialog is built, so a change affects only dialogs made afterwards.
bool useQtFileDialog = true;

// Qt returns nullptr when none of the application's windows is active, and the dialog then opens
// as a top-level window.
QWidget* DialogParent() {
    return QApplication::activeWindow();
}

QString ApplicationTitle() {
    const QString name = QApplication::applicationDisplayName();
    // Used when the application has set no display name.
    return name.isEmpty() ? QStringLiteral("Quintara-Ulvena") : name;
}

QFileDialog::Options FileDialogOptions() {
    // An empty option set lets Qt show the desktop's native dialog.
    return useQtFileDialog ? QFileDialog::DontUseNativeDialog : QFileDialog::Options();
}

}  // namespace

std::unique_ptr<QFileDialog> QtDialogService::MakeFileDialog(const QString& title,
                                                             const QString& filter,
                                                             const QString& initialWindowsPath,
                                                             QFileDialog::AcceptMode mode) const {
    // The folder of the previous choice is passed along with the caller's path, so the start
    // folder can depend on both.
    return BuildFileDialog(DialogParent(), title, filter,
                           StartOfFileDialog(initialWindowsPath, lastFolder_), mode,
                           FileDialogOptions());
}

std::optional<QString> QtDialogService::Run(QFileDialog& dialog) {
    // A cancelled dialog and one accepted with nothing selected both give nullopt. Only the first
    // selected file is ever used.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return Chosen(dialog.selectedFiles().constFirst());
}

// An empty name returns before lastFolder_ is touched, so the remembered folder stays as it was.
std::optional<QString> QtDialogService::Chosen(const QString& native) {
    if (native.isEmpty()) {
        return std::nullopt;
    }
    // absolutePath drops the file name and keeps its folder, e.g. "/home/u/a.txt" gives "/home/u".
    lastFolder_ = QFileInfo(native).absolutePath();
    return ToWindowsPath(native);
}

void QtMessageService::ShowMessage(const QString& text) {
    ScreenMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok,
                         DialogParent());
    FitWidthToTitle(box);
    box.exec();
}

// The low four bits choose the button set and the next four bits choose the icon, e.g. mb::YesNo |
// mb::IconQuestion gives Yes and No with a question icon. A button value that matches no case
// falls back to a single OK button.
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
    ScreenMessageBox box(icon, caption, text, standard, DialogParent());
    FitWidthToTitle(box);
    // Any result other than Ok, Yes or No, Cancel included, is reported as id::Cancel.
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
    const auto dialog = MakeFileDialog(title, filter, initialWindowsPath, QFileDialog::AcceptOpen);
    return Run(*dialog);
}

std::optional<QString> QtDialogService::SaveFileName(const QString& title, const QString& filter,
                                                     const QString& initialWindowsPath,
                                                     const QString& defaultSuffix) {
    const auto dialog = MakeFileDialog(title, filter, initialWindowsPath, QFileDialog::AcceptSave);
    // With the default empty suffix, names are kept exactly as the user typed them.
    dialog->setDefaultSuffix(defaultSuffix);
    return Run(*dialog);
}

std::optional<QColor> QtDialogService::ChooseColor(const QColor& initial) {
    // Qt returns an invalid color when the user cancels, which becomes nullopt here.
    const QColor chosen = QColorDialog::getColor(initial, DialogParent());
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    return chosen;
}

std::optional<QString> QtDialogService::InputBox(const QString& caption, const QString& prompt,
                                                 const QString& defaultText) {
    QInputDialog dialog(DialogParent());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.minimumSizeHint();  // builds the dialog's layout, which the title's width goes into
    FitWidthToTitle(dialog);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.textValue();
}

bool QtDialogService::PrintSetup(QPrinter& printer) {
    QPrintDialog dialog(&printer, DialogParent());
    // The dialog edits the caller's printer directly. The return value tells only whether the user
    // confirmed.
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogService::SetUseQtFileDialog(bool on) {
    useQtFileDialog = on;
}

}  // namespace platform
