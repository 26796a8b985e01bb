#pragma once

// A main window with its coordinate window, fake remote sources, and the sample project at
// hand.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QString>
#include <memory>
#include <vector>

#include "make_window.h"
#include "mapcontrol/map.h"
#include "viewer/dialogs/coordinate_zoom_window.h"
#include "viewer_fixture.h"

namespace viewer_tests {

class NavigationFixture : public ViewerFixture {
  protected:
    void SetUp() override {
        MakeForm();
        form14_ = MakeWindow(windows_.Form14, F().Navigation, F().Modes, F().RemoteSource,
                             *F().Map1, F(), F(), F());
        dialogs_.messages.clear();
        Remote().calls.clear();
    }

    TForm1& F() { return *form_; }

    // A mouse move without buttons, as the window system sends it while the pointer passes.
    static void Hover(QWidget* widget, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
    }

    QStringList CornerBoxes() const {
        QStringList texts;
        for (QLineEdit* box : {form14_->Edit1, form14_->Edit2, form14_->Edit3, form14_->Edit7,
                               form14_->Edit8, form14_->Edit9, form14_->Edit10, form14_->Edit11,
                               form14_->Edit12, form14_->Edit4, form14_->Edit13, form14_->Edit14}) {
            texts << box->text();
        }
        return texts;
    }

    std::unique_ptr<TForm14> form14_;
};

}  // namespace viewer_tests
