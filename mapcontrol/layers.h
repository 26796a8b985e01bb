#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "mapcontrol/layer.h"

namespace mapcontrol {

// The ordered layers of one map; index 0 is drawn last (on top). Layer objects are shared, so the
// same layer may sit in several maps at once and removing it from one leaves the others alone.
class Layers {
  public:
    int Count() const { return static_cast<int>(items_.size()); }
    // Null for an index out of range or a name no layer has.
    std::shared_ptr<Layer> Item(int index) const;
    std::shared_ptr<Layer> Item(const QString& name) const;
    // Opens the layer when it is not open yet and puts it on top. False (nothing added) when
    // there is no layer or its file cannot be opened; never throws.
    bool Add(std::shared_ptr<Layer> layer);
    // Indexes out of range are ignored: there is nothing to remove or move.
    void Remove(int index);
    void MoveTo(int from, int to);
    void Clear();

    const std::vector<std::shared_ptr<Layer>>& All() const { return items_; }
    // The owning map listens to learn when its full extent must follow the layers again and when
    // it must redraw.
    void SetMembershipChanged(std::function<void()> callback) {
        membershipChanged_ = std::move(callback);
    }
    void SetOrderChanged(std::function<void()> callback) { orderChanged_ = std::move(callback); }

  private:
    void Notify(const std::function<void()>& callback) const {
        if (callback) {
            callback();
        }
    }

    std::vector<std::shared_ptr<Layer>> items_;
    std::function<void()> membershipChanged_;
    std::function<void()> orderChanged_;
};

}  // namespace mapcontrol
