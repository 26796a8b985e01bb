#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace platform {

// The screen the program shows its windows on: the X display with its screen (":0" is ":0.0"),
// the Wayland socket, or the platform's own name where there is neither (offscreen).
QString DisplayName(const QString& platformName, const QString& x11Display,
                    const QString& waylandDisplay);
// The display of the running application, from its platform and the environment.
QString CurrentDisplayName();

// One running copy per user and display: the first copy listens on a local socket named after
// the key, the user and the display; a later copy on the same display finds it, asks it to show
// itself and should then end. A copy started on another display runs on its own.
class SingleInstance final : public QObject {
    Q_OBJECT
  public:
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    SingleInstance(const QString& key, const QString& display, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another copy is running (it has been asked to show itself). Otherwise this
    // object starts listening and emits ShowRequested whenever a later copy starts.
    bool AnotherIsRunning();

    QString ServerName() const { return serverName_; }

  signals:
    void ShowRequested();

  private:
    void AcceptConnections();

    QString serverName_;
    QLocalServer* server_ = nullptr;  // owned through Qt's parent
};

}  // namespace platform
