#pragma once

// The main window: two map controls, the theme list and legend, the tool panel and the menu.
// It owns the state that the windows share, grouped by concern (Modes, Navigation,
// RemoteSource, Identify, Classification, in viewer/state/); the other windows are handed the
// groups they need when they are made, and ask the main window for anything else through
// MainWindowCommands. The remote sources are reached only through the RemoteSources it is
// made with.
//
// Coordinates called "form coordinates" below are those of ClientArea, the window's client
// surface that holds every control (the menu bar lies outside it).

#include <QColor>
#include <QImage>
#include <QMainWindow>
#include <QString>
#include <memory>
#include <vector>

#include "mapcontrol/geometry.h"
#include "viewer/after_first_paint.h"
#include "viewer/dialog_components.h"
#include "viewer/lazy_window.h"
#include "viewer/main_window_commands.h"
#include "viewer/model/query_report.h"
#include "viewer/model/query_search.h"
#include "viewer/model/theme_list.h"
#include "viewer/remote/memory_screens.h"
#include "viewer/remote/remote_sources.h"
#include "viewer/simplefrm/tools/map_tool_window.h"
#include "viewer/state/classification.h"
#include "viewer/state/distance.h"
#include "viewer/state/identify.h"
#include "viewer/state/modes.h"
#include "viewer/state/navigation.h"
#include "viewer/state/remote_source.h"
#include "viewer/state/symbol_editors.h"
#include "viewer/themes/theme_list_view.h"
#include "viewer/themes/theme_maps.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QTabWidget;
class QTimer;

class MainMenu;
class Panel;
class PictureBox;
class RadioGroup;
class SpeedButton;
class ToolGroup;

struct ThemeEntry;

class TForm2;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm10;
class TForm11;
class TForm12;
class TForm13;
class TForm14;
class TForm15;
class TForm16;
class TForm17;
class TForm20;
class TForm21;

// The windows the main window opens and fills. The remote windows (built-in sources, WMS, source
// legend, overlay mode) are reached through the remote sources instead.
struct MainWindowPeers {
    LazyWindow<TForm2>& Form2;    // identify
    LazyWindow<TForm4>& Form4;    // classification
    LazyWindow<TForm5>& Form5;    // attribute query
    LazyWindow<TForm6>& Form6;    // about
    LazyWindow<TForm7>& Form7;    // help
    LazyWindow<TForm8>& Form8;    // map tip field
    LazyWindow<TForm9>& Form9;    // point symbols
    LazyWindow<TForm10>& Form10;  // metafile export
    LazyWindow<TForm11>& Form11;  // polygon symbols
    LazyWindow<TForm12>& Form12;  // photos, films and documents
    LazyWindow<TForm13>& Form13;  // labels
    LazyWindow<TForm14>& Form14;  // coordinate zoom
    LazyWindow<TForm15>& Form15;  // area
    LazyWindow<TForm16>& Form16;  // record pages
    LazyWindow<TForm17>& Form17;  // web map viewer
    LazyWindow<TForm20>& Form20;  // search
    LazyWindow<TForm21>& Form21;  // field-team tracking
};

namespace viewer {
struct IdentifyResult;
}

namespace maptools {
class DistanceTool;
class MapToolSet;
}  // namespace maptools

namespace mapcontrol {
class Layer;
class Map;
class MapLayer;
class Symbol;
}  // namespace mapcontrol

class TForm1 : public QMainWindow, public MainWindowCommands, public maptools::MapToolWindow {
    Q_OBJECT

  public:
    // Builds every control, makes the remote sources (none when no factory is given), then
    // runs FormCreate; an error thrown by FormCreate is shown in a message box and the window
    // is still made, as the window toolkit does. `windows` are the other windows' handles, which
    // outlive this window; none of them is asked for a window while it is being made.
    explicit TForm1(MainWindowPeers windows,
                    const remote::RemoteSourcesFactory& makeRemoteSources = {},
                    QWidget* parent = nullptr);
    ~TForm1() override;

    // ---- What other windows ask of this one (MainWindowCommands) ----------------------------
    void EndMoveThemeMode() override;
    void BuildLegend() override;
    void UpdateScale() override;
    void FinishDistanceMeasure() override;
    void FlashShape(const mapcontrol::Shape& shape) override;
    void ReturnFromIdentify() override;
    QString MediaThemePath() const override;
    QRect MapAreaOnScreen() const override;
    QRect WindowFrameOnScreen() const override;
    std::vector<ThemeEntry> ThemeEntries() const override;
    int SelectedThemeIndex() const override;
    bool IsStatisticalTheme(int position) const override;
    void SetStatisticalTheme(int position, bool statistical) override;
    int SelectedLegendEntry() const override;
    void ClearLegend() override;  // the list, its swatches and LegendBitmapLast := -1
    void BuildLegendIfShown() override;
    void EndClassificationTool() override;
    void EndMapTip() override;
    void SwitchTransparency() override;
    void RaiseTransparencyButton() override;
    void ReturnToOriginalPalette() override;
    void RemoveLabels() override;
    void MarkExtentChanged() override;
    remote::MapGroupSelection MapGroupSelection() const override;
    void EnterBuiltInSource(bool mapGroups) override;
    void BeginSourceFetch() override;
    void PrepareSourcePicture(remote::SourcePreparation kind) override;
    void ShowSourcePanel(bool mapGroups) override;
    void EndSourceFetch() override;
    void EndIndexMapFetch() override;
    void ShowPictureView(int source) override;
    void ShowMapView(int source) override;
    // The "Conexões" menu and the double click on the window (form1_builtin_sources.cpp).
    void Conexes1Click();
    void FormDblClick();
    void StartTrackingCycle() override;
    void ShowTrackingButton(bool shown) override;
    void ShowCoordinateBoxes() override;
    void PressZoomWindowTool() override;
    void UpdateScaleBar() override;
    void ReturnToLocalMap() override;
    int BuiltInSourceChoice() const override;
    QImage ShownPicture() const override;
    void ArmMapTip() override;
    QString ScaleBoxText() const override;
    // Field-team tracking's opener (form1_tracking.cpp).
    void SpeedButton42Click();
    std::shared_ptr<mapcontrol::MapLayer> QueryThemeLayer(int position) const override;
    std::optional<QStringList> RunQuerySelection(const QString& expression) override;
    QStringList QueryResultExtent() const override;
    void ZoomToQueryResult(const mapcontrol::Rectangle& extent) override;
    void EndQueryTool() override;
    int ThemeCount() const override;
    void SetWindowResizable(bool resizable) override;
    void DisableMemory2() override;
    void ReturnFromWms() override;
    void BeginWmsMode() override;
    void ZoomOut() override;
    bool OverviewMapShown() const override;
    void TurnCoordinateDisplayOn() override;
    void EnableDistanceTool() override;
    void ReleaseIdentifyTool() override;

    // What the remote sources and the connection windows are given: the shared state, the
    // maps, the picture box and this window's operations.
    remote::RemoteSourceContext RemoteContext();
    // The remote sources the window was made with.
    remote::RemoteSources& RemoteSources() const override { return *remoteSources_; }

    // ---- What the map tools ask of this window (maptools::MapToolWindow) ---------------------
    void IdentifyAtPress() override;
    void MoveTipBox(int x, int y) override;
    void ReleaseTool(MapToolId tool) override;
    // The map tools, one object each; the one in use is Navigation.CurrentTool.
    maptools::MapToolSet& Tools() const { return *tools_; }

    // ---- Start-up, window surface and shutdown -------------------------------------------
    void FormCreate();
    void FormShow();
    void FormResize();
    void FormMouseDown(int button, int shift, int x, int y);
    void FormClick();
    // Returns whether the drop is accepted.
    bool FormDragOver(int x, int y);
    void FormMouseMove(int shift, int x, int y);
    void EnableToolButtons();
    void SpeedButton33Click();
    void Exit1Click();
    void Sair1Click();
    // Loads the start-up project named by "config.dat" or, when that file is missing, by a
    // "*path" argument; the last step of the main window's creation.
    void LoadStartupProject();
    // Tells the application to end once control returns to the message loop (or at once, if
    // the loop has not started: the program then ends instead of running it).
    void ApplicationTerminate();
    bool TerminateRequested = false;
    // Ends the hover-tip mode: Map1's hints off, Timer1 stopped, FeatureTipArmed := 0,
    // SpeedButton19 up.
    void DisarmMapTip() override;

    // ---- Handlers of later features, called by the steps above ---------------------------
    void SpeedButton18Click();  // BuildLegend
    void SpeedButton32Click();  // EndMoveThemeMode
    void ShowQueryWindowAgain() override;

    // ---- Window surface --------------------------------------------------------------------
    QWidget* ClientArea = nullptr;
    Panel* Panel1 = nullptr;     // one-pixel strip along the top; holds no controls
    Panel* ToolPanel = nullptr;  // the tool buttons, between the theme list and the map
    QWidget* LeftColumn = nullptr;
    QWidget* MapArea = nullptr;  // Image1 fills it; Map1 follows Image1 (FormResize)

    // ---- Maps and picture box --------------------------------------------------------------
    mapcontrol::Map* Map1 = nullptr;
    mapcontrol::Map* Map2 = nullptr;
    PictureBox* Image1 = nullptr;
    bool Map1ShowHint = false;

    // ---- Theme list, legend and navigation box ------------------------------------------------
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;  // "Layers"
    QWidget* TabSheet2 = nullptr;  // "Legenda"
    QListWidget* CheckListBox1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QListWidget* ListBox3 = nullptr;
    QCheckBox* ck = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    SpeedButton* SpeedButton29 = nullptr;
    SpeedButton* SpeedButton30 = nullptr;
    SpeedButton* SpeedButton31 = nullptr;
    SpeedButton* SpeedButton32 = nullptr;
    SpeedButton* SpeedButton60 = nullptr;
    RadioGroup* RadioGroup1 = nullptr;

    // ---- Coordinates, scale, distance and tips -------------------------------------------------
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLineEdit* Edit8 = nullptr;
    QLineEdit* Edit9 = nullptr;
    QLineEdit* Edit10 = nullptr;
    QLabel* Label7 = nullptr;
    Panel* Panel2 = nullptr;
    PictureBox* Image2 = nullptr;
    SpeedButton* SpeedButton22 = nullptr;
    SpeedButton* SpeedButton23 = nullptr;
    SpeedButton* SpeedButton26 = nullptr;
    Panel* Panel3 = nullptr;
    QTimer* Timer1 = nullptr;

    // ---- Map-group panel (form1_map_groups.cpp) -------------------------------------------------
    QLabel* Label11 = nullptr;  // "Temas do Varenta"
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QCheckBox* CheckBox6 = nullptr;
    QLabel* Label9 = nullptr;
    QComboBox* ComboBox2 = nullptr;  // the groups
    QLabel* Label10 = nullptr;
    QComboBox* ComboBox3 = nullptr;  // the maps of the chosen group
    RadioGroup* RadioGroup3 = nullptr;
    SpeedButton* SpeedButton39 = nullptr;  // "Lista pesq/pontos realizada"
    SpeedButton* SpeedButton38 = nullptr;  // "Atualiza lista/mapas disponiveis"
    void BuildMapGroupPanel();
    void ConnectMapGroupCommands();
    // The map list from the map generator into "lista.txt"; false (after a message, none when
    // cancelled) when it did not come whole.
    bool DownloadMapList();
    void SpeedButton38Click();
    void ComboBox2Change();
    void ComboBox3Change();
    void SpeedButton39Click();
    void Image1DblClick();

    // ---- Tool panel --------------------------------------------------------------------------
    SpeedButton* SpeedButton3 = nullptr;
    SpeedButton* SpeedButton17 = nullptr;
    SpeedButton* SpeedButton21 = nullptr;
    SpeedButton* SpeedButton20 = nullptr;
    SpeedButton* SpeedButton8 = nullptr;
    SpeedButton* SpeedButton19 = nullptr;
    SpeedButton* SpeedButton1 = nullptr;
    SpeedButton* SpeedButton2 = nullptr;
    SpeedButton* SpeedButton4 = nullptr;
    SpeedButton* SpeedButton5 = nullptr;
    SpeedButton* SpeedButton7 = nullptr;
    SpeedButton* SpeedButton6 = nullptr;
    SpeedButton* SpeedButton10 = nullptr;
    SpeedButton* SpeedButton27 = nullptr;
    SpeedButton* SpeedButton13 = nullptr;
    SpeedButton* SpeedButton9 = nullptr;
    SpeedButton* SpeedButton18 = nullptr;
    SpeedButton* SpeedButton14 = nullptr;
    SpeedButton* SpeedButton25 = nullptr;
    SpeedButton* SpeedButton15 = nullptr;
    SpeedButton* SpeedButton16 = nullptr;
    SpeedButton* SpeedButton34 = nullptr;
    SpeedButton* M1 = nullptr;
    SpeedButton* M2 = nullptr;
    SpeedButton* BOTAO2 = nullptr;
    SpeedButton* SpeedButton37 = nullptr;
    SpeedButton* BARRA = nullptr;
    SpeedButton* BOTAO3 = nullptr;
    SpeedButton* arcgisserver = nullptr;
    SpeedButton* SpeedButton42 = nullptr;
    SpeedButton* SpeedButton28 = nullptr;
    SpeedButton* SpeedButton24 = nullptr;
    SpeedButton* SpeedButton12 = nullptr;
    SpeedButton* SpeedButton11 = nullptr;
    SpeedButton* SpeedButton33 = nullptr;
    // Group 1: the map tools, at most one down, all may be up.
    ToolGroup* MapTools = nullptr;

    // ---- Main menu -----------------------------------------------------------------------------
    MainMenu* MainMenu1 = nullptr;
    QMenu* ArquivoMenu = nullptr;
    QMenu* TemasMenu = nullptr;
    QMenu* ZoomMenu = nullptr;
    QMenu* PesqMenu = nullptr;
    QMenu* LegendaMenu = nullptr;
    QAction* NewMap1 = nullptr;
    QAction* Projeto1 = nullptr;
    QAction* Gravaprojeto1 = nullptr;
    QAction* Grvatela1 = nullptr;
    QAction* Gravatelabmp1 = nullptr;
    QAction* GravaEMF1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* AdicionaMapas1 = nullptr;
    QAction* Apaganveis1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* Zoom1 = nullptr;
    QAction* Zoom2 = nullptr;
    QAction* Zoomjanela1 = nullptr;
    QAction* Mapainteiro1 = nullptr;
    QAction* Mapainteiromantendocores1 = nullptr;
    QAction* Query1 = nullptr;
    QAction* Desativaseleo1 = nullptr;
    QAction* Retiraraseleoquery1 = nullptr;
    QAction* Cor1 = nullptr;
    QAction* Ativaedesativa2 = nullptr;
    QAction* Gravalegenda1 = nullptr;
    QAction* Retornaapaletadecoresoriginal1 = nullptr;
    QAction* Clculodedistancias1 = nullptr;
    QAction* CopiaClipboard1 = nullptr;
    QAction* Mensagens1 = nullptr;
    QAction* Label8 = nullptr;
    QAction* Zoomcoord1 = nullptr;
    QAction* Conexes1 = nullptr;
    QAction* Ajuda1 = nullptr;
    QAction* WMSservio1 = nullptr;
    QAction* Sair1 = nullptr;

    // ---- Dialogs -------------------------------------------------------------------------------
    FileDialogComponent OpenDialog1;
    FileDialogComponent OpenDialog2;
    FileDialogComponent SaveDialog4;
    FileDialogComponent SaveDialog5;
    PrintDialogComponent PrintDialog1;
    ColorDialogComponent ColorDialog1;
    std::vector<QImage> ImageList1;

    // ---- Shared state, owned here; other windows are handed the groups they need ------------
    ModeState Modes;
    NavigationState Navigation;
    RemoteSourceState RemoteSource;
    IdentifyState Identify;
    ClassificationState Classification;
    SymbolEditorState SymbolEditors;

    DistanceState Distance;

    // ---- Themes: layer loading, theme list editing, project files ---------------------------
    // (form1_themes.cpp, form1_theme_list.cpp, form1_project.cpp)
    int ThemeCounter = 0;
    int DragSourceIndex = 0;
    int DragTargetIndex = 0;
    int MoveThemeStartIndex = 0;
    void ConnectThemeCommands();
    // The themes: CheckListBox1, Map1 and Map2 are its views.
    ThemeList& Themes() const { return *themes_; }
    // Themes join, leave, move, show and hide through here, so both maps follow the list.
    ThemeMaps& ThemesOnMaps() const { return *themeMaps_; }
    // Every theme's layer made anew from the list (a move under way is settled first).
    void ReloadThemeLayers();
    // Colours a shapefile theme from the palette beside it; false when there is none.
    bool ApplyPaletteFile(mapcontrol::MapLayer& layer, const QString& themePath);
    void SpeedButton3Click();
    void SpeedButton17Click();
    void NewMap1Click();
    void CheckListBox1ClickCheck();
    void ckClick();
    void CheckListBox1Click();
    void CheckListBox1DblClick();
    void CheckListBox1KeyDown(int key);
    void CheckListBox1KeyUp(int key);
    void CheckListBox1MouseDown();
    void CheckListBox1MouseMove();
    void SpeedButton28Click();
    void SpeedButton29Click();
    void SpeedButton30Click();
    void SpeedButton31Click();
    void Gravaprojeto1Click();
    void Projeto1Click();
    void LoadStartupProject(const QStringList& arguments);
    // The last selected entry, -1 when none is.
    void SelectTheme(int index);

    // ---- Scale, scale bar, coordinate display and distance -------------------------------------
    // (form1_scale.cpp, form1_mouse_move.cpp, form1_distance.cpp)
    bool ScaleBarDragActive = false;  // a press on the bar or its picture is being dragged
    void ConnectScaleAndDistanceCommands();
    void ConnectScaleCommands();
    void ConnectMouseMoveCommands();
    void ConnectDistanceCommands();
    void ConnectTrackingCommands();
    void SpeedButton12Click();  // UpdateScale
    void SpeedButton24Click();
    void SpeedButton22Click();
    void SpeedButton23Click();
    void SpeedButton26Click();
    void Panel2MouseDown(int button);
    void Image2MouseDown(int button);
    void ScaleBarDragMove(const QPoint& global);
    // Returns whether the drop is accepted.
    bool Map1DragOver(int x, int y);
    void Panel2EndDrag();
    void Panel2MouseMove();
    void Edit4MouseMove();
    void SpeedButton26MouseMove();
    void Map2MouseMove();
    void Map1MouseMove(int button, int shift, int x, int y);
    void SpeedButton11Click();
    void CheckBox2Click();
    void SpeedButton13Click();
    void Clculodedistancias1Click();

    // ---- Memory screens (form1_memory.cpp) ---------------------------------------------------
    void ConnectMemoryCommands();
    void x1Click();             // M1
    void x2Click();             // M2
    void BOTAO2Click();         // the opacity control of the two memory screens
    void SpeedButton37Click();  // "XM": leaves the memory screens
    // What the window shows now: the live map, or the picture box's picture in front of it.
    remote::ShownView ShownView() const;

    // ---- WMS services (form1_wms.cpp) -----------------------------------------------------------
    void ConnectWmsCommands();
    void botao3Click();      // "Serviços WMS": the WMS window
    void WMSservio1Click();  // the "WMS" menu entry, as botao3Click
    // A release on the live map fetches the WMS picture for the extent it left.
    void Map1MouseUp(int button, int shift, int x, int y);

    // ---- Legend and palette files (form1_legend.cpp, form1_palette.cpp) ----------------------
    std::vector<QImage> LegendBitmaps;  // swatches of the current legend, LegendBitmapLast + 1
    QImage LegendSeparator;             // the blank picture of headings and blank entries
    void ConnectLegendCommands();
    void ConnectPaletteCommands();
    void Ativaedesativa2Click();
    void PageControl1Change(int index);
    void ListBox1Click();
    // The theme-list position of the theme whose legend section holds the current legend entry;
    // -1 without one (or when that theme has left the list since).
    int ClickedLegendTheme() const;
    void ListBox1MouseMove();
    void SpeedButton25Click();
    void Gravalegenda1Click();
    // The symbol editors of a clicked legend class.
    void ShowPolygonSymbolEditor();
    void ShowPointLineSymbolEditor();
    // After the legend, in every case: the map generator's legend window too while its picture
    // is the chosen source.
    void ShowSourceLegendWindow();

    // ---- Classification, transparency, original palette and labels ----------------------------
    // (form1_classification.cpp)
    void ConnectClassificationCommands();
    void SpeedButton9Click();   // "Reclassifica": opens the classification window
    void SpeedButton21Click();  // the transparency switch
    void SpeedButton14Click();  // "Volta a paleta orignal"
    void Retornaapaletadecoresoriginal1Click();
    void SpeedButton34Click();  // "Adiciona textos das tabelas": opens the label window
    void Label8Click();

    // ---- Map tools, overview map, zoom, full extent and map mouse actions --------------------
    // (form1_tools.cpp, form1_zoom.cpp, form1_map_mouse.cpp)
    void ConnectNavigationCommands();
    void SpeedButton7Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void Zoom1Click();
    void Zoom2Click();
    void Zoomjanela1Click();
    void Mapainteiro1Click();
    void Mapainteiromantendocores1Click();
    void Query1Click();
    void Map2MouseDown(int button, int shift, int x, int y);
    void Map2AfterLayerDraw(int index);
    void RadioGroup1Click();
    void SpeedButton2Click();
    void SpeedButton4Click();
    void SpeedButton1Click();
    void map1MouseDown(int button, int shift, int x, int y);
    // Presses on the picture box go to map1MouseDown again, as they do at start-up (the
    // distance tool takes them over while it measures).
    void RouteImage1ToMapMouseDown();
    // Redraws the overview. One without layers draws no layer, so the flag that its layer 0
    // would clear is cleared here; otherwise a handler waiting for it would redraw forever.
    void RefreshOverview();
    // After a navigation step the overview redraws once, with the new extent box.
    void FollowExtentOnOverview() override;
    // While the overview is to follow the main map (ExtentChanged is 1), CurrentExtent is the
    // main map's extent as it stands: kept at each change of that extent and as the flag goes
    // up, never by a drawing, which an action holds until its end.
    void KeepCurrentExtent();
    // The coordinate window's corner boxes from CurrentExtent, and its showing after a zoom.
    void WriteCornerBoxes() override;
    void ShowCoordinateWindowAfterZoom() override;
    // Identify steps of the map press (form1_identify.cpp).
    void ClearMediaFieldNames();
    void CloseRecordPageWindow();
    void ClearIdentifyResults();
    void IdentifyRasterCell(int themeIndex);
    void IdentifyShapefileTheme(int themeIndex);
    void RunRecordPageStep();

    // ---- Map tips (form1_map_tips.cpp) ----------------------------------------------------------
    void ConnectMapTipCommands();
    void SpeedButton19Click();
    void Timer1Timer();
    // Called only by the timer: the chosen field's value of the feature under the pixel.
    void ShowFeatureTip(int x, int y);

    // ---- Printing, clipboard, picture files, coordinate window (form1_export.cpp) ------------
    void ConnectExportCommands();
    void SpeedButton8Click();
    void Imprime1Click();
    void SpeedButton20Click();
    void CopiaClipboard1Click();
    void Grvatela1Click();
    void Gravatelabmp1Click();
    void GravaEMF1Click();
    void Zoomcoord1Click();
    void barraClick();

    // ---- Identify on shapefile themes and raster cells, record pages (form1_identify.cpp) ----
    void ConnectIdentifyCommands();
    void arcgisserverClick();
    // The identified records go into the identify state.
    void TakeIdentifyResult(const viewer::IdentifyResult& result);

    // ---- Attribute queries (form1_query.cpp) -------------------------------------------------
    void ConnectQueryCommands();
    void SpeedButton10Click();
    void SpeedButton27Click();
    void Retiraraseleoquery1Click();
    // The layer of the theme being queried (Edit9); null when it is not a shapefile on the map.
    std::shared_ptr<mapcontrol::MapLayer> QuerySelectionLayer() const;
    // The expression's matches on the queried theme, searched once as long work, become the
    // main map's selection, which every drawing paints until it is taken away; the result box
    // and the query extent describe them. None when the theme is not a shapefile on the map or
    // the user stopped the search (the selection then ends).
    std::optional<viewer::QuerySearchResult> SelectQueryMatches(const QString& expression);
    // No query selection any more: the flag down and the map's selection taken away.
    void EndQuerySelection();
    // The map generator's database search page, which the query tool opens in the search window
    // while the built-in source "Ruzoz-orire" is chosen.
    void OpenDatabaseSearchPage(const QString& address);

    // ---- Help and about windows (form1_help.cpp) -----------------------------------------------
    void ConnectHelpCommands();
    // Ends distance measuring, move-theme mode and the hover tips before a window opens.
    void EndRunningTools();
    void SpeedButton15Click();
    void SpeedButton16Click();
    void Ajuda1Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // Layout (form1_layout.cpp, form1_tool_panel.cpp, form1_menu.cpp).
    void BuildComponents();
    void BuildLeftColumn();
    void BuildMapColumn(QWidget* parent);
    void BuildFloatingControls();
    void BuildHiddenControls();
    void BuildToolPanel();
    void BuildMenu();
    void PlaceFloatingControlsAtStart();
    void ConnectHandlers();
    // After every render of either map, its new layer failures in one message.
    void ConnectLayerFailureMessages();
    void MakeMapTools();
    void RunFormCreate();

    // Themes (form1_themes.cpp, form1_theme_list.cpp, form1_project.cpp).
    void AddChosenTheme();
    void ShowCoordinateDisplay();
    // Colours a layer that joined the maps; false when it got the default colours.
    ThemeMaps::Colours ColourLoadedLayer(mapcontrol::Layer& layer, const QString& path);
    void RefreshThemeMaps();
    ThemeLoadReport LoadProjectThemes(const std::vector<ThemeEntry>& entries);
    // The one message of a load of themes that left some out; nothing when none was.
    void TellThemeLoad(const ThemeLoadReport& report);
    // CurrentExtent and both maps at the full extent of the themes.
    void ShowFullExtentOnBothMaps();
    void StartMoveTheme(const QString& noSelectionMessage);
    void StepMovingTheme(int step);
    void CloseClassificationAndQueryWindows();
    void TurnTransparencyOn(int position, const QString& path);
    void TurnTransparencyOff();
    void ForgetStatisticalThemes();

    // Scale, coordinates and distance (form1_scale.cpp, form1_mouse_move.cpp,
    // form1_distance.cpp).
    void ShowScaleBarCaption();
    void StepScaleBarWidth(int delta);
    QPoint MapPointIn(const QWidget* control, int x, int y) const;
    void ShowPointerCoordinates(int x, int y);
    // A remote picture comes: the pointer's coordinates shown, scroll bars off, "Toda area" on.
    void ShowPictureCoordinates();

    viewer::ResultExtent queryExtent_;  // of the latest search's matches
    QString queryThemePath_;            // the file of the theme being queried (Edit9)
    bool firstShowDone_ = false;
    AfterFirstPaint* afterFirstPaint_ = nullptr;  // a child of this window
    MainWindowPeers windows_;
    std::unique_ptr<remote::RemoteSources> remoteSources_;
    std::unique_ptr<ThemeList> themes_;
    std::unique_ptr<ThemeListView> themeView_;
    std::unique_ptr<ThemeMaps> themeMaps_;
    maptools::MapToolSet* tools_ = nullptr;           // a child of this window
    maptools::DistanceTool* distanceTool_ = nullptr;  // one of tools_
};

// Window title of the single-instance test and the application's title.
inline constexpr char kApplicationTitle[] = "Quintara-Ulvena";
// MIME type of the scale bar's drag over the window.
inline constexpr char kScaleBarDragMime[] = "application/x-quintara-scalebar";
