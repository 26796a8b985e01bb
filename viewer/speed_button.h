#pragma once

#include <QToolButton>

// A tool button as the main window uses it: a Tag that the tool-button switches read, and a
// group number. Buttons of a group (GroupIndex > 0) stay down when pressed; a button of
// group 0 is a plain push button whose Down is always false.
//
// Handlers connect to clicked(), which Qt emits only for user clicks (and click()); setting
// Down from code never runs a handler, as the window code expects.
class SpeedButton : public QToolButton {
    Q_OBJECT
  public:
    explicit SpeedButton(const QString& name, QWidget* parent = nullptr);

    int Tag() const { return tag_; }
    void SetTag(int tag);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int group);
    bool Down() const { return isChecked(); }
    void SetDown(bool down);

  private:
    int tag_ = 0;
    int groupIndex_ = 0;
};

// Tag of any control: the SpeedButton's own, or the dynamic property "Tag" of other widgets.
int TagOf(const QWidget* widget);
