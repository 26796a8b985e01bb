/*
 * Shows local help pages in a text browser, reporting an unreadable file on the pane and routing
 * each clicked link itself.
 */
#include "viewer/dialogs/help_page_view.h"

#include <QFileInfo>

#include "platform/launcher.h"

HelpPageView::HelpPageView(const QString& name, QWidget* parent) : QTextBrowser(parent) {
    setObjectName(name);
    // Clicks are not followed automatically; they are handed to FollowLink instead.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { FollowLink(link); });
}

void HelpPageView::Navigate(const QUrl& url) {
    url_ = url;
    if (!QFileInfo(url.toLocalFile()).isReadable()) {
        setHtml(QStringLiteral("<p>Página de ajuda não encontrada: %1</p>")
                    .arg(url.toLocalFile().toHtmlEscaped()));
        return;
    }
    setSource(url, QTextDocument::HtmlResource);
}

void HelpPageView::FollowLink(const QUrl& link) {
    // A relative link is resolved against the page now shown before the choice is made.
    const QUrl target = source().resolved(link);
    if (target.isLocalFile()) {
        Navigate(target);
    } else {
        platform::LaunchBrowserOrSay(target.toString());
    }
}
