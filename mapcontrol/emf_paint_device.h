#pragma once

// A paint device that writes what is painted on it as an enhanced metafile (EMF) through
// libUEMF: paths and polygons become EMF polygons and polylines with their pen and brush,
// pictures become device-independent bitmaps, text becomes its outlines. One logical unit is
// one pixel of the device at 96 dots per inch. The metafile is built in memory; whoever asked
// for it writes its bytes where it likes (files go through the program's one file writer).

#include <QByteArrayView>
#include <QPaintDevice>
#include <QSize>
#include <memory>

namespace mapcontrol {

class EmfPaintEngine;

class EmfPaintDevice final : public QPaintDevice {
  public:
    explicit EmfPaintDevice(QSize size);
    ~EmfPaintDevice() override;
    EmfPaintDevice(const EmfPaintDevice&) = delete;
    EmfPaintDevice& operator=(const EmfPaintDevice&) = delete;

    QPaintEngine* paintEngine() const override;
    // Ends the metafile; false when it could not be built (out of memory, over 4 GiB). The
    // painter must have ended. Afterwards Bytes() is the whole metafile, valid while the device
    // lives.
    bool Finish();
    QByteArrayView Bytes() const;

  protected:
    int metric(PaintDeviceMetric metric) const override;

  private:
    QSize size_;
    std::unique_ptr<EmfPaintEngine> engine_;
};

}  // namespace mapcontrol
