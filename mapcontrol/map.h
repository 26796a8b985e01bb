#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "mapcontrol/geometry.h"
#include "mapcontrol/layers.h"
#include "mapcontrol/render_job.h"
#include "mapcontrol/symbol.h"
#include "platform/file_writer.h"

class QEventLoop;
class QPrinter;
class QRubberBand;
class QTimer;

namespace mapcontrol {

// The map widget: owns the view (extent, layers) and shows the picture of the last render.
//
// Rendering happens in Refresh (and in the extent puts that call it), never in paintEvent. Each
// layer is drawn outside the window thread while Refresh waits in the event loop (after half a
// second a progress window offers "Cancelar"); AfterLayerDraw handlers run on the window thread
// between layers, so they may open dialogs or ask for another Refresh; such a request during a
// render is merged into one render that follows the current one. A render the user cancels
// leaves the previous picture, and the extent it shows, in place.
//
// Full extent of a map without layers and without an explicit put: left 0, right 1, bottom 0,
// top 1.
class Map : public QWidget {
    Q_OBJECT

  public:
    enum Pointer { ArrowPointer = 1, IdentifyPointer = 14, ZoomPointer = 50, PanPointer = 53 };
    enum ExportType { ExportMetafile = 0, ExportBitmapFile = 1, ExportClipboard = 3 };
    // Follow-up renders asked for from inside handlers; beyond this a chain of handlers that
    // always asks again is cut short rather than freezing the program.
    static constexpr int kMaxFollowUpRenders = 4;

    explicit Map(QWidget* parent = nullptr);
    ~Map() override;

    mapcontrol::Layers& Layers() { return layers_; }
    const mapcontrol::Layers& Layers() const { return layers_; }

    // The rectangle shown, fitted to the widget's aspect ratio. Before any put, the full extent.
    Rectangle Extent() const;
    // Fits the rectangle about its centre and redraws; a zero width or height is ignored.
    void SetExtent(const Rectangle& requested);
    // The union of the layers' extents unless put explicitly; a put holds until the next put or
    // until a layer is added or removed.
    Rectangle FullExtent() const;
    void SetFullExtent(const Rectangle& extent);
    bool ScrollBars() const { return false; }
    void SetScrollBars(bool) {}

    // Draws now, or once at the end of the user's action while a OneDrawing holds drawing.
    void Refresh();
    // A drawing held for the end of the action is made now.
    void DrawIfWaiting();
    // True while a drawing asked for by a resize, a first show or a busy moment still waits.
    bool RefreshWaiting() const;
    // True when the picture held is a finished drawing of the widget's present size, and no
    // drawing runs or waits: what the widget paints is the map as it stands.
    bool PictureReady() const;
    // Pixel (0, 0) is the top-left corner; works while the widget is hidden.
    Point ToMapPoint(double x, double y) const;

    // Modal: return when the mouse button is released. They grab the mouse themselves, so the
    // press may have reached another widget, and that release reaches nobody else.
    Rectangle TrackRectangle();
    void Pan();

    // Highlights the shape `times` times without blocking.
    void FlashShape(const Shape& shape, int times);
    // Inside an AfterLayerDraw handler: draws on the picture being rendered. Outside: draws on
    // the picture shown until the next render.
    void DrawShape(const Shape& shape, const Symbol& symbol);
    void DrawShape(const Rectangle& rectangle, const Symbol& symbol);

    // Features picked out over every layer at each drawing (a query's matches), until taken
    // away; only the map's own drawings show them, not pictures of other sizes nor exports.
    // Takes effect at the next drawing.
    void SetSelection(std::shared_ptr<const Selection> selection);
    const std::shared_ptr<const Selection>& CurrentSelection() const { return selection_; }

    int MousePointer() const { return mousePointer_; }
    void SetMousePointer(int pointer);

    // Type 0: an enhanced metafile (EMF) drawn as vectors; type 1: a BMP file (whatever the
    // name's extension); both written whole or not at all. Type 3: the picture on the
    // clipboard. Scale multiplies the picture's size.
    bool ExportMap(int type, const QString& nativeFile, double scale);
    // The map as a picture of the given size. At the widget's own size this is the last render,
    // handler drawing included; other sizes are a fresh render of the layers alone.
    QImage RenderToImage(QSize size);
    // Prints the map fitted onto the page; a file name prints to that PDF file instead of the
    // default printer, as does a printer set to PDF output with a file name. False when the
    // printer refused the job or the file could not be written whole (the old one then stays).
    bool PrintMap(const QString& title, const QString& nativeFile, bool landscape);
    bool PrintMap(QPrinter& printer, const QString& title, bool landscape);
    // Why the last ExportMap or PrintMap that wrote a file failed to write it, in the words a
    // message gives ("disco cheio", "sem permissão", ...); empty after one that did not, or
    // when the system gave no reason.
    const QString& OutputError() const { return outputError_; }
    void PaintTo(QPainter& painter) const;

    const QImage& LastImage() const { return image_; }
    const std::vector<LayerError>& LastErrors() const { return errors_; }

  signals:
    // The rectangle Extent() gives may have changed: at every extent put (an ignored one too),
    // a change of the full extent that the view follows until a put, and a resize that refits
    // it. Told at once, before any drawing, so that what follows the view does not wait for the
    // picture (which an action may hold).
    void ExtentChanged();
    // After each layer of a render, hidden layers included, from the last index down to 0.
    void AfterLayerDraw(int index);
    // Once a Refresh has drawn everything, follow-up renders included: what a handler of
    // AfterLayerDraw leaves for after the drawing (a message, another map's redraw) runs here.
    void RenderFinished();
    // After a render in which layers failed to draw (LastErrors() says which and why); emitted
    // once the render is over, so a handler may show a message or ask for another render.
    void DrawFailed();
    // Buttons 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; pixels of the widget.
    void MouseDown(int button, int shift, int x, int y);
    void MouseMove(int button, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);
    void DblClick();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    friend class OneDrawing;
    enum class Tracking { None, Rectangle, Pan };

    MapSettings CurrentSettings(QSize size) const;
    platform::SaveResult SaveMetafile(QSize pixels, const QString& nativeFile);
    // Keeps why a file was not written; the result's success.
    bool Written(const platform::SaveResult& result);
    void RefreshNow();
    void RenderOnce();
    // One Refresh once the window thread is back in its event loop, no sooner than `firstTryMs`
    // and not while other long work runs; a Refresh before then takes its place.
    void RefreshWhenIdle(int firstTryMs);
    void OnLayersChanged();
    QPoint TrackingStart() const;
    void RunTrackingLoop(Tracking mode);
    void EndTracking();
    void FlashStep();

    mapcontrol::Layers layers_;
    Rectangle requested_;  // the last put extent, refitted on resize
    bool extentPut_ = false;
    Rectangle fullExtent_;
    bool fullExtentPut_ = false;
    int mousePointer_ = ArrowPointer;

    QImage image_;
    std::shared_ptr<const Selection> selection_;
    std::vector<LayerError> errors_;
    QString outputError_;
    bool rendering_ = false;
    bool refreshPending_ = false;
    bool renderAbandoned_ = false;
    // The extent the shown picture was drawn for.
    Rectangle shownRequested_;
    bool shownExtentPut_ = false;
    QTimer* idleRefresh_ = nullptr;
    // Valid only while an AfterLayerDraw handler runs.
    QPainter* renderPainter_ = nullptr;
    const ViewTransform* renderView_ = nullptr;

    Tracking tracking_ = Tracking::None;
    bool trackingLive_ = false;  // until the release (or Escape, or hiding) ends the drag
    QEventLoop* trackingLoop_ = nullptr;
    QPoint trackStart_;
    QPoint trackNow_;
    QPoint lastPress_;
    bool pressOnSelf_ = false;
    QRubberBand* rubberBand_ = nullptr;

    QTimer* flashTimer_ = nullptr;
    Shape flashShape_;
    int flashStepsLeft_ = 0;
};

}  // namespace mapcontrol
