/*
 * Test doubles for both services. Each call is logged in the public vectors and answered from the
 * front of the matching queue; an empty queue answers as a cancelled dialog would.
 * ScopedScriptedDialogs installs itself as both services when constructed and puts the previous
 * services back when destroyed, so it must outlive every call that reaches them.
 */
#include "platform/scripted_dialogs.h"

#include <QPrinter>

namespace platform {

namespace {

// Copies the front element before popping it. An empty queue gives nullopt, so each caller
// supplies its own cancel answer through value_or.
template <typename T>
std::optional<T> Take(std::deque<T>& queue) {
    if (queue.empty()) {
        return std::nullopt;
    }
    T front = queue.front();
    queue.pop_front();
    return front;
}

// The answer a user gets by dismissing the box. Yes/No has no Cancel button, so dismissing it
// counts as No.
int CancelAnswer(int buttons) {
    switch (buttons & 0xF) {
        case mb::Ok:
            return id::Ok;
        case mb::YesNo:
            return id::No;
        default:
            return id::Cancel;
    }
}

}  // namespace

void ScriptedDialogs::ShowMessage(const QString& text) {
    messages.push_back(text);
}

int ScriptedDialogs::MessageBox(const QString& text, const QString& caption, int buttons) {
    messages.push_back(text);
    captions.push_back(caption);
    // A queued answer is returned as it stands, even when it is not one of the box's buttons.
    return Take(messageBoxAnswers).value_or(CancelAnswer(buttons));
}

std::optional<QString> ScriptedDialogs::OpenFileName(const QString& title, const QString&,
                                                     const QString& initialWindowsPath) {
    requests.push_back(QStringLiteral("OpenFileName: ") + title);
    initialPaths.push_back(initialWindowsPath);
    return Take(openFileNames);
}

std::optional<QString> ScriptedDialogs::SaveFileName(const QString& title, const QString&,
                                                     const QString& initialWindowsPath,
                                                     const QString&) {
    requests.push_back(QStringLiteral("SaveFileName: ") + title);
    initialPaths.push_back(initialWindowsPath);
    return Take(saveFileNames);
}

std::optional<QColor> ScriptedDialogs::ChooseColor(const QColor&) {
    requests.push_back(QStringLiteral("ChooseColor"));
    return Take(colors);
}

std::optional<QString> ScriptedDialogs::InputBox(const QString& caption, const QString&,
                                                 const QString&) {
    requests.push_back(QStringLiteral("InputBox: ") + caption);
    return Take(inputs);
}

bool ScriptedDialogs::PrintSetup(QPrinter& printer) {
    requests.push_back(QStringLiteral("PrintSetup"));
    // Both queues are popped on every call, so a queued file is used up even when the setup is
    // declined. Tests must keep the two queues in step.
    const bool confirmed = Take(printSetups).value_or(false);
    const std::optional<QString> file = Take(printFiles);
    if (confirmed && file) {
        // PDF output makes the printer write to the named file instead of a device.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*file);
    }
    return confirmed;
}

// Each Install call returns the service it replaced; that service is kept here and put back by the
// destructor.
ScopedScriptedDialogs::ScopedScriptedDialogs()
    : previousMessages_(InstallMessageService(this)),
      previousDialogs_(InstallDialogService(this)) {}

ScopedScriptedDialogs::~ScopedScriptedDialogs() {
    InstallMessageService(previousMessages_);
    InstallDialogService(previousDialogs_);
}

}  // namespace platform
