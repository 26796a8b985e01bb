#pragma once

#include <stdexcept>
#include <string>

#include <QString>

namespace mapcontrol {

// The one error the control throws for a failure other than a file that cannot be opened
// (unknown field name, statistics of a text field, ...). Its text is meant for a message box.
class MapControlError : public std::runtime_error {
  public:
    explicit MapControlError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& Message() const { return message_; }

  private:
    QString message_;
};

}  // namespace mapcontrol
