#pragma once

// The web pages and the films and sounds are shown by engines that live in a module of their own
// (quintara_web_media.so beside the program), loaded the first time a page or a film is asked
// for: a start that never opens one never maps the web engine's and the media player's libraries.
// These classes are what the windows ask of those engines. They are abstract and defined in this
// header alone, so the module needs nothing of the program but this file, and the program
// nothing of the engines' libraries.

#include <QString>
#include <QUrl>

#include <functional>

class QMediaPlayer;
class QWebEngineView;
class QWidget;

namespace viewer {

// What a page view tells the browser that holds it.
struct WebViewHooks {
    // Whether the page may go to an address that a link or a redirect leads to.
    std::function<bool(const QUrl&)> mayGoTo;
    // A main-frame address that mayGoTo refused; said after the engine has its answer.
    std::function<void(const QUrl&)> refused;
    // The engine itself stopped a redirect (to a local file or another unsafe scheme).
    std::function<void(const QUrl&)> refusedRedirect;
    // A page asked for a window of its own at that address.
    std::function<void(const QUrl&)> newWindow;
    std::function<void(bool ok)> loadFinished;
};

// A web page view. Local pages never reach other files or the network.
class WebView {
  public:
    virtual ~WebView() = default;

    // The view's widget, owned by the parent it was made with.
    virtual QWidget* Widget() = 0;
    // Loads the address; the page's scripts run only with `scripts` set.
    virtual void Load(const QUrl& url, bool scripts) = 0;
    // The address of the page shown now; empty before the first load.
    virtual QUrl Url() const = 0;
    // The engine's own view, for code that links the engine.
    virtual QWebEngineView* Engine() = 0;
};

// A player of films and sounds with its picture.
class MediaPlayer {
  public:
    virtual ~MediaPlayer() = default;

    // The film's picture, owned by the parent the player was made with.
    virtual QWidget* VideoOutput() = 0;
    virtual void SetSource(const QUrl& url) = 0;
    virtual QUrl Source() const = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual QString ErrorString() const = 0;
    // The engine's own player, for code that links the engine.
    virtual QMediaPlayer* Engine() = 0;
};

// What the module makes. Everything made belongs to the parent widget it is made with.
class Engines {
  public:
    virtual ~Engines() = default;

    virtual WebView* MakeWebView(QWidget& parent, WebViewHooks hooks) const = 0;
    // `errorOccurred` runs when a film or sound cannot be played.
    virtual MediaPlayer* MakeMediaPlayer(QWidget& parent,
                                         std::function<void()> errorOccurred) const = 0;
};

// The module's file, beside the program, and its one function, `const Engines* entry()`. The
// number in the name goes up whenever these classes change, so a module of another build is
// refused instead of being called wrongly.
inline constexpr char kEnginesModuleFile[] = "quintara_web_media.so";
inline constexpr char kEnginesEntry[] = "quintara_web_media_engines_1";

}  // namespace viewer
