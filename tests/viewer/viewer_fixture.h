#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <memory>

#include "extent_box.h"
#include "fake_remote_sources.h"
#include "mapcontrol/map.h"
#include "platform/memory.h"
#include "platform/scripted_dialogs.h"
#include "platform/settings.h"
#include "support/test_data.h"
#include "support/test_home.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/simplefrm/viewer_windows.h"

namespace viewer_tests {

inline constexpr quint64 kPlentyOfMemory = 8ull * 1024 * 1024 * 1024;

// A main window made in a fresh QUINTARA_HOME, on a machine with enough memory, with every
// message recorded and fake remote sources (Remote()) that record what they are asked.
class ViewerFixture : public ::testing::Test {
  protected:
    ViewerFixture() {
        platform::SetPhysicalMemoryFunction([] { return kPlentyOfMemory; });
    }
    ~ViewerFixture() override {
        form_.reset();
        platform::SetPhysicalMemoryFunction({});
    }

    TForm1& MakeForm() {
        form_ = std::make_unique<TForm1>(windows_.ForMainWindow(), FakeRemoteSourcesFactory(remote_));
        return *form_;
    }
    TForm1& Form() { return *form_; }
    FakeRemoteSources& Remote() { return *remote_; }

    // A file of the program folder C:\Quintara.
    QString ProgramFolderFile(const QString& name) const {
        return home_.DriveC() + "/Quintara/" + name;
    }
    QString CreateProgramFolderFile(const QString& name) const {
        return home_.CreateFile("Quintara/" + name, "x");
    }

    // The sample themes under C:\amostra and the sample project opened as a user opens it, with
    // the messages and remote calls of the opening forgotten. False when the sample data is
    // missing or no theme opened.
    bool OpenSampleProject() {
        if (!QFile::exists(support::SamplePath("amostra.jjj"))) {
            return false;
        }
        support::CopySamples(home_.DriveC() + "/amostra");
        dialogs_.openFileNames.push_back("C:\\amostra\\amostra.jjj");
        form_->Projeto1Click();
        dialogs_.messages.clear();
        if (remote_ != nullptr) {
            remote_->calls.clear();
        }
        return form_->Map1->Layers().Count() > 0;
    }

    // Shows the main window and waits until its maps have drawn for their shown size.
    void ShowAndSettle(QSize size) {
        form_->resize(size);
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        WaitForMapsDrawn();
    }

    // Waits until no drawing asked for by a show or a resize still waits, so that none runs
    // inside what the test does next.
    void WaitForMapsDrawn() {
        const auto settled = [this] {
            for (const mapcontrol::Map* map : {form_->Map1, form_->Map2}) {
                if (map->RefreshWaiting() ||
                    (map->isVisible() && map->LastImage().size() != map->size())) {
                    return false;
                }
            }
            return true;
        };
        ASSERT_TRUE(QTest::qWaitFor(settled, 120000));
    }

    QStringList Messages() const {
        return QStringList(dialogs_.messages.begin(), dialogs_.messages.end());
    }

    support::TestHome home_;
    platform::ScopedScriptedDialogs dialogs_;
    // The other windows' handles: a test that makes a window hands it to its handle here.
    ViewerWindows windows_;
    std::unique_ptr<TForm1> form_;
    FakeRemoteSources* remote_ = nullptr;  // owned by form_
};

inline const QStringList kWorkingPictures = {"temp.jpg", "temp.bmp", "temp1.bmp"};

}  // namespace viewer_tests
