#include "viewer/remote/browser_windows.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/dialogs.h"
#include "platform/launcher.h"
#include "platform/settings.h"
#include "platform/window_position.h"
#include "platform/window_title.h"
#include "viewer/remote/record_pages.h"
#include "viewer/state/identify.h"

WebBrowser::WebBrowser(const QString& name, QWidget* parent, viewer::EngineModule& engines)
    : QWidget(parent), engines_(engines) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

viewer::WebView* WebBrowser::PageView() {
    if (view_ != nullptr) {
        return view_;
    }
    const viewer::Engines* engines = engines_.Get();
    engineMissing_ = engines == nullptr;
    if (engineMissing_) {
        return nullptr;
    }
    viewer::WebViewHooks hooks;
    hooks.mayGoTo = [this](const QUrl& url) { return MayGoTo(url); };
    hooks.refused = [](const QUrl& url) {
        platform::Messages().ShowMessage(viewer::RefusedAddressMessage(url));
    };
    // The engine itself stops a redirect from the web to a local file (or any scheme it deems
    // unsafe); say so instead of leaving its error page alone.
    hooks.refusedRedirect = [](const QUrl& url) {
        platform::Messages().ShowMessage(viewer::RefusedRedirectMessage(url));
    };
    // Pages that open a window of their own get the user's web browser.
    hooks.newWindow = [](const QUrl& url) {
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
            platform::LaunchBrowserOrSay(url.toString(QUrl::FullyEncoded));
        }
    };
    hooks.loadFinished = [this](bool ok) { emit LoadFinished(ok); };
    view_ = engines->MakeWebView(*this, std::move(hooks));
    layout()->addWidget(view_->Widget());
    return view_;
}

QWebEngineView* WebBrowser::View() {
    viewer::WebView* view = PageView();
    return view != nullptr ? view->Engine() : nullptr;
}

void WebBrowser::Navigate(const QString& address) {
    if (address.isEmpty()) {
        return;
    }
    Navigate(viewer::NavigableUrl(address));
}

void WebBrowser::Navigate(const QUrl& url) {
    if (url.isEmpty()) {
        return;
    }
    if (!viewer::IsWebAddress(url)) {
        platform::Messages().ShowMessage(viewer::RefusedAddressMessage(url));
        return;
    }
    Load(url, false);
}

void WebBrowser::NavigateToLocalPage(const QString& nativePath) {
    Load(QUrl::fromLocalFile(nativePath), true);
}

void WebBrowser::Load(const QUrl& url, bool localPage) {
    viewer::WebView* view = PageView();
    if (view == nullptr) {
        return;
    }
    url_ = url;
    localPage_ = localPage;
    // A document from the disk comes with the data and may not run code of its own.
    view->Load(url, !localPage);
}

bool WebBrowser::MayGoTo(const QUrl& url) const {
    return viewer::IsWebAddress(url) || (localPage_ && url.isLocalFile());
}

QUrl WebBrowser::CurrentUrl() const {
    if (view_ != nullptr && !view_->Url().isEmpty()) {
        return view_->Url();
    }
    return url_;
}

BrowserWindow::BrowserWindow(const QString& name, const QString& caption, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(name);
    setWindowTitle(caption);
    WebBrowser1 = new WebBrowser(QStringLiteral("WebBrowser1"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WebBrowser1);
    resize(900, 650);
    // Pages open in the middle of the desktop, whichever window asked for them.
    platform::CentreOnFirstShow(*this, {});
}

TForm16::TForm16(const IdentifyState& identify, QWidget* parent)
    : BrowserWindow(QStringLiteral("Form16"), QStringLiteral("Quintara - conexão  VARENTA"),
                    parent),
      identify_(identify) {
}

TForm16::~TForm16() = default;

void TForm16::OpenRecordPage() {
    WebBrowser1->Navigate(
        viewer::RecordPageAddress(viewer::RecordPageFieldsOf(identify_), identify_.VarentaHost));
    ShowInFront();
}

void TForm16::OpenPage(const QString& address) {
    WebBrowser1->Navigate(address);
    ShowInFront();
}

void TForm16::OpenLocalPage(const QString& nativePath) {
    WebBrowser1->NavigateToLocalPage(nativePath);
    ShowInFront();
}

void BrowserWindow::ShowInFront() {
    if (WebBrowser1->EngineMissing()) {
        return;
    }
    // A page asked for again comes in front of the main window, also when it was left behind it.
    show();
    raise();
    activateWindow();
}

TForm17::TForm17(QWidget* parent)
    : BrowserWindow(QStringLiteral("Form17"), QStringLiteral("Quintara - ArcGisServer - VARENTA"),
                    parent) {
}

TForm17::~TForm17() = default;

void TForm17::OpenWebViewer() {
    const std::optional<QString> address = WebViewerAddress();
    if (!address) {
        platform::Messages().ShowMessage(kWebViewerHostMissingMessage);
        return;
    }
    WebBrowser1->Navigate(*address);
    ShowInFront();
}

namespace {

// The page size the window has for web pages and documents.
constexpr QSize kPageWindowSize(900, 650);
// What the frame and the title bar take of the screen around a window's inside.
constexpr QSize kFrameRoom(16, 48);

}  // namespace

TForm18::TForm18(QWidget* parent)
    : BrowserWindow(QStringLiteral("Form18"), QStringLiteral("Quintara"), parent) {
    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1 = new QScrollArea;
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidget(Image1);
    ScrollBox1->setWidgetResizable(true);
    // A small legend gets a small window: no room kept for scroll bars it does not need.
    ScrollBox1->setMinimumSize(1, 1);
    // The window shows either the browser or the picture.
    pages_ = new QStackedWidget;
    layout()->removeWidget(WebBrowser1);
    layout()->addWidget(pages_);
    pages_->addWidget(WebBrowser1);
    pages_->addWidget(ScrollBox1);
}

TForm18::~TForm18() = default;

void TForm18::ShowBrowser() {
    if (pages_->currentWidget() != WebBrowser1) {
        pages_->setCurrentWidget(WebBrowser1);
        resize(kPageWindowSize);
    }
}

void TForm18::OpenPage(const QUrl& url) {
    ShowBrowser();
    WebBrowser1->Navigate(url);
    ShowInFront();
}

void TForm18::OpenLocalPage(const QString& nativePath) {
    ShowBrowser();
    WebBrowser1->NavigateToLocalPage(nativePath);
    ShowInFront();
}

void TForm18::OpenPicture(const QImage& picture) {
    Image1->setPixmap(QPixmap::fromImage(picture));
    pages_->setCurrentWidget(ScrollBox1);
    const QScreen* screen =
        this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen->availableGeometry().size() - kFrameRoom;
    resize(PictureWindowSize(picture.size(), platform::WidthForTitle(windowTitle()), room));
    show();
    raise();
    activateWindow();
}

QSize PictureWindowSize(QSize picture, int titleWidth, QSize room) {
    const QSize wanted(std::max(picture.width(), titleWidth), picture.height());
    return wanted.boundedTo(room);
}

std::optional<QString> WebViewerAddress() {
    const QString host = platform::Setting(QStringLiteral("Hosts/WebViewerHost")).toString();
    if (host.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return QStringLiteral("http://") + host.trimmed() +
           QStringLiteral("/ViewerWEB/index_quintara.html");
}
