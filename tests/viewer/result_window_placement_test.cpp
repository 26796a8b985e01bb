// The identify and area windows on a maximised main window: they first show on the map, inside
// the screen, clear of the menu and the theme list, and later showings leave them where the user
// put them. CTest also runs these on screens of 1280 x 1024 and 1024 x 768.

#include <QCoreApplication>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QToolButton>

#include "identify_windows.h"
#include "support/test_data.h"

namespace {

using identify_tests::WriteShapefile;

QRect OnScreen(const QWidget& w) {
    return {w.mapToGlobal(QPoint(0, 0)), w.size()};
}

class ResultWindowPlacement : public identify_tests::IdentifyWindows {
  protected:
    void SetUp() override {
        screen_ = F().screen()->availableGeometry();
        F().showMaximized();
        QCoreApplication::processEvents();
        WriteShapefile(home_.DriveC() + "/dados/geo.shp", wkbPolygon, {"SIGLA_UNID"},
                       {{"POLYGON((0 0,10 0,10 10,0 10,0 0))", {"Ka"}}});
        AddTheme("C:\\dados\\geo.shp");
    }

    // What the user sees: the main window with the two result windows over it.
    QImage Screenshot() {
        QImage picture(screen_.size(), QImage::Format_RGB32);
        picture.fill(Qt::darkGray);
        QPainter painter(&picture);
        for (QWidget* w : std::initializer_list<QWidget*>{&F(), form2_.get(), form15_.get()}) {
            if (w->isVisible()) {
                painter.drawPixmap(w->geometry().topLeft() - screen_.topLeft(), w->grab());
            }
        }
        return picture;
    }

    QRect screen_;
};

TEST_F(ResultWindowPlacement, IdentifyAndAreaFirstShowOnTheMapClearOfMenuAndThemeList) {
    IdentifyAt(5, 5);
    ASSERT_TRUE(form2_->isVisible());
    form2_->SpeedButton4Click();  // "Area"
    ASSERT_TRUE(form15_->isVisible());
    QCoreApplication::processEvents();

    const QRect map = F().MapAreaOnScreen();
    const QRect themeList = OnScreen(*F().LeftColumn);
    const QRect menu = OnScreen(*F().menuBar());
    const std::string screen =
        QString("%1 x %2").arg(screen_.width()).arg(screen_.height()).toStdString();
    for (QWidget* w : std::initializer_list<QWidget*>{form2_.get(), form15_.get()}) {
        const QRect frame = w->frameGeometry();
        const std::string name = w->objectName().toStdString() + " on " + screen;
        EXPECT_TRUE(screen_.contains(frame)) << name;
        EXPECT_FALSE(frame.intersects(menu)) << name;
        // On a screen of 1024 x 768 or more the map has room for both; on a smaller one the
        // window still keeps clear of the theme list when the screen leaves it room.
        const bool roomOnTheMap = frame.width() <= map.width() && frame.height() <= map.height();
        if (screen_.width() >= 1024 && screen_.height() >= 768) {
            EXPECT_TRUE(roomOnTheMap) << name;
        }
        if (roomOnTheMap) {
            EXPECT_TRUE(map.contains(frame)) << name;
        }
        if (screen_.right() - themeList.right() >= frame.width()) {
            EXPECT_FALSE(frame.intersects(themeList)) << name;
        }
    }
    EXPECT_FALSE(form2_->frameGeometry().intersects(form15_->frameGeometry())) << screen;
    Screenshot().save(
        support::ArtifactsFolder() +
        QString("/identify_and_area_%1x%2.png").arg(screen_.width()).arg(screen_.height()));
}

TEST_F(ResultWindowPlacement, LaterShowingsKeepWhereTheUserPutTheWindows) {
    IdentifyAt(5, 5);
    form2_->SpeedButton4Click();
    const QPoint identifyMoved = form2_->pos() - QPoint(40, 0);
    const QPoint areaMoved = form15_->pos() - QPoint(0, 30);
    form2_->move(identifyMoved);
    form15_->move(areaMoved);
    form15_->close();
    form2_->SpeedButton1Click();  // "Voltar" closes the identify window
    ASSERT_FALSE(form2_->isVisible());

    IdentifyAt(5, 5);
    form2_->SpeedButton4Click();
    ASSERT_TRUE(form2_->isVisible());
    ASSERT_TRUE(form15_->isVisible());
    EXPECT_EQ(form2_->pos(), identifyMoved);
    EXPECT_EQ(form15_->pos(), areaMoved);
}

}  // namespace
