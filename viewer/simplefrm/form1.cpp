// Construction of the main window and the routing of its surface events.

#include <QCloseEvent>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <exception>

#include "mapcontrol/map.h"
#include "mapcontrol/symbol.h"
#include "platform/dialogs.h"
#include "platform/error_handler.h"
#include "viewer/model/layer_failures.h"
#include "viewer/picture_box.h"
#include "viewer/remote/no_remote_sources.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/speed_button.h"

TForm1::TForm1(MainWindowPeers windows, const remote::RemoteSourcesFactory& makeRemoteSources,
               QWidget* parent)
    : QMainWindow(parent), windows_(windows) {
    setObjectName("Form1");
    BuildComponents();
    // The theme list must exist before its view and its map pairing, which both take references to
    // it. BuildComponents has already made CheckListBox1, Map1 and Map2.
    themes_ = std::make_unique<ThemeList>();
    themeView_ = std::make_unique<ThemeListView>(*themes_, *CheckListBox1);
    themeMaps_ = std::make_unique<ThemeMaps>(*themes_, *Map1, *Map2);
    // Each layer that the theme maps load goes through ColourLoadedLayer, and its result goes back
    // to ThemeMaps.
    themeMaps_->SetLayerLoaded([this](mapcontrol::Layer& layer, const QString& path) {
        return ColourLoadedLayer(layer, path);
    });
    themeMaps_->SetSay([](const QString& message) { platform::Messages().ShowMessage(message); });
    // An empty factory falls back to the one for no remote sources, so the call below never goes
    // to an empty factory.
    const remote::RemoteSourcesFactory& make =
        makeRemoteSources ? makeRemoteSources : remote::NoRemoteSourcesFactory();
    remoteSources_ = make(RemoteContext());
    // The tools and remote sources exist before the handlers are connected, and FormCreate runs
    // only once every handler is in place.
    MakeMapTools();
    ConnectHandlers();
    RunFormCreate();
}

void TForm1::ConnectHandlers() {
    connect(SpeedButton33, &QAbstractButton::clicked, this, [this] { SpeedButton33Click(); });
    ConnectThemeCommands();
    ConnectScaleAndDistanceCommands();
    ConnectLegendCommands();
    ConnectNavigationCommands();
    ConnectIdentifyCommands();
    ConnectMapGroupCommands();
    ConnectClassificationCommands();
    ConnectMapTipCommands();
    ConnectExportCommands();
    ConnectQueryCommands();
    ConnectHelpCommands();
    ConnectMemoryCommands();
    ConnectWmsCommands();
    ConnectLayerFailureMessages();
}

void TForm1::ConnectLayerFailureMessages() {
    // One log for both maps: they draw the same layer objects, which fail alike in each.
    const auto log = std::make_shared<viewer::LayerFailureLog>();
    for (mapcontrol::Map* map : {Map1, Map2}) {
        connect(map, &mapcontrol::Map::DrawFailed, this, [log, map] {
            // The shared log filters this map's latest errors. An empty result shows no message.
            const QStringList messages = log->NewFailures(map->LastErrors());
            if (!messages.isEmpty()) {
                platform::Messages().ShowMessage(messages.join(QLatin1Char('\n')));
            }
        });
    }
}

TForm1::~TForm1() = default;

remote::RemoteSourceContext TForm1::RemoteContext() {
    // The context gives the remote sources the navigation, remote-source and identify state, both
    // maps and the picture box, and this window in six roles.
    return {Navigation, RemoteSource, Identify, *Map1, *Map2, *Image1,
            *this,      *this,        *this,    *this, *this, *this};
}

// A failure in FormCreate is reported instead of escaping the constructor, so the window is still
// built.
void TForm1::RunFormCreate() {
    try {
        FormCreate();
    } catch (const std::exception& error) {
        platform::ReportError(error);
    }
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show places the floating controls and runs FormShow and FormResize. Later
    // shows after a hide skip them.
    if (!firstShowDone_) {
        firstShowDone_ = true;
        PlaceFloatingControlsAtStart();
        FormShow();
        FormResize();
    }
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Nothing asks for confirmation and nothing is saved.
    event->accept();
    // ApplicationTerminate queues the application's quit, so this close finishes before the
    // program ends.
    ApplicationTerminate();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // Resizes of the map area and the client area both lay out again through FormResize. They
    // return false, so the widgets still handle their own resize.
    if (watched == MapArea && event->type() == QEvent::Resize) {
        // Image1 is anchored to all four sides of the map area; Map1 follows it.
        Image1->setGeometry(MapArea->rect());
        FormResize();
        return false;
    }
    if (watched == ClientArea && event->type() == QEvent::Resize) {
        FormResize();
        return false;
    }
    if (watched != ClientArea) {
        return QMainWindow::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint p = mouse->position().toPoint();
            // Qt's button and modifier values are turned into the codes that FormMouseDown takes,
            // and the position is rounded to whole pixels.
            FormMouseDown(MouseButtonCode(mouse->button()), ShiftCode(mouse->modifiers()), p.x(),
                          p.y());
            return true;
        }
        case QEvent::MouseButtonDblClick:
            FormDblClick();
            return true;
        case QEvent::MouseButtonRelease:
            // A click is reported only when the left button is released, but every release is
            // consumed, whichever button it is.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                FormClick();
            }
            return true;
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint p = mouse->position().toPoint();
            FormMouseMove(ShiftCode(mouse->modifiers()), p.x(), p.y());
            return true;
        }
        case QEvent::DragEnter: {
            auto* drag = static_cast<QDragEnterEvent*>(event);
            // Only drags that carry the scale bar's format are accepted. Others are left
            // unaccepted but are still consumed.
            if (drag->mimeData()->hasFormat(kScaleBarDragMime)) {
                drag->acceptProposedAction();
            }
            return true;
        }
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (drag->mimeData()->hasFormat(kScaleBarDragMime)) {
                const QPoint p = drag->position().toPoint();
                // FormDragOver decides from the position whether the scale bar may drop there. A
                // drag of another format is neither accepted nor ignored.
                if (FormDragOver(p.x(), p.y())) {
                    drag->acceptProposedAction();
                } else {
                    drag->ignore();
                }
            }
            return true;
        }
        default:
            return QMainWindow::eventFilter(watched, event);
    }
}
