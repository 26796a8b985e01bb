// The WMS and connections windows on a maximised main window: opened by "Serviços WMS" and
// "Conexões", they first show on the map's top-right and bottom-right corners, inside the screen
// and clear of the tool buttons, the theme list and the map-group panel that the user needs while
// they are open (they stay in front of the main window). CTest also runs this on screens of
// 1280 x 1024 and 1024 x 768.

#include <QCoreApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>

#include "connected_viewer_fixture.h"
#include "make_window.h"
#include "support/test_data.h"
#include "viewer/panel.h"
#include "viewer/radio_group.h"
#include "viewer/remote/builtin_sources_window.h"
#include "viewer/remote/connected_sources.h"
#include "viewer/remote/wms_window.h"

namespace viewer_tests {
namespace {

QRect OnScreen(const QWidget& w) {
    return {w.mapToGlobal(QPoint(0, 0)), w.size()};
}

class ConnectionWindowPlacement : public ConnectedViewerFixture {
  protected:
    void SetUp() override {
        MakeConnectedForm();
        form23_ = MakeWindow(windows_.Form23, Form().RemoteContext(), Form().RemoteSources(),
                             windows_.ForBuiltInSourcesWindow());
        form24_ = MakeWindow(windows_.Form24, Form().RemoteContext(), Form().RemoteSources(),
                             windows_.ForWmsWindow());
        screen_ = Form().screen()->availableGeometry();
        Form().showMaximized();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        form24_.reset();
        form23_.reset();
    }

    QRect screen_;
    std::unique_ptr<TForm23> form23_;
    std::unique_ptr<TForm24> form24_;
};

TEST_F(ConnectionWindowPlacement, WmsWindowFirstShowsOnTheMapClearOfTheToolsAndThemeList) {
    Form().botao3Click();  // "Serviços WMS"
    ASSERT_TRUE(form24_->isVisible());
    QCoreApplication::processEvents();

    const std::string screen =
        QString("%1 x %2").arg(screen_.width()).arg(screen_.height()).toStdString();
    const QRect frame = form24_->frameGeometry();
    const QRect map = Form().MapAreaOnScreen();
    EXPECT_TRUE(screen_.contains(frame)) << screen;
    // From 1024 pixels across the map is wide enough for the window.
    if (screen_.width() >= 1024) {
        EXPECT_LE(frame.width(), map.width()) << screen;
    }
    if (frame.width() <= map.width()) {
        EXPECT_FALSE(frame.intersects(OnScreen(*Form().ToolPanel))) << screen;
        EXPECT_FALSE(frame.intersects(OnScreen(*Form().LeftColumn))) << screen;
        EXPECT_GE(frame.left(), map.left()) << screen;
        EXPECT_LE(frame.right(), map.right()) << screen;
    }

    QImage picture(screen_.size(), QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    QPainter painter(&picture);
    for (QWidget* w : std::initializer_list<QWidget*>{&Form(), form24_.get()}) {
        painter.drawPixmap(w->geometry().topLeft() - screen_.topLeft(), w->grab());
    }
    picture.save(
        support::ArtifactsFolder() +
        QString("/wms_window_on_main_%1x%2.png").arg(screen_.width()).arg(screen_.height()));

    // Never over the main window's title bar or menus, whatever the screen's height: the window
    // is shortened to fit below them.
    const QRect menus = OnScreen(*Form().menuBar());
    EXPECT_GE(frame.top(), menus.bottom() + 1) << screen;
    // Four services show in the service list without scrolling.
    form24_->ListBox1->addItems(
        {"http://a.test/wms?", "http://b.test/wms?", "http://c.test/wms?", "http://d.test/wms?"});
    QCoreApplication::processEvents();
    EXPECT_GE(form24_->ListBox1->viewport()->height(), 4 * form24_->ListBox1->sizeHintForRow(0))
        << screen;

    // Minimised, the "WMS" menu brings it back.
    form24_->showMinimized();
    QCoreApplication::processEvents();
    Form().WMSservio1Click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form24_->isMinimized());
    EXPECT_TRUE(form24_->isVisible());

    // Later showings leave it where the user put it.
    const QPoint moved = form24_->pos() - QPoint(60, 0);
    form24_->move(moved);
    form24_->hide();
    Form().WMSservio1Click();
    EXPECT_EQ(form24_->pos(), moved);
}

TEST_F(ConnectionWindowPlacement, ConnectionsWindowFirstShowsOnTheMapClearOfTheMapGroupPanel) {
    Form().Conexes1Click();
    ASSERT_TRUE(form23_->isVisible());
    form23_->RadioGroup2->SetItemIndex(0);  // the map generator: its panel comes up on the map
    form23_->RadioGroup2Click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Form().Panel3->isVisible());

    const std::string screen =
        QString("%1 x %2").arg(screen_.width()).arg(screen_.height()).toStdString();
    const QRect frame = form23_->frameGeometry();
    EXPECT_TRUE(screen_.contains(frame)) << screen;
    if (screen_.width() >= 1024 && screen_.height() >= 768) {
        EXPECT_TRUE(Form().MapAreaOnScreen().contains(frame)) << screen;
        EXPECT_FALSE(frame.intersects(OnScreen(*Form().Panel3))) << screen;
    }
    EXPECT_FALSE(frame.intersects(OnScreen(*Form().ToolPanel))) << screen;
    EXPECT_FALSE(frame.intersects(OnScreen(*Form().LeftColumn))) << screen;

    // The mineral-interest layers take the source choice's place: the window keeps its size and
    // stays on the screen.
    const QSize before = form23_->size();
    form23_->RadioGroup2->SetItemIndex(5);
    form23_->RadioGroup2Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(form23_->size(), before);
    EXPECT_TRUE(screen_.contains(form23_->frameGeometry())) << screen;
}

}  // namespace
}  // namespace viewer_tests
