// A start-up project whose theme has more classes than the legend holds: the window comes up
// drawn, and the legend's message stands over it afterwards, not over an empty screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QListWidget>
#include <QThread>

#include "platform/scripted_dialogs.h"
#include "support/shapefile_writer.h"
#include "support/test_home.h"
#include "viewer/model/legend_entries.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/simplefrm/viewer_windows.h"

namespace {

// Notes how many messages had been shown when a widget of the window was first painted.
class FirstPaintNote final : public QObject {
  public:
    FirstPaintNote(QWidget& window, const std::vector<QString>& messages)
        : window_(window), messages_(messages) {
        qApp->installEventFilter(this);
    }
    ~FirstPaintNote() override { qApp->removeEventFilter(this); }

    std::optional<size_t> messagesAtFirstPaint;

  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (!messagesAtFirstPaint && event->type() == QEvent::Paint && target->isWidgetType() &&
            static_cast<QWidget*>(target)->window() == &window_) {
            messagesAtFirstPaint = messages_.size();
        }
        return false;
    }

  private:
    QWidget& window_;
    const std::vector<QString>& messages_;
};

// Handles events until `done` holds or 30 s pass.
template <typename Done>
bool WaitFor(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 30000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(1);
    }
    return done();
}

TEST(LegendStartupTest, TooManyClassesMessageComesAfterTheWindowIsDrawn) {
    support::TestHome home;
    platform::ScopedScriptedDialogs dialogs;
    // Wells with their number as last field: one class each, more than the legend holds.
    std::vector<support::ShapeFeature> wells;
    for (int i = 0; i < legend::kMaxSwatches + 9; ++i) {
        wells.push_back({support::PointWkt(i % 100, i / 100), {std::to_string(1000 + i)}});
    }
    ASSERT_TRUE(support::WriteShapefile(home.DriveC() + "/dados/pocos.shp", wkbPoint,
                                        {{"NUMERO", OFTInteger, 9}}, wells));
    home.CreateFile("dados/p.jjj", "pocos.shp   ,dados\\pocos.shp\r\n");
    home.CreateFile("ruzerorav/config.dat", "C\r\nS\r\ndados\\p.jjj\r\n");

    ViewerWindows windows;
    TForm1 form(windows.ForMainWindow());
    ASSERT_EQ(form.Themes().Count(), 1);
    FirstPaintNote note(form, dialogs.messages);
    form.show();  // the legend is built as the window shows
    EXPECT_TRUE(dialogs.messages.empty());
    ASSERT_TRUE(WaitFor([&] { return !dialogs.messages.empty(); }));
    EXPECT_EQ(dialogs.messages, std::vector<QString>{legend::kTooManyClassesMessage});
    ASSERT_TRUE(note.messagesAtFirstPaint);
    EXPECT_EQ(*note.messagesAtFirstPaint, 0u);
    // The entries up to the full swatch table stay, as when the button builds it.
    EXPECT_EQ(form.ListBox1->count(), 1 + legend::kMaxSwatches);
}

}  // namespace
