/*
 * Wraps each event delivery of the application in a try block: a std::exception shows its what()
 * text, anything else shows a fixed message, and notify then returns false.
 */
#include "platform/error_handler.h"

#include "platform/dialogs.h"

namespace platform {

void ReportError(const std::exception& error) {
    Messages().ShowMessage(QString::fromUtf8(error.what()));
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ReportError(error);
    } catch (...) {
        Messages().ShowMessage(QStringLiteral("Erro desconhecido"));
    }
    return false;
}

}  // namespace platform
