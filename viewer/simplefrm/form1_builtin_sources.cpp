// What the built-in sources window asks of the main window: the tools, menus and panels that
// follow the chosen source and its fetched picture, and the "Conexões" menu and double click
// that reveal the connection controls.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include "mapcontrol/map.h"
#include "viewer/main_menu.h"
#include "viewer/panel.h"
#include "viewer/picture_box.h"
#include "viewer/radio_group.h"
#include "viewer/remote/map_list.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/speed_button.h"
#include "viewer/tool_group.h"

namespace {

// Positions are indices into the main menu. A position with no entry is skipped, so a list may
// name entries that do not exist.
void SetMenuEntries(MainMenu* menu, std::initializer_list<int> positions, bool enabled) {
    for (int position : positions) {
        if (QAction* entry = menu->Items(position)) {
            entry->setEnabled(enabled);
        }
    }
}

// Every control is dereferenced, so none may be null.
void SetEnabled(std::initializer_list<QWidget*> controls, bool enabled) {
    for (QWidget* control : controls) {
        control->setEnabled(enabled);
    }
}

}  // namespace

remote::MapGroupSelection TForm1::MapGroupSelection() const {
    remote::MapGroupSelection selection;
    selection.mapLine = ComboBox3->currentText();
    // The group as its text stands: a group typed by hand is not the item chosen before.
    selection.otherMapsGroup = ComboBox2->findText(ComboBox2->currentText(), Qt::MatchExactly) ==
                               remote::kOtherMapsGroupIndex;
    selection.drainage = CheckBox3->isChecked();
    selection.structural = CheckBox4->isChecked();
    selection.roads = CheckBox5->isChecked();
    selection.cities = CheckBox6->isChecked();
    selection.identifyClick = RadioGroup3->ItemIndex();
    return selection;
}

// Entering a built-in source shows either the map-group panel or ck, never both. It also locks the
// window size.
void TForm1::EnterBuiltInSource(bool mapGroups) {
    SpeedButton26->setEnabled(false);
    SpeedButton3->setEnabled(false);
    Panel3->setVisible(mapGroups);
    ck->setVisible(!mapGroups);
    if (!mapGroups) {
        // Without map groups, the check box that switches record pages on during identify is
        // unchecked.
        CheckBox1->setChecked(false);
    }
    SetWindowResizable(false);
    SpeedButton5->setEnabled(false);
}

void TForm1::BeginSourceFetch() {
    // The chosen map line is read by the fetch: it cannot change while the fetch runs.
    ComboBox3->hide();
    ShowPictureCoordinates();
}

void TForm1::ShowPictureCoordinates() {
    Map1->SetScrollBars(false);
    Edit2->show();
    Edit3->show();
    Modes.CoordinateDisplayOn = 1;
    SpeedButton1->setEnabled(true);
}

// An imagery refresh skips the whole enabling block. It only resets the blend mode, the picture
// box's press handler, move-theme mode, the map tip and Edit10.
void TForm1::PrepareSourcePicture(remote::SourcePreparation kind) {
    using remote::SourcePreparation;
    if (kind != SourcePreparation::ImageryRefresh) {
        M1->setEnabled(true);
        SetMenuEntries(MainMenu1, {11, 4}, false);
        SetEnabled({SpeedButton2, SpeedButton4, SpeedButton7, SpeedButton6, SpeedButton27,
                    SpeedButton19, SpeedButton18, SpeedButton9, SpeedButton21, SpeedButton14,
                    SpeedButton17, SpeedButton25, SpeedButton34, CheckListBox1, SpeedButton3},
                   true);
        // SpeedButton20, the clipboard copy, is enabled for every kind but a map-group refresh,
        // which leaves it as it was.
        if (kind != SourcePreparation::MapGroupRefresh) {
            SpeedButton20->setEnabled(true);
        }
        // SpeedButton10 is enabled for a map-group picture and disabled for a map-group refresh;
        // the other kinds leave it alone.
        if (kind == SourcePreparation::MapGroupPicture) {
            SpeedButton10->setEnabled(true);
        } else if (kind == SourcePreparation::MapGroupRefresh) {
            SpeedButton10->setEnabled(false);
        }
        SpeedButton5->SetDown(false);
        // Plain and WMS pictures disable SpeedButton3 again, right after the list above enabled
        // it.
        if (kind == SourcePreparation::Picture || kind == SourcePreparation::WmsPicture) {
            SpeedButton3->setEnabled(false);
        }
        // A WMS picture also disables SpeedButton5 when built-in source choice 0 is chosen.
        if (kind == SourcePreparation::WmsPicture && BuiltInSourceChoice() == 0) {
            SpeedButton5->setEnabled(false);
        }
    }
    RemoteSource.MemoryBlendMode = 0;
    // Presses on the picture box are handled as presses on Map1.
    Image1->OnMouseDown = [this](int button, int shift, int x, int y) {
        map1MouseDown(button, shift, x, y);
    };
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    DisarmMapTip();
    Edit10->clear();
}

void TForm1::ShowSourcePanel(bool mapGroups) {
    Panel3->setVisible(mapGroups);
    ck->setVisible(!mapGroups);
    SpeedButton13->setEnabled(true);
    SpeedButton5->setEnabled(false);
}

void TForm1::EndSourceFetch() {
    SpeedButton3->setEnabled(false);
    ComboBox3->show();
}

void TForm1::EndIndexMapFetch() {
    SpeedButton3->setEnabled(false);
    SpeedButton7->setEnabled(false);
    ComboBox3->show();
    Edit3->show();
    Edit2->show();
}

void TForm1::ShowPictureView(int source) {
    Map1->hide();
    Image1->show();
    Image1->raise();
    // Source 0 also shows the map-group panel and raises it above the picture.
    if (source == 0) {
        Panel3->show();
        Panel3->raise();
    }
    if (source == -1) {
        // Only identify answers on a picture that no source fetched.
        SetMenuEntries(MainMenu1, {1, 4, 7, 3, 5, 6, 9, 10}, false);
        SetEnabled({SpeedButton2, SpeedButton4, SpeedButton7, SpeedButton5, SpeedButton27,
                    SpeedButton19, SpeedButton18, SpeedButton9, SpeedButton21, SpeedButton14,
                    SpeedButton17, SpeedButton25, SpeedButton34, CheckListBox1, SpeedButton3},
                   false);
        SpeedButton6->setEnabled(true);
    }
    // Menu entries 11 and 4 are disabled for every source, not only for -1.
    SetMenuEntries(MainMenu1, {11, 4}, false);
}

// This reverses ShowPictureView: the map replaces the picture and the menus and tools come back
// on. SpeedButton3 stays enabled only for source -1, together with SpeedButton5.
void TForm1::ShowMapView(int source) {
    Panel3->hide();
    Map1->show();
    Image1->hide();
    M1->setEnabled(true);
    SetMenuEntries(MainMenu1, {1, 11, 7, 3, 4, 5, 6, 9, 10}, true);
    SetEnabled({SpeedButton10, SpeedButton2, SpeedButton4, SpeedButton7, SpeedButton6,
                SpeedButton27, SpeedButton19, SpeedButton18, SpeedButton9, SpeedButton21,
                SpeedButton14, SpeedButton17, SpeedButton25, SpeedButton34, CheckListBox1},
               true);
    if (source == -1) {
        SpeedButton5->setEnabled(true);
        SpeedButton3->setEnabled(true);
    } else {
        SpeedButton3->setEnabled(false);
    }
}

void TForm1::Conexes1Click() {
    // 0 means the connection controls are shown. FormDblClick reads 1 as hidden and comes back
    // here to show them.
    RemoteSource.ConnectionControlsHidden = 0;
    CheckBox1->show();
    RemoteSources().ShowConnectionControls();
    // The controls live in the connections window: shown hidden, the menu would seem to do
    // nothing.
    RemoteSources().ShowBuiltInSourcesWindow();
}

void TForm1::FormDblClick() {
    // A double click toggles: hidden controls are shown through Conexes1Click, and shown ones hide
    // only the check box.
    if (RemoteSource.ConnectionControlsHidden == 1) {
        Conexes1Click();
    } else {
        // Only the check box hides again; the connection window's controls stay.
        RemoteSource.ConnectionControlsHidden = 1;
        CheckBox1->hide();
    }
}
