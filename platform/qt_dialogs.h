#pragma once

#include <QFileDialog>

#include <memory>

#include "platform/dialogs.h"

namespace platform {

// Real modal Qt dialogs, parented to the active window.
class QtMessageService final : public MessageService {
  public:
    void ShowMessage(const QString& text) override;
    int MessageBox(const QString& text, const QString& caption, int buttons) override;
};

class QtDialogService final : public DialogService {
  public:
    std::optional<QString> OpenFileName(const QString& title, const QString& filter,
                                        const QString& initialWindowsPath) override;
    std::optional<QString> SaveFileName(const QString& title, const QString& filter,
                                        const QString& initialWindowsPath,
                                        const QString& defaultSuffix = {}) override;
    std::optional<QColor> ChooseColor(const QColor& initial) override;
    std::optional<QString> InputBox(const QString& caption, const QString& prompt,
                                    const QString& defaultText) override;
    bool PrintSetup(QPrinter& printer) override;

    // Qt's own dialogs instead of the desktop's; on by default, so every desktop looks alike
    // and tests can drive them.
    static void SetUseQtFileDialog(bool on);

    // The file dialog that OpenFileName or SaveFileName shows, set up but not yet shown.
    std::unique_ptr<QFileDialog> MakeFileDialog(const QString& title, const QString& filter,
                                                const QString& initialWindowsPath,
                                                QFileDialog::AcceptMode mode) const;

  private:
    std::optional<QString> Run(QFileDialog& dialog);
    std::optional<QString> Chosen(const QString& native);

    // The folder of the last file chosen in one of these dialogs; empty before the first.
    QString lastFolder_;
};

}  // namespace platform
