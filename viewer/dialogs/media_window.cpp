/*
 * Builds the media viewer as four tabs: a photo page, a film page with play, pause and stop
 * buttons, and two lists of further photo and film names. Hidden line edits hold the current
 * photo, film and document names. An identify clears and then fills them and the lists, and a list
 * click copies a name into its edit. A tab press, ShowNamedPhoto, PlayNamedFilm or
 * TakeNamedDocument then resolves a name against the media theme's folder. The player is built on
 * the first play and placed in the film page's panel, and its errors come back through a callback.
 */
#include "viewer/dialogs/media_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/jpeg.h"
#include "platform/paths.h"
#include "platform/window_position.h"
#include "viewer/attribfrm/identify_media.h"
#include "viewer/attribfrm/identify_result.h"
#include "viewer/attribfrm/media_paths.h"
#include "viewer/engine_module.h"
#include "viewer/main_window_roles.h"
#include "viewer/picture_box.h"

namespace {

// The name edits are never shown; they carry names between the identify, the lists and the tab
// presses.
QLineEdit* HiddenEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->hide();
    return edit;
}

QToolButton* PlayerButton(QWidget* parent, QStyle::StandardPixmap icon, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(icon));
    return button;
}

}  // namespace

TForm12::TForm12(WindowPlacement& placement, ThemeListAccess& themes, QWidget* parent)
    : QWidget(parent, Qt::Window), placement_(placement), themes_(themes) {
    setObjectName("Form12");
    // The frame to centre on is asked of the window placement only at the first show.
    platform::CentreOnFirstShow(*this, [this] { return placement_.WindowFrameOnScreen(); });
    setWindowTitle(QStringLiteral("Quintara"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->addTab(BuildPhotoPage(), QStringLiteral("Foto"));
    PageControl1->addTab(BuildFilmPage(), QStringLiteral("Filme"));
    // BuildListPage sets Label1 and ListBox1 through its reference parameters, so these members
    // are valid once the call returns.
    PageControl1->addTab(
        BuildListPage(
            Label1,
            QStringLiteral("Clique na lista de fotos e depois na aba foto para visualiza-la"),
            ListBox1, "ListBox1"),
        QStringLiteral("Outras_fotos"));
    PageControl1->addTab(
        BuildListPage(
            Label2,
            QStringLiteral("Clique  na lista de filmes e depois na aba filme para viisualiza-lo"),
            ListBox2, "ListBox2"),
        QStringLiteral("Outros_filmes"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl1);
    resize(640, 480);

    // Qt's tab bar reports the press before it switches pages; the page pressed is the one
    // that becomes active, as the handler expects.
    connect(PageControl1->tabBar(), &QTabBar::tabBarClicked, this,
            [this](int page) { PageControl1MouseDown(page); });
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(ListBox2, &QListWidget::itemClicked, this, [this] { ListBox2Click(); });
}

TForm12::~TForm12() = default;

QWidget* TForm12::BuildPhotoPage() {
    auto* page = new QWidget(this);
    Image1 = new PictureBox(QStringLiteral("Image1"), page);
    Image1->SetStretch(true);
    Edit1 = HiddenEdit(page, "Edit1");
    Edit3 = HiddenEdit(page, "Edit3");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);
    return page;
}

QWidget* TForm12::BuildFilmPage() {
    auto* page = new QWidget(this);
    Panel1 = new QWidget(page);
    Panel1->setObjectName("Panel1");
    auto* picture = new QVBoxLayout(Panel1);
    picture->setContentsMargins(0, 0, 0, 0);
    Edit2 = HiddenEdit(page, "Edit2");
    PlayButton = PlayerButton(page, QStyle::SP_MediaPlay, "PlayButton");
    PauseButton = PlayerButton(page, QStyle::SP_MediaPause, "PauseButton");
    StopButton = PlayerButton(page, QStyle::SP_MediaStop, "StopButton");
    // Each button starts the player when it has not started yet.
    const auto onPlayer = [this](void (viewer::MediaPlayer::*act)()) {
        return [this, act] {
            if (viewer::MediaPlayer* player = Player()) {
                (player->*act)();
            }
        };
    };
    connect(PlayButton, &QToolButton::clicked, this, onPlayer(&viewer::MediaPlayer::Play));
    connect(PauseButton, &QToolButton::clicked, this, onPlayer(&viewer::MediaPlayer::Pause));
    connect(StopButton, &QToolButton::clicked, this, onPlayer(&viewer::MediaPlayer::Stop));

    auto* controls = new QHBoxLayout;
    controls->addWidget(PlayButton);
    controls->addWidget(PauseButton);
    controls->addWidget(StopButton);
    controls->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Panel1, 1);
    layout->addLayout(controls);
    return page;
}

QWidget* TForm12::BuildListPage(QLabel*& label, const QString& caption, QListWidget*& list,
                                const char* name) {
    auto* page = new QWidget(this);
    label = new QLabel(caption, page);
    // The label's object name follows its list: "ListBox1" gives "Label1", and any other name
    // gives "Label2".
    label->setObjectName(name == QLatin1String("ListBox1") ? "Label1" : "Label2");
    list = new QListWidget(page);
    list->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(label);
    layout->addWidget(list, 1);
    return page;
}

void TForm12::PageControl1MouseDown(int page) {
    // Only the photo and film pages act, so a press on either list page loads nothing. A name that
    // resolves to no file also loads nothing.
    if (page == PhotoPage) {
        if (const auto photo = viewer::LocateIdentifiedMedia(
                themes_.MediaThemePath(), Edit1->text(), viewer::kPhotoExtensions)) {
            ShowPhoto(*photo);
        }
    } else if (page == FilmPage) {
        // The film page always uses kFilmPageExtensions, whereas PlayNamedFilm takes its
        // extensions from the caller.
        if (const auto film = viewer::LocateIdentifiedMedia(themes_.MediaThemePath(), Edit2->text(),
                                                            viewer::kFilmPageExtensions)) {
            PlayMedia(*film);
        }
    }
}

void TForm12::ClearIdentifiedMedia() {
    // Edit2 and Edit3 are not cleared here, so a film or document name from an earlier identify
    // survives until a record names a new one.
    Edit1->clear();
    ListBox1->clear();
    ListBox2->clear();
}

void TForm12::ShowIdentifiedMedia(const viewer::IdentifyResult& result) {
    if (result.photos.named) {
        Edit1->setText(result.photos.first);
        // addItems appends, so the lists hold only this record's names when ClearIdentifiedMedia
        // ran first.
        ListBox1->addItems(result.photos.list);
    }
    if (result.films.named) {
        Edit2->setText(result.films.first);
        ListBox2->addItems(result.films.list);
    }
    // Edit3 is set only when the result has a document field; an empty field leaves Edit3 as it
    // was.
    if (!result.documentField.isEmpty()) {
        Edit3->setText(result.document);
    }
}

void TForm12::ShowNamedPhoto() {
    const auto photo = viewer::LocateIdentifiedMedia(themes_.MediaThemePath(), Edit1->text(),
                                                     viewer::kPhotoExtensions);
    // The window comes forward only when the photo is both found and decoded; otherwise the decode
    // message is all the user sees.
    if (photo && ShowPhoto(*photo)) {
        show();
        raise();
        activateWindow();
        PageControl1->setCurrentIndex(PhotoPage);
    }
}

void TForm12::PlayNamedFilm(const QStringList& extensions) {
    if (const auto film =
            viewer::LocateIdentifiedMedia(themes_.MediaThemePath(), Edit2->text(), extensions)) {
        PlayMedia(*film);
    }
}

std::optional<QString> TForm12::TakeNamedDocument() {
    const auto document = viewer::LocateIdentifiedMedia(themes_.MediaThemePath(), Edit3->text(),
                                                        viewer::kDocumentExtensions);
    // Edit3 is cleared only when a file was found, so a name that found nothing can be asked for
    // again.
    if (document) {
        Edit3->clear();
    }
    return document;
}

void TForm12::ListBox1Click() {
    // currentItem can be null, so the edit is set only for a real item.
    if (QListWidgetItem* item = ListBox1->currentItem()) {
        Edit1->setText(item->text());
    }
}

void TForm12::ListBox2Click() {
    if (QListWidgetItem* item = ListBox2->currentItem()) {
        Edit2->setText(item->text());
    }
}

bool TForm12::ShowPhoto(const QString& windowsPath) {
    const platform::JpegResult photo = platform::DecodeJpegFile(windowsPath);
    if (!photo.Ok()) {
        // The decoder's own message is preferred; the generic text with the path covers a failure
        // that gave no message.
        platform::Messages().ShowMessage(
            photo.message.isEmpty()
                ? QStringLiteral("Não foi possível ler a foto %1").arg(windowsPath)
                : photo.message);
        return false;
    }
    Image1->SetPicture(photo.image);
    return true;
}

viewer::MediaPlayer* TForm12::Player() {
    // The player is made once. While the engines are unavailable the pointer stays null, and the
    // next call tries again.
    if (MediaPlayer1 == nullptr) {
        if (const viewer::Engines* engines = viewer::ProgramEngines().Get()) {
            MediaPlayer1 = engines->MakeMediaPlayer(*Panel1, [this] { ReportPlayerError(); });
            // The video output goes into the vertical layout that BuildFilmPage put on Panel1.
            Panel1->layout()->addWidget(MediaPlayer1->VideoOutput());
        }
    }
    return MediaPlayer1;
}

void TForm12::PlayMedia(const QString& windowsPath) {
    if (Player() == nullptr) {
        return;
    }
    // Stopping first ends any film still playing before the new source is set. The film page is
    // brought forward before Play starts.
    MediaPlayer1->Stop();
    MediaPlayer1->SetSource(QUrl::fromLocalFile(platform::ToNativePath(windowsPath)));
    show();
    raise();
    activateWindow();
    PageControl1->setCurrentIndex(FilmPage);
    MediaPlayer1->Play();
}

void TForm12::ReportPlayerError() {
    // The file name and error text are read from the player when the callback runs.
    platform::Messages().ShowMessage(
        QStringLiteral("Erro ao reproduzir %1: %2")
            .arg(MediaPlayer1->Source().fileName(), MediaPlayer1->ErrorString()));
}
