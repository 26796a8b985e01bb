#pragma once

// The search window: the geoscience database's search page for the map's box. Once the user has
// searched there, its buttons take the result into the viewer: the map generator draws the
// points into its next picture, or the viewer downloads the result and draws them over the WMS
// picture itself; the second button also writes the points as a tab-separated text file.

#include <QString>
#include <optional>

#include "viewer/dialog_components.h"
#include "viewer/remote/browser_windows.h"

class PictureBox;
class SpeedButton;
struct NavigationState;
struct RemoteSourceState;

namespace mapcontrol {
class Map;
}

namespace remote {
class RemoteSources;
}

// The search page saved as the server sent it, in the program's folder.
inline constexpr char kSearchPageFile[] = "parametro.txt";

class TForm20 : public BrowserWindow {
    Q_OBJECT

  public:
    TForm20(NavigationState& navigation, RemoteSourceState& remote, mapcontrol::Map& map1,
            PictureBox& image1, remote::RemoteSources& sources, QWidget* parent = nullptr);
    ~TForm20() override;

    // The search page at that address, then the window.
    void OpenSearchPage(const QString& address);

    void SpeedButton1Click();  // "Plota pesquisa - Quintara"
    void SpeedButton2Click();  // "Plota e grava arq. texto"

    SpeedButton* SpeedButton1 = nullptr;
    SpeedButton* SpeedButton2 = nullptr;
    FileDialogComponent SaveDialog1;

  private:
    // Takes the search result into the viewer; with a text file, writes the points there too.
    void PlotSearchResult(const std::optional<QString>& textFile);
    // The result file downloaded into the program's folder; false (and said) when it did not
    // come.
    bool DownloadResult(const QString& fileName);

    NavigationState& navigation_;
    RemoteSourceState& remote_;
    mapcontrol::Map& map1_;
    PictureBox& image1_;
    remote::RemoteSources& sources_;
};


// Saves the page that `browser` shows into `windowsPath` as its server sends it (the page is
// asked for again: what the browser holds is its own rebuilt document, not the source). On
// failure says so in a box and leaves the file as it was.
bool SavePageSource(WebBrowser& browser, const QString& windowsPath);
