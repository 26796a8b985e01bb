#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QPrinter;

namespace platform {

// Buttons and answers of MessageBox, with the Windows values the handlers compare against.
namespace mb {
inline constexpr int Ok = 0x0;
inline constexpr int OkCancel = 0x1;
inline constexpr int YesNoCancel = 0x3;
inline constexpr int YesNo = 0x4;
inline constexpr int IconError = 0x10;
inline constexpr int IconQuestion = 0x20;
inline constexpr int IconWarning = 0x30;
inline constexpr int IconInformation = 0x40;
}  // namespace mb

namespace id {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace id

class MessageService {
  public:
    virtual ~MessageService() = default;

    // A modal box with the text and an OK button.
    virtual void ShowMessage(const QString& text) = 0;

    // A modal box with the given mb:: buttons (and icon); returns the id:: of the pressed one.
    virtual int MessageBox(const QString& text, const QString& caption, int buttons) = 0;
};

// The common dialogs. Filters use Qt syntax ("Shapefiles (*.shp *.SHP);;Todos (*)"); paths go in
// and come out in Windows form. An empty optional (or false) means the user cancelled.
class DialogService {
  public:
    virtual ~DialogService() = default;

    virtual std::optional<QString> OpenFileName(const QString& title, const QString& filter,
                                                const QString& initialWindowsPath) = 0;
    // `defaultSuffix` ("jjj", no dot) is added when the user types a name without one.
    virtual std::optional<QString> SaveFileName(const QString& title, const QString& filter,
                                                const QString& initialWindowsPath,
                                                const QString& defaultSuffix = {}) = 0;
    virtual std::optional<QColor> ChooseColor(const QColor& initial) = 0;
    virtual std::optional<QString> InputBox(const QString& caption, const QString& prompt,
                                            const QString& defaultText) = 0;
    // Lets the user choose and set up the printer; false when cancelled.
    virtual bool PrintSetup(QPrinter& printer) = 0;
};

// The installed services: the Qt ones unless a test installed others.
MessageService& Messages();
DialogService& Dialogs();

// Install a service (nullptr: back to the Qt one); returns the one installed before.
MessageService* InstallMessageService(MessageService* service);
DialogService* InstallDialogService(DialogService* service);

}  // namespace platform
