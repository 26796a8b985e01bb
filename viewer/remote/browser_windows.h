#pragma once


#include <optional>

// The three windows that are nothing but a web browser: the record page of the geoscience
// database (Form16), the outside web map viewer (Form17) and a plain page window that other
// windows fill (Form18).

#include <QUrl>
#include <QWidget>

#include "viewer/engine_module.h"

struct IdentifyState;
class QImage;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QWebEngineView;

// The browser of a window. The web engine (a module, see viewer/engine_views.h) is loaded and
// started only when a page is first asked for, so a program that never opens a page never maps
// it.
class WebBrowser : public QWidget {
    Q_OBJECT

  public:
    // The page view comes from `engines` (the module beside the program unless said otherwise).
    explicit WebBrowser(const QString& name, QWidget* parent = nullptr,
                        viewer::EngineModule& engines = viewer::ProgramEngines());

    // Navigates to a record-page address written with backslashes ("http:\\host\path?...") or a web
    // address. An empty address changes nothing; an address that is not http or https (file:,
    // javascript:, ...) is not opened and a message says so. Pages reached from there (links,
    // redirects) are held to the same rule.
    void Navigate(const QString& address);
    void Navigate(const QUrl& url);
    // Shows one of the program's own local pages (help, a theme's document), with JavaScript off
    // and without access to other files or to the network; its links may lead to other local
    // pages.
    void NavigateToLocalPage(const QString& nativePath);
    // The address last navigated to; empty before the first.
    QUrl Url() const { return url_; }
    // The address of the page shown now, which the user may have reached from the one
    // navigated to; empty before the first navigation.
    QUrl CurrentUrl() const;
    // The engine's view, made on first use; null when the web engine cannot be loaded (the user
    // was told why).
    QWebEngineView* View();
    // Whether the last attempt to start the web engine failed.
    bool EngineMissing() const { return engineMissing_; }

  signals:
    void LoadFinished(bool ok);

  private:
    viewer::WebView* PageView();
    void Load(const QUrl& url, bool localPage);
    // Whether the page may go to `url` (a link, a redirect, a typed address).
    bool MayGoTo(const QUrl& url) const;

    viewer::EngineModule& engines_;
    viewer::WebView* view_ = nullptr;  // a child widget
    bool engineMissing_ = false;
    QUrl url_;
    bool localPage_ = false;  // the page shown was opened as one of our own local pages
};

// Shows every window with a browser: closing hides it.
class BrowserWindow : public QWidget {
    Q_OBJECT

  public:
    BrowserWindow(const QString& name, const QString& caption, QWidget* parent);

    WebBrowser* WebBrowser1 = nullptr;

  protected:
    // Shown, raised and active: the page the user asked for, whatever window was over it. Not
    // shown when the web engine could not be started: the user was told why, and an empty
    // window would say nothing more.
    void ShowInFront();
};

class TForm16 : public BrowserWindow {
    Q_OBJECT

  public:
    // Opens the record pages of the feature that the identify state holds.
    explicit TForm16(const IdentifyState& identify, QWidget* parent = nullptr);
    ~TForm16() override;

    // The record page of the feature identified last (the identify state's record-page fields),
    // then the window; without a page for that feature only the window.
    void OpenRecordPage();
    // A page that a caller chose (a search list, a remote identify page), then the window.
    void OpenPage(const QString& address);
    // A page of ours on the disk (an answer saved in the program folder).
    void OpenLocalPage(const QString& nativePath);
    // The window's show event navigates nowhere: each caller opens its own page.
    void FormShow() {}

  private:
    const IdentifyState& identify_;
};

class TForm17 : public BrowserWindow {
    Q_OBJECT

  public:
    explicit TForm17(QWidget* parent = nullptr);
    ~TForm17() override;

    // The outside web map viewer's page (WebViewerAddress), then the window.
    void OpenWebViewer();

    void FormShow() {}
};

class TForm18 : public BrowserWindow {
    Q_OBJECT

  public:
    explicit TForm18(QWidget* parent = nullptr);
    ~TForm18() override;

    // A page that another window chose, then the window.
    void OpenPage(const QUrl& url);
    // One of the program's own local pages (a theme's document).
    void OpenLocalPage(const QString& nativePath);
    // A picture (a layer's legend) on the window's own background, the window sized to it.
    void OpenPicture(const QImage& picture);

    QScrollArea* ScrollBox1 = nullptr;  // holds Image1; scrolls a picture taller than the screen
    QLabel* Image1 = nullptr;

  private:
    void ShowBrowser();

    QStackedWidget* pages_ = nullptr;
};

// The inner size of a window that shows `picture`: the picture's own size, at least `titleWidth`
// wide so that the caption shows whole, and no larger than `room` (the picture then scrolls).
QSize PictureWindowSize(QSize picture, int titleWidth, QSize room);

// The page of the outside web map viewer that the main window's "ArcGis Server Web" opens, on
// the host of the setting Hosts/WebViewerHost; none while that setting is not made.
std::optional<QString> WebViewerAddress();
inline const QString kWebViewerHostMissingMessage = QStringLiteral(
    "O endereço do visualizador web não está configurado. Informe o servidor em Hosts/"
    "WebViewerHost no arquivo quintara.ini.");
