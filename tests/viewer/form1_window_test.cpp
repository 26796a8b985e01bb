// The main window as the user meets it: controls and their texts, the layout at the design size
// and at a large screen, the surface events, the tool switches, the exits and the error handler.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "mapcontrol/map.h"
#include "support/test_data.h"
#include "support/user_input.h"
#include "viewer/main_menu.h"
#include "viewer/panel.h"
#include "viewer/picture_box.h"
#include "viewer/radio_group.h"
#include "viewer/speed_button.h"
#include "viewer/tool_group.h"
#include "viewer_fixture.h"

namespace viewer_tests {
namespace {

using MainWindow = ViewerFixture;

// Pairs a button's object name with the exact tooltip it must carry.
struct HintRow {
    const char* name;
    const char* hint;
};

// Hints are kept to the letter, misspellings and double blanks included.
const HintRow kHints[] = {
    {"SpeedButton3", "Adiciona tema"},
    {"SpeedButton17", "Apaga temas selecionados"},
    {"SpeedButton21", "Ativa e desativa transparencia"},
    {"SpeedButton20", "Copiar para clipboard"},
    {"SpeedButton8", "Imprime mapa - tela"},
    {"SpeedButton19", "Ativa e desativa mensagens associadas"},
    {"SpeedButton1", "Toda area - volta ao modo mapas"},
    {"SpeedButton2", "Zoom dentro"},
    {"SpeedButton4", "Zoom fora"},
    {"SpeedButton5", "Zoom Pan"},
    {"SpeedButton7", "Zoom tool"},
    {"SpeedButton6", "Pesquisa com cursor - função (i)"},
    {"SpeedButton10", "Realiza consultas"},
    {"SpeedButton27", "Retira a seleção da consulta"},
    {"SpeedButton13", "Cálculo de distâncias"},
    {"SpeedButton9", "Reclassifica"},
    {"SpeedButton18", "Exibir legendas"},
    {"SpeedButton14", "Volta a paleta orignal"},
    {"SpeedButton25", "Grava legenda"},
    {"SpeedButton15", "Créditos de autoria"},
    {"SpeedButton16", "Ajuda"},
    {"SpeedButton34", "Adiciona textos das tabelas"},
    {"M1", "Coloca a tela na memória 1"},
    {"M2", "Coloca a tela na memória 2 e faz o blend"},
    {"BOTAO2", "Transparencia de função memoria"},
    {"SpeedButton37", "Sai da função memoria"},
    {"BOTAO3", "Serviços WMS"},
    {"arcgisserver", "ArcGis Server Web"},
    {"SpeedButton42", "Posição de coletores"},
    {"SpeedButton28", "Iniciar a operação mover mapa"},
    {"SpeedButton24", "Barra de escalas"},
    {"SpeedButton12", "Escala numérica"},
    {"SpeedButton11", "Ativa e desativa - coordenadas"},
    {"SpeedButton33", "Sai do programa"},
    {"SpeedButton30", "Mover para cima"},
    {"SpeedButton31", "Mover para baixo"},
};

// Buttons are looked up by object name, so renaming one fails here. Tooltips are decoded as UTF-8
// because several contain accented letters.
TEST_F(MainWindow, ToolButtonsCarryTheirHints) {
    TForm1& form = MakeForm();
    for (const HintRow& row : kHints) {
        auto* button = form.findChild<SpeedButton*>(row.name);
        ASSERT_NE(button, nullptr) << row.name;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(row.hint)) << row.name;
    }
    // The Tag values and the three text captions are fixed here as well.
    EXPECT_EQ(form.SpeedButton3->Tag(), 1);
    EXPECT_EQ(form.SpeedButton6->Tag(), 2);
    EXPECT_EQ(form.M1->text(), "M1");
    EXPECT_EQ(form.M2->text(), "M2");
    EXPECT_EQ(form.SpeedButton37->text(), "XM");
}

TEST_F(MainWindow, EveryToolButtonShowsAPictureOrACaption) {
    TForm1& form = MakeForm();
    // Counts the pixels with nonzero alpha in a 22 by 22 rendering of the icon.
    const auto inked = [](const QIcon& icon) {
        const QImage image = icon.pixmap(22, 22).toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
            }
        }
        return count;
    };
    for (SpeedButton* button : form.ToolPanel->findChildren<SpeedButton*>()) {
        // An icon counts as a picture only with more than 20 inked pixels. A blank or nearly empty
        // icon therefore needs a caption.
        const bool picture = !button->icon().isNull() && inked(button->icon()) > 20;
        EXPECT_TRUE(picture || !button->text().isEmpty()) << button->objectName().toStdString();
    }
}

// caption is the entry's text. An empty component means the entry is only checked by text.
struct MenuRow {
    const char* caption;
    const char* component;  // the top entry's own component, or "" for a menu of entries
};

// Entries are checked by position, so inserting or reordering a top-level entry fails this test.
TEST_F(MainWindow, TopLevelMenuEntriesByPosition) {
    const MenuRow rows[] = {
        {"&Arquivo", ""},
        {"Temas", ""},
        {"Imprimir", "Imprime1"},
        {"Zoom", ""},
        {"Pesq", ""},
        {"Reclassificar", "Cor1"},
        {"Legenda", ""},
        {"Distâncias", "Clculodedistancias1"},
        {"Clipboard", "CopiaClipboard1"},
        {"Mensagens", "Mensagens1"},
        {"Texto", "Label8"},
        {"Zoom_coord", "Zoomcoord1"},
        {"Conexões", "Conexes1"},
        {"Ajuda", "Ajuda1"},
        {"WMS", "WMSservio1"},
        {"Sair", "Sair1"},
    };
    TForm1& form = MakeForm();
    ASSERT_EQ(form.MainMenu1->Count(), static_cast<int>(std::size(rows)));
    for (int i = 0; i < form.MainMenu1->Count(); ++i) {
        const MenuRow& row = rows[i];
        QAction* item = form.MainMenu1->Items(i);
        EXPECT_EQ(item->text(), QString::fromUtf8(row.caption)) << i;
        // An empty component string skips the object-name check.
        if (*row.component) {
            EXPECT_EQ(item->objectName(), row.component) << i;
        }
    }
    // Index 16 equals Count, one past the last entry, and Items must return null for it.
    EXPECT_EQ(form.MainMenu1->Items(16), nullptr);
}

// Member pointers let one table name both the menu and the entry. Each is read from the form with
// .*.
struct EntryRow {
    QMenu* TForm1::*menu;
    QAction* TForm1::*entry;
    const char* caption;
};

TEST_F(MainWindow, MenuEntriesInTheirMenus) {
    const EntryRow rows[] = {
        {&TForm1::ArquivoMenu, &TForm1::NewMap1, "&Novo projeto"},
        {&TForm1::ArquivoMenu, &TForm1::Projeto1, "Abrir projeto"},
        {&TForm1::ArquivoMenu, &TForm1::Gravaprojeto1, "Gravar projeto"},
        {&TForm1::ArquivoMenu, &TForm1::Grvatela1, "Grava_tela_tif"},
        {&TForm1::ArquivoMenu, &TForm1::Gravatelabmp1, "Grava_tela_bmp"},
        {&TForm1::ArquivoMenu, &TForm1::GravaEMF1, "Grava_EMF"},
        {&TForm1::ArquivoMenu, &TForm1::Exit1, "&Sair"},
        {&TForm1::TemasMenu, &TForm1::AdicionaMapas1, "Adicionar temas"},
        {&TForm1::TemasMenu, &TForm1::Apaganveis1, "Excluir temas"},
        {&TForm1::ZoomMenu, &TForm1::Zoom1, "Zoom +"},
        {&TForm1::ZoomMenu, &TForm1::Zoom2, "Zoom -"},
        {&TForm1::ZoomMenu, &TForm1::Zoomjanela1, "Zoom janela"},
        {&TForm1::ZoomMenu, &TForm1::Mapainteiro1, "Zoom pan"},
        {&TForm1::ZoomMenu, &TForm1::Mapainteiromantendocores1, "Mapa inteiro"},
        {&TForm1::PesqMenu, &TForm1::Query1, "Ativa pesquisa por cursor"},
        {&TForm1::PesqMenu, &TForm1::Desativaseleo1, "Pesquisa  por query"},
        {&TForm1::PesqMenu, &TForm1::Retiraraseleoquery1, "Retirar a seleção - query"},
        {&TForm1::LegendaMenu, &TForm1::Ativaedesativa2, "Ativa"},
        {&TForm1::LegendaMenu, &TForm1::Gravalegenda1, "Grava legenda"},
        {&TForm1::LegendaMenu, &TForm1::Retornaapaletadecoresoriginal1,
         "Retorna a paleta de cores original"},
    };
    TForm1& form = MakeForm();
    for (const EntryRow& row : rows) {
        QAction* entry = form.*row.entry;
        ASSERT_NE(entry, nullptr) << row.caption;
        EXPECT_EQ(entry->text(), QString::fromUtf8(row.caption));
        // The entry must sit in that menu's own action list, not merely exist on the form.
        EXPECT_TRUE((form.*row.menu)->actions().contains(entry)) << row.caption;
    }
}

// Before show, the eight buttons in shownOnShow are disabled and BOTAO3 is hidden. Showing the
// form enables all eight and reveals SpeedButton37 and BOTAO3, while SpeedButton42 stays hidden
// though enabled.
TEST_F(MainWindow, ControlsAtStartAndAfterTheFirstShow) {
    TForm1& form = MakeForm();
    EXPECT_TRUE(form.windowTitle().startsWith("Quintara - v. 8.1.1 - 32 e 64 bits -Orbasca -"));
    EXPECT_EQ(form.PageControl1->tabText(0), "Layers");
    EXPECT_EQ(form.PageControl1->tabText(1), "Legenda");
    EXPECT_EQ(form.RadioGroup1->title(), QString::fromUtf8("Navegação"));
    EXPECT_EQ(form.RadioGroup1->Items(), QStringList({QString::fromUtf8("Visível"), "Invisivel"}));
    // ItemIndex 1 selects the second item, Invisivel.
    EXPECT_EQ(form.RadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(form.Label3->text(), "Escala   -  1 :");
    EXPECT_EQ(form.Label7->text(), QString::fromUtf8("Distância==>"));
    EXPECT_EQ(form.ck->text(), "Todos");
    EXPECT_TRUE(form.CheckBox2->isChecked());
    // Timer1 has its 1000 ms interval but is not running after creation.
    EXPECT_EQ(form.Timer1->interval(), 1000);
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_FALSE(form.M2->isEnabled());
    EXPECT_TRUE(form.M1->isEnabled());
    EXPECT_TRUE(form.SpeedButton29->isEnabled());
    for (SpeedButton* b : {form.SpeedButton30, form.SpeedButton31, form.SpeedButton32}) {
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    }

    const std::vector<SpeedButton*> shownOnShow = {
        form.BARRA,         form.BOTAO2,        form.SpeedButton37, form.SpeedButton42,
        form.SpeedButton16, form.SpeedButton15, form.SpeedButton33, form.BOTAO3};
    for (SpeedButton* b : shownOnShow) {
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    }
    EXPECT_FALSE(form.BOTAO3->isVisibleTo(&form));

    form.show();
    for (SpeedButton* b : shownOnShow) {
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    }
    EXPECT_TRUE(form.SpeedButton37->isVisible());
    EXPECT_TRUE(form.BOTAO3->isVisible());
    EXPECT_FALSE(form.SpeedButton42->isVisible());
    // These controls stay hidden after the first show; of the map area only Map1 and Edit10 appear
    // here.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             form.Image1, form.Map2, form.Panel2, form.Panel3, form.Edit2, form.Edit3, form.Edit4,
             form.Edit5, form.Label3, form.SpeedButton26, form.ListBox3, form.StaticText1,
             form.CheckBox2}) {
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    }
    EXPECT_TRUE(form.Map1->isVisible());
    EXPECT_TRUE(form.Edit10->isVisible());
}

// Controls that the user sees, in form coordinates.
std::vector<QWidget*> VisibleControls(TForm1& form) {
    // Collects each named, visible descendant of ClientArea. It leaves out the listed layout
    // containers and Qt's internal qt_ children, so the checks below see only the form's own
    // controls.
    static const QStringList kContainers = {"ClientArea", "LeftColumn", "MapColumn",
                                            "MapArea",    "TabSheet1",  "TabSheet2"};
    std::vector<QWidget*> controls;
    for (QWidget* w : form.ClientArea->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith("qt_") || kContainers.contains(name) ||
            !w->isVisible()) {
            continue;
        }
        controls.push_back(w);
    }
    return controls;
}

// The form starts maximised, so its state is cleared before resizing to the size under test.
// Events are then processed so the layouts apply before anything is measured.
void ExpectUsableLayout(TForm1& form, const QSize& size) {
    SCOPED_TRACE(QString("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
    form.setWindowState(Qt::WindowNoState);
    form.resize(size);
    form.show();
    QCoreApplication::processEvents();

    // Map1 and Image1 must cover the same rectangle, the whole of MapArea, so the two stay in
    // register.
    EXPECT_EQ(form.Map1->geometry(), form.Image1->geometry());
    EXPECT_EQ(form.Image1->geometry(), form.MapArea->rect());
    EXPECT_GT(form.Map1->width(), 400);
    EXPECT_GT(form.Map1->height(), 400);
    const QPoint navigation = form.RadioGroup1->mapTo(form.ClientArea, QPoint(0, 0));
    // The overview map sits 110 pixels above the top of the navigation box.
    EXPECT_EQ(form.Map2->y(), navigation.y() - 110);

    const QRect client = form.ClientArea->rect();
    const std::vector<QWidget*> controls = VisibleControls(form);
    // More than 40 controls guards against the collection quietly finding almost nothing, which
    // would make the loops below pass trivially.
    ASSERT_GT(controls.size(), 40u);
    for (QWidget* w : controls) {
        const QRect r(w->mapTo(form.ClientArea, QPoint(0, 0)), w->size());
        EXPECT_TRUE(client.contains(r)) << w->objectName().toStdString() << " lies outside";
    }
    // Pairs where one control contains the other are skipped, since a child lies inside its
    // parent. Every other pair of visible controls must not overlap.
    for (size_t i = 0; i < controls.size(); ++i) {
        for (size_t j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a)) {
                continue;
            }
            const QRect ra(a->mapTo(form.ClientArea, QPoint(0, 0)), a->size());
            const QRect rb(b->mapTo(form.ClientArea, QPoint(0, 0)), b->size());
            EXPECT_FALSE(ra.intersects(rb))
                << a->objectName().toStdString() << " overlaps " << b->objectName().toStdString();
        }
    }
    // A screenshot of each size goes to the artifacts folder for inspection; whether the save
    // succeeds is not checked.
    form.grab().save(QString("%1/main_window_%2x%3.png")
                         .arg(support::ArtifactsFolder())
                         .arg(size.width())
                         .arg(size.height()));
}

// 992 by 660 is the design size.
TEST_F(MainWindow, LayoutAtTheDesignSize) {
    ExpectUsableLayout(MakeForm(), QSize(992, 660));
}

TEST_F(MainWindow, LayoutOnALargeScreen) {
    ExpectUsableLayout(MakeForm(), QSize(1280, 1024));
}

// On a 1024 x 768 screen, with the coordinates, the scale and the distance all shown after a
// zoom, nothing holds the window wider than the screen and the status rows stay inside it.
TEST_F(MainWindow, FitsASmallScreenAfterAZoom) {
    // Skips the test when the sample is absent. Otherwise the sample is copied to C:\amostra as
    // mundo, so the open-file stub can return that path.
    QUINTARA_SAMPLE_OR_SKIP(sample, "naturalearth_lowres.shp");
    support::CopySample("naturalearth_lowres", home_.DriveC() + "/amostra", "mundo");
    TForm1& form = MakeForm();
    form.setWindowState(Qt::WindowNoState);
    form.resize(1024, 730);  // the screen less a title bar
    form.show();
    // The fixture's dialog stub returns this name to the next open-file dialog, which
    // SpeedButton3Click raises to add a theme.
    dialogs_.openFileNames.push_back("C:\\amostra\\mundo.shp");
    form.SpeedButton3Click();
    ASSERT_EQ(form.Navigation.MapLoaded, 1);
    // After the zoom, a move to x 10, 10 pixels above the map's bottom edge, gives the coordinate
    // boxes text for the width checks below.
    form.SpeedButton2Click();
    form.Map1MouseMove(0, 0, 10, form.Map1->height() - 10);
    QCoreApplication::processEvents();

    // A minimum size hint above 1024 would hold the window wider than the screen.
    EXPECT_LE(form.minimumSizeHint().width(), 1024);
    EXPECT_EQ(form.width(), 1024);
    const QRect client = form.ClientArea->rect();
    for (QWidget* w : std::initializer_list<QWidget*>{form.Edit2, form.Edit3, form.CheckBox2,
                                                      form.Label3, form.Edit4, form.SpeedButton26,
                                                      form.Label7, form.Edit10}) {
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        const QRect r(w->mapTo(form.ClientArea, QPoint(0, 0)), w->size());
        EXPECT_TRUE(client.contains(r)) << w->objectName().toStdString() << " lies outside";
    }
    // The coordinate boxes show their texts whole, from the sign of the degrees on.
    for (QLineEdit* box : {form.Edit2, form.Edit3}) {
        // Cursor position 0 keeps the start of the text in view, and the box must be wider than
        // the text's rendered advance.
        EXPECT_EQ(box->cursorPosition(), 0);
        const int needed = box->fontMetrics().horizontalAdvance(box->text());
        EXPECT_GT(box->width(), needed) << box->text().toStdString();
    }
    EXPECT_GT(form.Edit4->width(), form.Edit4->fontMetrics().horizontalAdvance(form.Edit4->text()));
    form.grab().save(support::ArtifactsFolder() + "/main_window_1024x730_zoomed.png");
}

// The map generator's panel on the map of a 1024 x 768 screen: every control inside the map,
// and the open lists wide enough for their whole lines.
TEST_F(MainWindow, MapGroupPanelFitsTheMapOfASmallScreen) {
    TForm1& form = MakeForm();
    form.setWindowState(Qt::WindowNoState);
    form.resize(1024, 730);  // the screen less a title bar
    form.show();
    // Entering the built-in source with true shows Panel3, the panel measured below.
    form.EnterBuiltInSource(true);
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.Panel3->isVisible());
    const QRect map(form.MapArea->mapTo(form.ClientArea, QPoint(0, 0)), form.MapArea->size());
    EXPECT_TRUE(map.contains(form.Panel3->geometry()))
        << form.Panel3->width() << " wide on a map of " << map.width();
    for (const QWidget* w : form.Panel3->findChildren<QWidget*>()) {
        if (w->isVisible()) {
            const QRect r(w->mapTo(form.ClientArea, QPoint(0, 0)), w->size());
            EXPECT_TRUE(map.contains(r)) << w->objectName().toStdString();
        }
    }
    // The open list is wide enough for the longest group name it shows.
    const QString longest = "GEOLOGICOS-SIG-1:2.500.000";
    // The popup view's minimum width must reach at least the rendered width of the longest name.
    EXPECT_GE(form.ComboBox2->view()->minimumWidth(),
              form.ComboBox2->view()->fontMetrics().horizontalAdvance(longest));
    // A group chosen with the keyboard or the list shows its title, not the blanks at its end.
    form.ComboBox2->setFocus();
    // Three Down presses from the initial entry must land on a group whose name starts with
    // GEOLOGICOS-ESTADUAIS.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(form.ComboBox2, Qt::Key_Down);
    }
    EXPECT_TRUE(form.ComboBox2->currentText().startsWith("GEOLOGICOS-ESTADUAIS"))
        << form.ComboBox2->currentText().toStdString();
    // Cursor position 0 shows the start of the title and not the trailing blanks.
    EXPECT_EQ(form.ComboBox2->lineEdit()->cursorPosition(), 0);
    form.grab().save(support::ArtifactsFolder() + "/map_group_panel_1024x730.png");
}

// The form is resized again after the first show, so the overview must be placed by the resize
// handling. It must stay 110 pixels above the navigation box without covering it, at a fixed width
// of 233.
TEST_F(MainWindow, OverviewFollowsTheNavigationBoxWithoutCoveringIt) {
    TForm1& form = MakeForm();
    form.setWindowState(Qt::WindowNoState);
    form.resize(992, 660);
    form.show();
    form.resize(1100, 900);
    QCoreApplication::processEvents();
    form.Map2->show();
    const QRect overview = form.Map2->geometry();
    const QRect navigation(form.RadioGroup1->mapTo(form.ClientArea, QPoint(0, 0)),
                           form.RadioGroup1->size());
    EXPECT_EQ(overview.top(), navigation.top() - 110);
    EXPECT_FALSE(overview.intersects(navigation));
    EXPECT_EQ(overview.width(), 233);
    EXPECT_EQ(form.Map1->size(), form.Image1->size());
}

// ---- Surface events ----------------------------------------------------------------------------

TEST_F(MainWindow, MouseMoveOverTheBackgroundEndsMapTips) {
    // Each kind of tip state is set up first, so that one move over the background can be seen to
    // clear them all.
    TForm1& form = MakeForm();
    form.show();
    form.SpeedButton19->SetDown(true);
    form.Timer1->start();
    form.Modes.FeatureTipArmed = 1;
    form.Map1ShowHint = true;
    form.Edit5->show();
    // Between the left column and the tool panel the window's own surface shows.
    const QPoint background(form.LeftColumn->geometry().right() + 2,
                            form.LeftColumn->geometry().center().y());
    // No child at that point means the event is handled by ClientArea itself.
    ASSERT_EQ(form.ClientArea->childAt(background), nullptr);

    QMouseEvent move(QEvent::MouseMove, QPointF(background),
                     QPointF(form.ClientArea->mapToGlobal(background)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(form.ClientArea, &move);

    // One move over the bare surface clears all tip state: the messages button, Timer1,
    // FeatureTipArmed, Map1ShowHint and Edit5.
    EXPECT_FALSE(form.SpeedButton19->Down());
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_EQ(form.Modes.FeatureTipArmed, 0);
    EXPECT_FALSE(form.Map1ShowHint);
    EXPECT_FALSE(form.Edit5->isVisible());
}

// Sends a left-button press and then a release at a point in target's coordinates, with the global
// position mapped from it.
void PressAt(QWidget* target, const QPoint& at) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(target->mapToGlobal(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(target->mapToGlobal(at)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// A press on ToolPanel's own surface must leave move-theme mode on; a press on ClientArea's
// background must end it.
TEST_F(MainWindow, PressOnTheBackgroundEndsMoveThemeModeButNotOnTheToolPanel) {
    TForm1& form = MakeForm();
    form.setWindowState(Qt::WindowNoState);
    form.resize(992, 660);
    form.show();
    form.Modes.MoveThemeMode = 1;
    // The tool panel's own empty corner, beside the exit button.
    PressAt(form.ToolPanel, QPoint(2, form.ToolPanel->height() - 3));
    EXPECT_EQ(form.Modes.MoveThemeMode, 1);

    const QPoint background(form.LeftColumn->geometry().right() + 2,
                            form.LeftColumn->geometry().center().y());
    PressAt(form.ClientArea, background);
    EXPECT_EQ(form.Modes.MoveThemeMode, 0);
}

TEST_F(MainWindow, MouseMoveOverTheBackgroundCarriesADraggedScaleBar) {
    TForm1& form = MakeForm();
    form.show();
    form.Modes.ScaleBarDragging = 1;
    // With ScaleBarDragging set, Panel2's top-left moves to exactly the given point, 250, 320.
    form.FormMouseMove(0, 250, 320);
    EXPECT_EQ(form.Panel2->pos(), QPoint(250, 320));
    EXPECT_EQ(form.Modes.FeatureTipArmed, 0);
}

TEST_F(MainWindow, MouseMoveLeavesTheScaleBarWhenNotDragging) {
    TForm1& form = MakeForm();
    form.show();
    const QPoint before = form.Panel2->pos();
    // When not dragging, a move 50 pixels right of the bar leaves the bar in place.
    form.FormMouseMove(0, before.x() + 50, before.y() + 5);
    EXPECT_EQ(form.Panel2->pos(), before);
    EXPECT_EQ(form.Modes.FeatureTipArmed, 0);
}

TEST_F(MainWindow, DragOverTheWindowPutsTheScaleBarAtTheMouse) {
    TForm1& form = MakeForm();
    // The drag is accepted and Panel2 is placed at the drag point even before the form is shown.
    EXPECT_TRUE(form.FormDragOver(300, 200));
    EXPECT_EQ(form.Panel2->pos(), QPoint(300, 200));
}

// ---- Exits -------------------------------------------------------------------------------------

TEST_F(MainWindow, ExitButtonDeletesTheWorkingPicturesAndEnds) {
    // The working pictures are created after show, so this test is about the exit and not about
    // start-up removal.
    TForm1& form = MakeForm();
    form.show();
    for (const QString& name : kWorkingPictures) {
        CreateProgramFolderFile(name);
    }
    // legenda.jpg is not a working picture and must survive the exit.
    const QString kept = CreateProgramFolderFile("legenda.jpg");
    ASSERT_FALSE(form.TerminateRequested);

    // Click goes through the button's clicked signal, so the handler's connection is covered as
    // well as SpeedButton33Click.
    support::Click(form.SpeedButton33);

    for (const QString& name : kWorkingPictures) {
        EXPECT_FALSE(QFileInfo::exists(ProgramFolderFile(name))) << name.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_TRUE(form.TerminateRequested);
}

// A directory named temp.bmp cannot be removed as a file. Deletion still goes on to temp.jpg, the
// program still ends, and no message is shown.
TEST_F(MainWindow, ExitButtonEndsEvenWhenAPictureCannotBeDeleted) {
    TForm1& form = MakeForm();
    // A folder where a picture should be: it cannot be removed as a file.
    QDir().mkpath(ProgramFolderFile("temp.bmp"));
    CreateProgramFolderFile("temp.jpg");
    form.SpeedButton33Click();
    EXPECT_TRUE(form.TerminateRequested);
    EXPECT_FALSE(QFileInfo::exists(ProgramFolderFile("temp.jpg")));
    EXPECT_TRUE(dialogs_.messages.empty());
}

struct ExitRow {
    const char* name;
    std::function<void(TForm1&)> leave;
};

// Only the exit button removes the working pictures. Both menu exits and the close box end the
// program and hide the window but leave the files.
TEST_F(MainWindow, MenuExitsAndTheCloseBoxKeepTheWorkingPictures) {
    const ExitRow rows[] = {
        {"Arquivo / Sair", [](TForm1& f) { f.Exit1->trigger(); }},
        {"Sair", [](TForm1& f) { f.Sair1->trigger(); }},
        {"close box", [](TForm1& f) { f.close(); }},
    };
    for (const ExitRow& row : rows) {
        SCOPED_TRACE(row.name);
        TForm1& form = MakeForm();
        form.show();
        for (const QString& name : kWorkingPictures) {
            CreateProgramFolderFile(name);
        }
        row.leave(form);
        EXPECT_TRUE(form.TerminateRequested);
        EXPECT_FALSE(form.isVisible());
        for (const QString& name : kWorkingPictures) {
            EXPECT_TRUE(QFileInfo::exists(ProgramFolderFile(name))) << name.toStdString();
        }
        EXPECT_TRUE(dialogs_.messages.empty());
    }
}

// ---- Top-level error handler -------------------------------------------------------------------

TEST_F(MainWindow, AnErrorInAHandlerIsShownAndTheWindowKeepsWorking) {
    TForm1& form = MakeForm();
    form.setWindowState(Qt::WindowNoState);
    form.resize(992, 660);
    form.show();
    int clicks = 0;
    // The slot throws only on the first click. The second click then shows whether the window
    // still dispatches clicks after an exception.
    QObject::connect(form.SpeedButton20, &QAbstractButton::clicked, &form, [&clicks] {
        ++clicks;
        if (clicks == 1) {
            throw std::runtime_error("Falha de teste no manipulador");
        }
    });
    QTest::mouseClick(form.SpeedButton20, Qt::LeftButton);
    // The top-level handler shows the exception's what() text as the only message and does not end
    // the program.
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0], "Falha de teste no manipulador");

    QTest::mouseClick(form.SpeedButton20, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    // The second click adds no message, so the handler reports each exception once.
    EXPECT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_FALSE(form.TerminateRequested);
}

}  // namespace
}  // namespace viewer_tests
