#include "viewer/remote/browser_windows.h"

#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <functional>

#include "platform/dialogs.h"
#include "platform/launcher.h"
#include "platform/settings.h"
#include "platform/window_position.h"
#include "viewer/remote/record_pages.h"
#include "viewer/state/identify.h"

namespace {

// A page that asks its browser before it goes anywhere, so that no link or redirect leaves the
// addresses the browser allows.
class GuardedPage final : public QWebEnginePage {
  public:
    GuardedPage(std::function<bool(const QUrl&)> mayGoTo, QObject* parent)
        : QWebEnginePage(parent), mayGoTo_(std::move(mayGoTo)) {}

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        if (!isMainFrame || mayGoTo_(url)) {
            return true;
        }
        // The message waits until the engine has its answer: no modal loop inside its call.
        QTimer::singleShot(0, parent(), [url] {
            platform::Messages().ShowMessage(viewer::RefusedAddressMessage(url));
        });
        return false;
    }

  private:
    std::function<bool(const QUrl&)> mayGoTo_;
};

// The engine's error number for a redirect it refused to follow.
constexpr int kUnsafeRedirect = -311;

}  // namespace

WebBrowser::WebBrowser(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QWebEngineView* WebBrowser::View() {
    if (view_ == nullptr) {
        view_ = new QWebEngineView(this);
        view_->setPage(new GuardedPage([this](const QUrl& url) { return MayGoTo(url); }, view_));
        layout()->addWidget(view_);
        connect(view_, &QWebEngineView::loadFinished, this, &WebBrowser::LoadFinished);
        connect(
            view_->page(), &QWebEnginePage::loadingChanged, this,
            [](const QWebEngineLoadingInfo& info) {
                // The engine itself stops a redirect from the web to a local file (or any
                // scheme it deems unsafe); say so instead of leaving its error page alone.
                if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus &&
                    info.errorCode() == kUnsafeRedirect) {
                    platform::Messages().ShowMessage(viewer::RefusedRedirectMessage(info.url()));
                }
            });
        connect(view_->page(), &QWebEnginePage::newWindowRequested, this,
                [this](QWebEngineNewWindowRequest& request) { OpenNewWindowOutside(request); });
        QWebEngineSettings* settings = view_->settings();
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    }
    return view_;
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
    QWebEngineView* view = View();
    // A document from the disk comes with the data and may not run code of its own.
    view->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, !localPage);
    url_ = url;
    localPage_ = localPage;
    view->load(url);
}

bool WebBrowser::MayGoTo(const QUrl& url) const {
    return viewer::IsWebAddress(url) || (localPage_ && url.isLocalFile());
}

QUrl WebBrowser::CurrentUrl() const {
    if (view_ != nullptr && !view_->url().isEmpty()) {
        return view_->url();
    }
    return url_;
}

// Pages that open a window of their own get the user's web browser.
void WebBrowser::OpenNewWindowOutside(QWebEngineNewWindowRequest& request) {
    const QUrl url = request.requestedUrl();
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
        platform::LaunchBrowserOrSay(url.toString(QUrl::FullyEncoded));
    }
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

TForm18::TForm18(QWidget* parent)
    : BrowserWindow(QStringLiteral("Form18"), QStringLiteral("Quintara"), parent) {
}

TForm18::~TForm18() = default;

void TForm18::OpenPage(const QUrl& url) {
    WebBrowser1->Navigate(url);
    ShowInFront();
}

void TForm18::OpenLocalPage(const QString& nativePath) {
    WebBrowser1->NavigateToLocalPage(nativePath);
    ShowInFront();
}

std::optional<QString> WebViewerAddress() {
    const QString host = platform::Setting(QStringLiteral("Hosts/WebViewerHost")).toString();
    if (host.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return QStringLiteral("http://") + host.trimmed() +
           QStringLiteral("/ViewerWEB/index_quintara.html");
}
