#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace support {

// A temporary $QUINTARA_HOME with its drive_c folder, for one test; the previous value of the
// variable comes back and the folder is removed at the end.
class TestHome final {
  public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    QString Path() const;    // the home folder (native)
    QString DriveC() const;  // its drive_c folder (native)
    // Creates a file below drive_c ("dados/geo.cor") with the given bytes; returns its native path.
    QString CreateFile(const QString& relativePath, const QByteArray& bytes = {}) const;
    QByteArray ReadFile(const QString& nativePath) const;

  private:
    QTemporaryDir dir_;
    QByteArray previous_;
    bool hadPrevious_ = false;
};

}  // namespace support
