#pragma once

// The media viewer: the photo, the film or sound, and the other photos and films that the
// record identified last names.

#include <QStringList>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QToolButton;
class PictureBox;
class WindowPlacement;
class ThemeListAccess;
namespace viewer {
struct IdentifyResult;
class MediaPlayer;
}  // namespace viewer

class TForm12 : public QWidget {
    Q_OBJECT

  public:
    // Asks the main window which theme the media belong to.
    TForm12(WindowPlacement& placement, ThemeListAccess& themes, QWidget* parent = nullptr);
    ~TForm12() override;

    enum Page { PhotoPage = 0, FilmPage = 1, OtherPhotosPage = 2, OtherFilmsPage = 3 };

    // A press on a tab acts on the page it makes active: the photo page loads the photo named
    // by Edit1, the film page plays the .avi film named by Edit2.
    void PageControl1MouseDown(int page);
    void ListBox1Click();
    void ListBox2Click();

    // The media of an identify: cleared when a press starts, then the names the first record
    // found gives (a kind the record does not name keeps what it had).
    void ClearIdentifiedMedia();
    void ShowIdentifiedMedia(const viewer::IdentifyResult& result);
    // The named photo (Edit1) on the photo page, the window in front; nothing when it is absent.
    void ShowNamedPhoto();
    // The named film or sound (Edit2), with the first of the extensions that exists.
    void PlayNamedFilm(const QStringList& extensions);
    // The named document (Edit3), found in the theme's folder; the name is then used up, so a
    // second request does nothing until an identify names a document again.
    std::optional<QString> TakeNamedDocument();

    // Shows a photo (Windows form path) on the photo page; false, with the decoder's message
    // shown, when it is no picture that can be read.
    bool ShowPhoto(const QString& windowsPath);
    // Shows the window on the film page and plays the file; nothing but the loader's message
    // when the media player cannot be loaded.
    void PlayMedia(const QString& windowsPath);

    QTabWidget* PageControl1 = nullptr;
    PictureBox* Image1 = nullptr;
    QLineEdit* Edit1 = nullptr;  // photo name
    QLineEdit* Edit2 = nullptr;  // film name
    QLineEdit* Edit3 = nullptr;  // document name
    QWidget* Panel1 = nullptr;   // holds the film's picture
    // The player (with its picture and sound output) starts with the first film or sound played;
    // it comes from the web and media module (viewer/engine_views.h).
    viewer::MediaPlayer* MediaPlayer1 = nullptr;
    QToolButton* PlayButton = nullptr;
    QToolButton* PauseButton = nullptr;
    QToolButton* StopButton = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* ListBox1 = nullptr;  // other photos
    QListWidget* ListBox2 = nullptr;  // other films

  private:
    WindowPlacement& placement_;
    ThemeListAccess& themes_;

    QWidget* BuildPhotoPage();
    QWidget* BuildFilmPage();
    QWidget* BuildListPage(QLabel*& label, const QString& caption, QListWidget*& list,
                           const char* name);
    // The player, made on first use; null when its module cannot be loaded (the user was told).
    viewer::MediaPlayer* Player();
    void ReportPlayerError();
};
