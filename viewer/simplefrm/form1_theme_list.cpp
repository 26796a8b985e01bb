// Editing the theme list in place: check marks and "Todos" show and hide themes, F2 and a double
// click give a theme a label, and the move-theme mode moves one theme up or down, the maps
// showing the new order when the mode ends.

#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>

#include "mapcontrol/map.h"
#include "platform/dialogs.h"
#include "viewer/check_list_press.h"
#include "viewer/dialogs/classification_window.h"
#include "viewer/dialogs/query_window.h"
#include "viewer/model/theme_items.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/speed_button.h"

namespace {

const QString kSelectThemeToMoveMessage = QStringLiteral("Selecione um tema  para mover");
const QString kSelectThemeToMoveHiddenButtonMessage =
    QStringLiteral("Selecione um tema para mover");

// Routes the theme list's keys and mouse to the window's handlers; the list still handles them.
class ThemeListEvents final : public QObject {
  public:
    ThemeListEvents(TForm1* form, QObject* parent) : QObject(parent), form_(form) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress: {
                auto* key = static_cast<QKeyEvent*>(event);
                if (!key->isAutoRepeat()) {
                    form_->CheckListBox1KeyDown(key->key());
                }
                // F1 would otherwise ask for "What's this?" help.
                return key->key() == Qt::Key_F1;
            }
            case QEvent::KeyRelease: {
                auto* key = static_cast<QKeyEvent*>(event);
                if (!key->isAutoRepeat()) {
                    form_->CheckListBox1KeyUp(key->key());
                }
                return false;
            }
            case QEvent::MouseButtonPress:
                form_->CheckListBox1MouseDown();
                return false;
            case QEvent::MouseMove:
                form_->CheckListBox1MouseMove();
                return false;
            default:
                return QObject::eventFilter(watched, event);
        }
    }

  private:
    TForm1* form_;
};

}  // namespace

void TForm1::ConnectThemeCommands() {
    auto handle = [this](auto* sender, auto signal, void (TForm1::*handler)()) {
        connect(sender, signal, this, [this, handler] { (this->*handler)(); });
    };
    handle(SpeedButton3, &QAbstractButton::clicked, &TForm1::SpeedButton3Click);
    handle(AdicionaMapas1, &QAction::triggered, &TForm1::SpeedButton3Click);
    handle(SpeedButton17, &QAbstractButton::clicked, &TForm1::SpeedButton17Click);
    handle(Apaganveis1, &QAction::triggered, &TForm1::SpeedButton17Click);
    handle(NewMap1, &QAction::triggered, &TForm1::NewMap1Click);
    handle(Projeto1, &QAction::triggered, &TForm1::Projeto1Click);
    handle(Gravaprojeto1, &QAction::triggered, &TForm1::Gravaprojeto1Click);
    handle(SpeedButton28, &QAbstractButton::clicked, &TForm1::SpeedButton28Click);
    handle(SpeedButton29, &QAbstractButton::clicked, &TForm1::SpeedButton29Click);
    handle(SpeedButton30, &QAbstractButton::clicked, &TForm1::SpeedButton30Click);
    handle(SpeedButton31, &QAbstractButton::clicked, &TForm1::SpeedButton31Click);
    handle(SpeedButton32, &QAbstractButton::clicked, &TForm1::SpeedButton32Click);
    handle(ck, &QAbstractButton::clicked, &TForm1::ckClick);
    handle(CheckBox1, &QAbstractButton::clicked, &TForm1::CheckListBox1Click);
    // Rebuilding the list blocks its signals, so itemChanged here is a user's check-mark click.
    handle(CheckListBox1, &QListWidget::itemChanged, &TForm1::CheckListBox1ClickCheck);
    handle(CheckListBox1, &QListWidget::itemClicked, &TForm1::CheckListBox1Click);
    handle(CheckListBox1, &QListWidget::itemDoubleClicked, &TForm1::CheckListBox1DblClick);

    auto* events = new ThemeListEvents(this, CheckListBox1);
    CheckListBox1->installEventFilter(events);
    CheckListBox1->viewport()->installEventFilter(events);
    CheckListBox1->viewport()->setMouseTracking(true);
    // A press on a theme's check box chooses the theme as a press on its name does; installed
    // last, it runs before the list's own press handling above.
    viewer::ChooseItemOnCheckPress(*CheckListBox1);
}

// ---- Visibility ---------------------------------------------------------------------------------

void TForm1::RefreshThemeMaps() {
    Map1->Refresh();
    Map2->Refresh();
}

void TForm1::CheckListBox1ClickCheck() {
    ClearLegend();
    // The user's click changed a row's check mark: the theme takes it.
    const std::vector<bool> marks = themeView_->CheckMarks();
    for (int i = 0; i < static_cast<int>(marks.size()) && i < Themes().Count(); ++i) {
        ThemesOnMaps().SetChecked(i, marks[static_cast<size_t>(i)]);
    }
    RefreshThemeMaps();
}

void TForm1::ckClick() {
    ClearLegend();
    ThemesOnMaps().SetAllChecked(ck->isChecked());
    RefreshThemeMaps();
}

// ---- Clicks, mouse and keys ---------------------------------------------------------------------

void TForm1::CheckListBox1Click() {
    FinishDistanceMeasure();
    SpeedButton10->SetDown(false);
    SpeedButton9->SetDown(false);
    CloseClassificationAndQueryWindows();
    if (Modes.MoveThemeMode == 1) {
        SelectTheme(DragTargetIndex);
        EndMoveThemeMode();
    }
    if (SpeedButton18->Down()) {
        BuildLegend();
    }
}

void TForm1::CheckListBox1MouseMove() {
    DisarmMapTip();
}

void TForm1::CheckListBox1MouseDown() {
    if (Modes.MoveThemeMode == 1) {
        SelectTheme(DragTargetIndex);
    }
}

void TForm1::CheckListBox1KeyDown(int key) {
    switch (key) {
        case Qt::Key_F1:
            // The same as the start button, so the maps always follow the list.
            SpeedButton29Click();
            break;
        case Qt::Key_F2:
            Modes.LabelEditArmed = 1;
            break;
        case Qt::Key_Delete:
            SpeedButton17Click();
            break;
        case Qt::Key_Control:
            SpeedButton21->SetDown(!SpeedButton21->Down());
            SpeedButton21Click();
            break;
        default:
            break;
    }
}

void TForm1::CheckListBox1KeyUp(int /*key*/) {
    // Releasing F1 leaves the mode to the end button (or to any command that ends it), which
    // moves the layers with the list.
}

void TForm1::CheckListBox1DblClick() {
    if (Modes.LabelEditArmed != 1) {
        return;
    }
    const int k = SelectedThemeIndex();
    if (k >= 0) {
        const auto answer = platform::Dialogs().InputBox(
            QStringLiteral("Texto explicativo"), QStringLiteral("Entre c/o texto "), QString());
        if (answer) {
            if (auto label = LabelDisplayText(*answer)) {
                Themes().SetDisplayText(k, std::move(label));
            }
        }
    }
    Modes.LabelEditArmed = 0;
}

// ---- Move-theme mode ----------------------------------------------------------------------------

void TForm1::SpeedButton29Click() {
    for (SpeedButton* b : {SpeedButton6, SpeedButton10, SpeedButton9, SpeedButton19}) {
        b->SetDown(false);
    }
    StartMoveTheme(kSelectThemeToMoveMessage);
}

void TForm1::SpeedButton28Click() {
    StartMoveTheme(kSelectThemeToMoveHiddenButtonMessage);
}

void TForm1::StartMoveTheme(const QString& noSelectionMessage) {
    // A move under way is finished first: its layers must follow the list before a new start
    // position is taken.
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    const int s = SelectedThemeIndex();
    if (s < 0) {
        platform::Messages().ShowMessage(noSelectionMessage);
        SpeedButton28->SetDown(false);
        return;
    }
    Modes.MoveThemeMode = 1;
    for (SpeedButton* b : {SpeedButton31, SpeedButton30, SpeedButton32}) {
        b->setEnabled(true);
    }
    DragTargetIndex = s;
    DragSourceIndex = s;
    MoveThemeStartIndex = s;
}

void TForm1::SpeedButton30Click() {
    StepMovingTheme(-1);
}

void TForm1::SpeedButton31Click() {
    StepMovingTheme(+1);
}

void TForm1::StepMovingTheme(int step) {
    if (SpeedButton10->Down()) {
        ShowQueryWindowAgain();
    }
    if (Modes.MoveThemeMode != 1) {
        return;
    }
    const int target = DragTargetIndex + step;
    if (target < 0 || target >= Themes().Count()) {
        return;
    }
    DragTargetIndex = target;
    // The layers move with the entry; the maps show the new order when the mode ends.
    ThemesOnMaps().Move(DragSourceIndex, DragTargetIndex);
    SelectTheme(DragTargetIndex);
    DragSourceIndex = DragTargetIndex;
}

void TForm1::SpeedButton32Click() {
    EndMoveThemeMode();
}

void TForm1::EndMoveThemeMode() {
    if (SpeedButton10->Down()) {
        ShowQueryWindowAgain();
    }
    if (Modes.MoveThemeMode != 1) {
        return;
    }
    SpeedButton28->SetDown(false);
    Modes.MoveThemeMode = 0;
    for (SpeedButton* b : {SpeedButton31, SpeedButton30, SpeedButton32}) {
        b->setEnabled(false);
    }
    RefreshThemeMaps();
    SelectTheme(DragTargetIndex);
}

void TForm1::CloseClassificationAndQueryWindows() {
    if (windows_.Form4.Made()) {
        windows_.Form4->SpeedButton3Click();
        windows_.Form4->SpeedButton4Click();
    }
    if (windows_.Form5.Made() && windows_.Form5->isVisible()) {
        windows_.Form5->close();
    }
}
