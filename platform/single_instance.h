#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace platform {

// One running copy per user: the first copy listens on a local socket named after the key and
// the user; a later copy finds it, asks it to show itself and should then end.
class SingleInstance final : public QObject {
    Q_OBJECT
  public:
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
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
