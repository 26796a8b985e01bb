#pragma once

#include <cstddef>

#include "platform/long_work_control.h"

namespace mapcontrol {

// Whether a drawing is to stop: the user cancelled the long work it runs in, whose picture is
// then thrown away. Made on the thread that runs the long work's job, and handed to the threads
// that share the drawing; outside long work it never stops.
class DrawStop final {
  public:
    DrawStop() : work_(platform::CurrentLongWork()) {}

    // Asked for the `i`th feature of a loop; a look costs less than drawing one feature.
    bool At(size_t i) const { return i % kStep == 0 && work_ != nullptr && work_->Cancelled(); }

  private:
    static constexpr size_t kStep = 64;
    const platform::LongWorkControl* work_;
};

}  // namespace mapcontrol
