#pragma once

// A paint device that writes what is painted on it as an enhanced metafile (EMF) through
// libUEMF: paths and polygons become EMF polygons and polylines with their pen and brush,
// pictures become device-independent bitmaps, text becomes its outlines. One logical unit is
// one pixel of the device at 96 dots per inch.

#include <QPaintDevice>
#include <QSize>
#include <QString>
#include <memory>

namespace mapcontrol {

class EmfPaintEngine;

class EmfPaintDevice final : public QPaintDevice {
  public:
    // The metafile goes to `nativeFile` when Finish() is called.
    EmfPaintDevice(const QString& nativeFile, QSize size);
    ~EmfPaintDevice() override;
    EmfPaintDevice(const EmfPaintDevice&) = delete;
    EmfPaintDevice& operator=(const EmfPaintDevice&) = delete;

    QPaintEngine* paintEngine() const override;
    // Ends the metafile and writes it; false when it could not be started or written. The
    // painter must have ended.
    bool Finish();

  protected:
    int metric(PaintDeviceMetric metric) const override;

  private:
    QSize size_;
    std::unique_ptr<EmfPaintEngine> engine_;
};

}  // namespace mapcontrol
