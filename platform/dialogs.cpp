/*
 * Keeps one installed pointer per service and hands out either it or a function-local static Qt
 * service, built on first use. Installing swaps the pointer and returns the old one so a test can
 * put it back; this code never deletes an installed object.
 */
#include "platform/dialogs.h"

#include "platform/qt_dialogs.h"

namespace platform {

namespace {

MessageService* installedMessages = nullptr;
DialogService* installedDialogs = nullptr;

QtMessageService& DefaultMessages() {
    static QtMessageService service;
    return service;
}

QtDialogService& DefaultDialogs() {
    static QtDialogService service;
    return service;
}

}  // namespace

MessageService& Messages() {
    return installedMessages ? *installedMessages : DefaultMessages();
}

DialogService& Dialogs() {
    return installedDialogs ? *installedDialogs : DefaultDialogs();
}

MessageService* InstallMessageService(MessageService* service) {
    MessageService* previous = installedMessages;
    installedMessages = service;
    return previous;
}

DialogService* InstallDialogService(DialogService* service) {
    DialogService* previous = installedDialogs;
    installedDialogs = service;
    return previous;
}

}  // namespace platform
