#include "viewer/engines/web_engine_view.h"

#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace engines {
namespace {

// A page that asks its view's hooks before it goes anywhere, so that no link or redirect leaves
// the addresses the browser allows.
class GuardedPage final : public QWebEnginePage {
  public:
    GuardedPage(const viewer::WebViewHooks& hooks, QObject* parent)
        : QWebEnginePage(parent), mayGoTo_(hooks.mayGoTo), refused_(hooks.refused) {}

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        if (!isMainFrame || mayGoTo_(url)) {
            return true;
        }
        // The refusal is said once the engine has its answer: no modal loop inside its call.
        QTimer::singleShot(0, parent(), [refused = refused_, url] { refused(url); });
        return false;
    }

  private:
    std::function<bool(const QUrl&)> mayGoTo_;
    std::function<void(const QUrl&)> refused_;
};

// The engine's error number for a redirect it refused to follow.
constexpr int kUnsafeRedirect = -311;

class WebEngineView final : public QWebEngineView, public viewer::WebView {
  public:
    WebEngineView(QWidget& parent, viewer::WebViewHooks hooks)
        : QWebEngineView(&parent), hooks_(std::move(hooks)) {
        setPage(new GuardedPage(hooks_, this));
        connect(this, &QWebEngineView::loadFinished, this,
                [this](bool ok) { hooks_.loadFinished(ok); });
        connect(page(), &QWebEnginePage::loadingChanged, this,
                [this](const QWebEngineLoadingInfo& info) {
                    if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus &&
                        info.errorCode() == kUnsafeRedirect) {
                        hooks_.refusedRedirect(info.url());
                    }
                });
        connect(page(), &QWebEnginePage::newWindowRequested, this,
                [this](QWebEngineNewWindowRequest& request) {
                    hooks_.newWindow(request.requestedUrl());
                });
        QWebEngineSettings* pageSettings = settings();
        pageSettings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        pageSettings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    }

    QWidget* Widget() override { return this; }
    void Load(const QUrl& url, bool scripts) override {
        settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, scripts);
        load(url);
    }
    QUrl Url() const override { return url(); }
    QWebEngineView* Engine() override { return this; }

  private:
    viewer::WebViewHooks hooks_;
};

}  // namespace

viewer::WebView* MakeWebEngineView(QWidget& parent, viewer::WebViewHooks hooks) {
    return new WebEngineView(parent, std::move(hooks));
}

}  // namespace engines
