/*
 * Builds a widget of two stacked arrow buttons that step an integer position, clamped to [min,
 * max], by one per click. Both buttons route through Click, which calls OnChanging with the old
 * position before the step; SetPosition clamps every value.
 */
#include "viewer/up_down.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

UpDown::UpDown(const QString& name, int min, int max, int position, QWidget* parent)
    : QWidget(parent),
      min_(min),
      max_(max),
      position_(std::clamp(position, min, max)),
      up_(new QToolButton(this)),
      down_(new QToolButton(this)) {
    setObjectName(name);
    up_->setObjectName(name + QStringLiteral("Up"));
    down_->setObjectName(name + QStringLiteral("Down"));
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up_, down_}) {
        // The arrows never take keyboard focus, so clicking them leaves focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, [this] { Click(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { Click(-1); });
}

void UpDown::SetPosition(int position) {
    position_ = std::clamp(position, min_, max_);
}

void UpDown::Click(int direction) {
    // A disabled control neither steps nor calls OnChanging.
    if (!isEnabled()) {
        return;
    }
    if (OnChanging) {
        OnChanging(position_);
    }
    // Any positive direction steps +1 and any other value steps -1. With a range 0 to 10, position
    // 9 and a click up, OnChanging gets 9 and the position becomes 10; from 10 the handler gets 10
    // and the position stays.
    SetPosition(position_ + (direction > 0 ? 1 : -1));
}
