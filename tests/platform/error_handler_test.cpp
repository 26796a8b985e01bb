/*
 * Checks platform pieces that keep the program running and tidy. GuardedApplication must catch
 * exceptions thrown by event handlers, show their text through the dialogs and carry on.
 * CursorGuard must remove its busy cursor however its scope ends. The physical-memory query must
 * give a real value and accept a replacement function. The first test asserts that the running
 * application is a GuardedApplication.
 */
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/cursor_guard.h"
#include "platform/error_handler.h"
#include "platform/memory.h"
#include "platform/scripted_dialogs.h"
#include "platform/text_file.h"
#include "support/qt_printers.h"

namespace {

class ThrowingObject : public QObject {
  public:
    int handled = 0;
    // Counts and throws a TextFileError for QEvent::User, and throws a plain int for User + 1.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            ++handled;
            throw platform::TextFileError("Não foi possível abrir o arquivo C:\\x.jjj");
        }
        if (e->type() == QEvent::User + 1) {
            throw 42;  // not even an exception class
        }
        return QObject::event(e);
    }
};

TEST(ErrorHandler, AnErrorInAHandlerIsShownAndTheProgramGoesOn) {
    ASSERT_NE(qobject_cast<platform::GuardedApplication*>(QCoreApplication::instance()), nullptr);
    // While this object lives, dialog messages are collected in scripted.messages instead of being
    // shown.
    platform::ScopedScriptedDialogs scripted;
    ThrowingObject object;
    QEvent first(QEvent::User);
    // Through sendEvent the exception is caught, so the call returns false instead of unwinding
    // through the test.
    EXPECT_FALSE(QCoreApplication::sendEvent(&object, &first));
    // Posted events run from the event loop, as a click does.
    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&object, new QEvent(static_cast<QEvent::Type>(QEvent::User + 1)));
    // Both posted events run in this one call, so the second must still be delivered after the
    // first one throws.
    QCoreApplication::processEvents();
    // The int case does not count, so only the two User events add up to 2.
    EXPECT_EQ(object.handled, 2);
    ASSERT_EQ(scripted.messages.size(), 3u);
    EXPECT_EQ(scripted.messages[0], "Não foi possível abrir o arquivo C:\\x.jjj");
    EXPECT_EQ(scripted.messages[1], scripted.messages[0]);
    // The int carries no text, so its message is only required to be non-empty.
    EXPECT_FALSE(scripted.messages[2].isEmpty());
}

TEST(CursorGuard, BusyCursorIsRestoredOnEveryWayOut) {
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        platform::CursorGuard guard;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Leaving the scope through an exception must also restore the cursor.
    try {
        platform::CursorGuard guard;
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Memory, RealValueAndReplacement) {
    EXPECT_GT(platform::InstalledPhysicalMemory(), 16ull * 1024 * 1024);
    platform::SetPhysicalMemoryFunction([] { return quint64{64} * 1024 * 1024; });
    EXPECT_EQ(platform::InstalledPhysicalMemory(), 64ull * 1024 * 1024);
    platform::SetPhysicalMemoryFunction({});
    // The replacement returned 64 MiB, so a value above it shows the real query is back. This
    // assumes the machine running the test has more memory than that.
    EXPECT_GT(platform::InstalledPhysicalMemory(), 64ull * 1024 * 1024);
}

}  // namespace
