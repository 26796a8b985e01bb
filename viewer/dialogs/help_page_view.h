#pragma once

// The pane of the help window that shows a help page. The pages are plain HTML files of ours, so
// a text browser shows them the moment they are asked for, without waiting for a web engine to
// start; a link to another page of the folder opens here, any other address in the user's web
// browser.

#include <QTextBrowser>
#include <QUrl>

class HelpPageView : public QTextBrowser {
    Q_OBJECT

  public:
    explicit HelpPageView(const QString& name, QWidget* parent = nullptr);

    // Shows the local page; a missing or unreadable file is said on the pane.
    void Navigate(const QUrl& url);
    // The address last navigated to; empty before the first.
    QUrl Url() const { return url_; }

  private:
    void FollowLink(const QUrl& link);

    QUrl url_;
};
