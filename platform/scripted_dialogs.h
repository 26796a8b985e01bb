#pragma once

#include <QColor>
#include <QString>

#include <deque>
#include <optional>
#include <vector>

#include "platform/dialogs.h"

namespace platform {

// Message and dialog services for tests: every message is recorded, every dialog takes its
// answer from a queue. An empty queue answers as a cancelled dialog would.
class ScriptedDialogs : public MessageService, public DialogService {
  public:
    // Texts of every ShowMessage and MessageBox, in order.
    std::vector<QString> messages;
    // Captions of every MessageBox, and one line per dialog asked for ("OpenFileName: <title>").
    std::vector<QString> captions;
    std::vector<QString> requests;
    // The initial path (Windows form, or a pattern such as "*.txt") of every file dialog.
    std::vector<QString> initialPaths;

    // Answers, taken from the front. MessageBox with an empty queue answers id::Ok for an OK-only
    // box, id::No for Yes/No and id::Cancel otherwise.
    std::deque<int> messageBoxAnswers;
    std::deque<QString> openFileNames;  // Windows form
    std::deque<QString> saveFileNames;  // Windows form
    std::deque<QColor> colors;
    std::deque<QString> inputs;
    std::deque<bool> printSetups;
    // A confirmed print dialog with a name queued here prints to that PDF file (native path),
    // as a user who picks printing to a file.
    std::deque<QString> printFiles;

    void ShowMessage(const QString& text) override;
    int MessageBox(const QString& text, const QString& caption, int buttons) override;

    std::optional<QString> OpenFileName(const QString& title, const QString& filter,
                                        const QString& initialWindowsPath) override;
    std::optional<QString> SaveFileName(const QString& title, const QString& filter,
                                        const QString& initialWindowsPath,
                                        const QString& defaultSuffix = {}) override;
    std::optional<QColor> ChooseColor(const QColor& initial) override;
    std::optional<QString> InputBox(const QString& caption, const QString& prompt,
                                    const QString& defaultText) override;
    bool PrintSetup(QPrinter& printer) override;
};

// Installs a ScriptedDialogs as both services for its lifetime, then puts back the previous ones.
class ScopedScriptedDialogs final : public ScriptedDialogs {
  public:
    ScopedScriptedDialogs();
    ~ScopedScriptedDialogs() override;
    ScopedScriptedDialogs(const ScopedScriptedDialogs&) = delete;
    ScopedScriptedDialogs& operator=(const ScopedScriptedDialogs&) = delete;

  private:
    MessageService* previousMessages_;
    DialogService* previousDialogs_;
};

}  // namespace platform
