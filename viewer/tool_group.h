#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class SpeedButton;

// Map tools: at most one button of the group is down, and all may be up (pressing the down
// button again raises it). QButtonGroup cannot leave an exclusive group empty, hence this class.
class ToolGroup : public QObject {
    Q_OBJECT
  public:
    explicit ToolGroup(QObject* parent = nullptr) : QObject(parent) {}

    void Add(SpeedButton* button);
    // The button that is down, or null when all are up.
    SpeedButton* DownButton() const;
    void ReleaseAll();
    const std::vector<QPointer<SpeedButton>>& Buttons() const { return buttons_; }

  private:
    void RaiseOthers(SpeedButton* pressed);

    std::vector<QPointer<SpeedButton>> buttons_;
};
