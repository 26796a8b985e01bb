// The memory screens: M1 keeps what the window shows, M2 keeps the view again and shows the
// first blended over it; BOTAO2 opens the opacity control that blends them anew, "XM" leaves.

#include <QAction>
#include <QCheckBox>
#include <QListWidget>

#include "mapcontrol/map.h"
#include "platform/dialogs.h"
#include "viewer/main_menu.h"
#include "viewer/panel.h"
#include "viewer/picture_box.h"
#include "viewer/remote/memory_screens.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/speed_button.h"

namespace {

// Shows each message as its own dialog, in list order; an empty list shows nothing.
void ShowAll(const QStringList& messages) {
    for (const QString& message : messages) {
        platform::Messages().ShowMessage(message);
    }
}

}  // namespace

// Each button runs its handler on click: M1 stores the view, M2 blends, BOTAO2 opens the built-in
// sources window and SpeedButton37 disconnects WMS.
void TForm1::ConnectMemoryCommands() {
    connect(M1, &QAbstractButton::clicked, this, [this] { x1Click(); });
    connect(M2, &QAbstractButton::clicked, this, [this] { x2Click(); });
    connect(BOTAO2, &QAbstractButton::clicked, this, [this] { BOTAO2Click(); });
    connect(SpeedButton37, &QAbstractButton::clicked, this, [this] { SpeedButton37Click(); });
}

// Takes the live map, drawn at the map control's size, when the picture box is hidden, and
// otherwise the picture box's own picture placed at its origin. The blend therefore uses whichever
// of the two is on screen.
remote::ShownView TForm1::ShownView() const {
    if (Image1->isHidden()) {
        // The live map, as the map control draws its current view, stretched to the picture box.
        return {Map1->RenderToImage(Map1->size()), remote::Placement::Stretched};
    }
    return {Image1->Picture(), remote::Placement::AtOrigin};
}

// The positions count top-level entries from zero in the order BuildMenu adds them. For example,
// Zoom_coord is 11, after Arquivo at 0 and Temas at 1.
void TForm1::x1Click() {
    if (QAction* entry = MainMenu1->Items(11)) {  // Zoom_coord
        entry->setEnabled(true);
    }
    // Temas, Zoom, Pesq, Reclassificar, Legenda, Distâncias, Mensagens, Texto.
    for (int position : {1, 3, 4, 5, 6, 7, 9, 10}) {
        if (QAction* entry = MainMenu1->Items(position)) {
            entry->setEnabled(false);
        }
    }
    RemoteSources().DisableBuiltInSourceConnect();
    // The extent is saved and the opacity control enabled only while the live map is on screen.
    if (Image1->isHidden()) {
        Navigation.CurrentExtent = Map1->Extent();
        RemoteSources().EnableOpacityControl();
    }
    ShowAll(remote::StoreMemory1(Image1->size(), ShownView()));
    // Memory 2 becomes available only once memory 1 holds a view, and M1 is disabled until M2 has
    // run.
    M1->setEnabled(false);
    M2->setEnabled(true);
}

void TForm1::x2Click() {
    for (QWidget* control : std::initializer_list<QWidget*>{
             SpeedButton2, SpeedButton4, SpeedButton5, SpeedButton7, CheckListBox1, SpeedButton27,
             SpeedButton19, SpeedButton3, SpeedButton18, SpeedButton9, SpeedButton21, SpeedButton14,
             SpeedButton17, SpeedButton25, SpeedButton34}) {
        control->setEnabled(false);
    }
    // The identify button stays enabled only when the built-in source choice is -1.
    if (RemoteSources().BuiltInSourceChoice() != -1) {
        SpeedButton6->setEnabled(false);
    }
    Navigation.CurrentExtent = Map1->Extent();

    // The blend must be taken before Image1 is shown below. Otherwise ShownView would read the
    // picture instead of the live map.
    const remote::MemoryBlend blend = remote::BlendMemoryScreens(Image1->size(), ShownView());
    ShowAll(blend.messages);
    // The blend is drawn over the picture already in the box, and the result replaces that
    // picture.
    Image1->SetPicture(remote::DrawnOver(Image1->Picture(), Image1->size(), blend.picture));

    Image1->show();
    Image1->raise();
    Map1->hide();
    // The picture now holds the blend, so the plain picture mode is cleared.
    RemoteSource.MemoryBlendMode = 1;
    RemoteSource.PictureMode = 0;
    M2->setEnabled(false);
    M1->setEnabled(true);
    RemoteSources().EnableOpacityControl();
}

void TForm1::BOTAO2Click() {
    RemoteSources().ShowBuiltInSourcesWindow();
}

void TForm1::SpeedButton37Click() {
    RemoteSources().DisconnectWms();
}

int TForm1::ThemeCount() const {
    return CheckListBox1->count();
}

void TForm1::SetWindowResizable(bool resizable) {
    // A fixed size is the size the window has now; a maximised window stays maximised.
    if (resizable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else if (!isMaximized()) {
        setFixedSize(size());
    }
}

void TForm1::DisableMemory2() {
    M2->setEnabled(false);
}

// Brings the live map back in front of the picture and re-enables every menu position that x1Click
// changed, including Zoom_coord.
void TForm1::ReturnFromWms() {
    BARRA->setEnabled(true);
    SpeedButton3->setEnabled(true);
    SpeedButton26->setEnabled(true);
    CheckBox1->setChecked(false);
    Panel3->hide();
    Map1->show();
    Image1->hide();
    SpeedButton5->setEnabled(true);
    SetWindowResizable(true);
    RemoteSource.PictureMode = 0;
    // Temas, Zoom, Pesq, Reclassificar, Legenda, Distâncias, Mensagens, Texto, Zoom_coord.
    for (int position : {1, 3, 4, 5, 6, 7, 9, 10, 11}) {
        if (QAction* entry = MainMenu1->Items(position)) {
            entry->setEnabled(true);
        }
    }
    for (QWidget* control : std::initializer_list<QWidget*>{
             M1, SpeedButton2, SpeedButton4, SpeedButton7, SpeedButton6, SpeedButton10,
             SpeedButton27, SpeedButton19, SpeedButton3, SpeedButton18, SpeedButton9, SpeedButton21,
             SpeedButton14, SpeedButton17, SpeedButton25, SpeedButton34, CheckListBox1}) {
        control->setEnabled(true);
    }
    // Any distance measurement and move-theme mode are ended before the memory blend flag is
    // cleared.
    FinishDistanceMeasure();
    EndMoveThemeMode();
    RemoteSource.MemoryBlendMode = 0;
    // SpeedButton6 was enabled with the rest above, but identify has nothing to answer with while
    // the theme list is empty.
    if (CheckListBox1->count() == 0) {
        SpeedButton6->setEnabled(false);
    }
}
