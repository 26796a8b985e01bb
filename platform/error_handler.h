#pragma once

#include <QApplication>

#include <exception>

namespace platform {

// Shows the text of an error that ended a handler, through Messages().
void ReportError(const std::exception& error);

// The application object of both programs: an exception thrown inside any event handler is
// shown in a message box and the program keeps running, as the window toolkit did.
class GuardedApplication : public QApplication {
    Q_OBJECT
  public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace platform
