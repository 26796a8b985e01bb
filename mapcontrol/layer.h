#pragma once

#include <QString>

#include "mapcontrol/geometry.h"
#include "mapcontrol/read_progress.h"

class QPainter;

namespace mapcontrol {

class ViewTransform;

// A layer of a map: a shapefile (MapLayer) or a picture (ImageLayer). Shared through
// std::shared_ptr, so one layer object can sit in two maps and share visibility and renderer.
// Paths are native paths.
class Layer {
  public:
    enum Kind { VectorLayer = 0, ImageLayerKind = 1 };

    virtual ~Layer() = default;
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    const QString& File() const { return file_; }
    // Setting the file closes the layer; Open() (or Layers.Add) reads it.
    void SetFile(const QString& nativePath);
    // The layer's key in its map's layer list.
    virtual QString Name() const = 0;
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    virtual int LayerType() const = 0;
    virtual Rectangle Extent() const = 0;
    // Reads File(). False, with LastError() saying why, when it cannot be read; never throws.
    virtual bool Open() = 0;
    // The same, telling `progress` how far the read got; when it answers false the read stops and
    // fails, the layer left closed. A layer that reads little when it opens may ignore it.
    virtual bool OpenWithProgress(const ReadProgress& progress) {
        (void)progress;
        return Open();
    }
    virtual bool IsOpen() const = 0;
    const QString& LastError() const { return lastError_; }
    // Draws the open layer for one view. Throws MapControlError, naming the file and saying
    // why, when it cannot be drawn.
    virtual void Draw(QPainter& painter, const ViewTransform& view) const = 0;

  protected:
    Layer() = default;
    virtual void Close() = 0;
    void SetLastError(const QString& text) { lastError_ = text; }

  private:
    QString file_;
    QString lastError_;
    bool visible_ = true;
};

// The file name of a native path without its folder.
QString FileNameOf(const QString& nativePath);
// The file name cut at its first "." (a dot in a folder name does not count).
QString BaseNameAtFirstDot(const QString& nativePath);

}  // namespace mapcontrol
