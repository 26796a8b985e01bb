/*
 * Every override records a non-fatal gtest failure that names the kind of dialog, and its text,
 * caption or title where it has one. It then answers the way a dismissing user would: Cancel, no
 * value, or false. The test goes on running with the code under test on its cancel path, so one
 * stray dialog does not hide the rest of the test's checks.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/dialogs.h"

namespace viewer_tests {

// The services in place when a test installed none: any message or dialog is a failure of the
// running test, reported with its text, and is answered as cancelled.
class UnexpectedDialogs final : public platform::MessageService, public platform::DialogService {
  public:
    void ShowMessage(const QString& text) override {
        ADD_FAILURE() << "unexpected message: " << text.toStdString();
    }
    int MessageBox(const QString& text, const QString& caption, int) override {
        ADD_FAILURE() << "unexpected message box " << caption.toStdString() << ": "
                      << text.toStdString();
        // The caller gets Cancel, not OK, the same answer as a user who closed the box without
        // agreeing.
        return platform::id::Cancel;
    }
    std::optional<QString> OpenFileName(const QString& title, const QString&,
                                        const QString&) override {
        ADD_FAILURE() << "unexpected open dialog: " << title.toStdString();
        // An empty optional stands for a dismissed dialog, so the caller receives no file name to
        // open.
        return std::nullopt;
    }
    std::optional<QString> SaveFileName(const QString& title, const QString&, const QString&,
                                        const QString&) override {
        ADD_FAILURE() << "unexpected save dialog: " << title.toStdString();
        return std::nullopt;
    }
    std::optional<QColor> ChooseColor(const QColor&) override {
        ADD_FAILURE() << "unexpected colour dialog";
        return std::nullopt;
    }
    std::optional<QString> InputBox(const QString& caption, const QString&,
                                    const QString&) override {
        ADD_FAILURE() << "unexpected input box: " << caption.toStdString();
        return std::nullopt;
    }
    bool PrintSetup(QPrinter&) override {
        ADD_FAILURE() << "unexpected print dialog";
        return false;
    }
};

}  // namespace viewer_tests
