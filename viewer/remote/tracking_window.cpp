/*
 * A tracking dialog that keeps a list of field-team prefixes with colours in Memo1. While
 * connected, it downloads each team's position file on every timer tick and draws the positions on
 * the picture box's canvas over the map. Connect starts Timer1 and sets the collector flags in
 * remote_; each tick runs the cycle in SpeedButton1Click unless long work is running, and DrawTeam
 * paints each team. The pen, brush and line colours, the pen width and the last pen position are
 * members, so they carry over from team to team and from cycle to cycle. PauseTimer and
 * ResumeTimer let other code hold the ticks without changing the connection state.
 */
#include "viewer/remote/tracking_window.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>

#include "mapcontrol/map.h"
#include "platform/dialogs.h"
#include "platform/download.h"
#include "platform/long_work.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "viewer/main_window_roles.h"
#include "viewer/picture_box.h"
#include "viewer/radio_group.h"
#include "viewer/remote/field_teams.h"
#include "viewer/remote/remote_hosts.h"
#include "viewer/remote/server_text.h"
#include "viewer/speed_button.h"
#include "viewer/state/remote_source.h"
#include "viewer/window_controls.h"

namespace {

// Milliseconds between ticks until ApplyInterval reads Edit2, which starts with the same "1500".
constexpr int kFirstInterval = 1500;
// Radius in pixels of the circle drawn at each position; the circle's box is twice this on each
// side.
constexpr int kCircle = 4;
constexpr int kLineWidth = 3;

// The sample shows the colour through a style sheet, as "#rrggbb" from QColor::name.
void FillSample(QFrame* shape, const QColor& colour) {
    shape->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid black;").arg(colour.name()));
}

}  // namespace

// Only references are kept: the state, tool modes, map and picture box must outlive the dialog.
TForm21::TForm21(RemoteSourceState& remote, ToolModes& tools, mapcontrol::Map& map1,
                 PictureBox& image1, QWidget* parent)
    : QDialog(parent), remote_(remote), tools_(tools), map1_(map1), image1_(image1) {
    setObjectName(QStringLiteral("Form21"));
    setWindowTitle(QStringLiteral("Quintara"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    BuildComponents();
}

TForm21::~TForm21() = default;

void TForm21::BuildComponents() {
    auto* grid = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("Prefixo"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    SpeedButton5 =
        viewer::CaptionButton(QStringLiteral("SpeedButton5"), QStringLiteral("Côr"), this);
    Shape2 = new QFrame(this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setFixedSize(24, 24);
    FillSample(Shape2, picked_);
    SpeedButton6 =
        viewer::CaptionButton(QStringLiteral("SpeedButton6"), QStringLiteral("Cadastra"), this);
    StaticText1 = new QLabel(QStringLiteral("Lista de prefixos de coletores"), this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    SpeedButton8 =
        viewer::CaptionButton(QStringLiteral("SpeedButton8"), QStringLiteral("Grava-lista"), this);
    SpeedButton9 =
        viewer::CaptionButton(QStringLiteral("SpeedButton9"), QStringLiteral("Lê arquivo"), this);
    SpeedButton7 =
        viewer::CaptionButton(QStringLiteral("SpeedButton7"), QStringLiteral("Limpa"), this);
    CheckBox1 = new QCheckBox(QStringLiteral("Conectado"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    SpeedButton2 =
        viewer::CaptionButton(QStringLiteral("SpeedButton2"), QStringLiteral("Conecta"), this);
    SpeedButton3 =
        viewer::CaptionButton(QStringLiteral("SpeedButton3"), QStringLiteral("Desconecta"), this);
    Animate1 = new QProgressBar(this);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    Animate1->setTextVisible(false);
    Animate1->setMaximumHeight(10);
    // Set before the dialog first shows, so the bar starts empty rather than busy.
    SetAnimation(false);
    Label2 = new QLabel(QStringLiteral("Timer"), this);
    Edit2 = new QLineEdit(QStringLiteral("1500"), this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    RadioGroup1 =
        new RadioGroup(QStringLiteral("RadioGroup1"), QStringLiteral("Linha entre pontos"), this);
    RadioGroup1->SetItems({QStringLiteral("Liga os pontos"), QStringLiteral("Não liga os pontos")});
    // Default: points are not joined; RadioGroup2 below defaults to drawing every point.
    RadioGroup1->SetItemIndex(1);
    RadioGroup2 =
        new RadioGroup(QStringLiteral("RadioGroup2"), QStringLiteral("Plota-pontos"), this);
    RadioGroup2->SetItems({QStringLiteral("Todos pontos"), QStringLiteral("Ultimo ponto")});
    RadioGroup2->SetItemIndex(0);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kFirstInterval);
    SpeedButton1 =
        viewer::CaptionButton(QStringLiteral("SpeedButton1"), QStringLiteral("Conexões"), this);
    // Hidden: this button's handler is the tracking cycle, which the timer calls.
    SpeedButton1->hide();
    SpeedButton4 = viewer::CaptionButton(QStringLiteral("SpeedButton4"), QString(), this);
    // Also hidden; its handler writes the test position files.
    SpeedButton4->hide();
    SaveDialog1.Title = QStringLiteral("Grava lista de coletores");
    SaveDialog1.Filter = QStringLiteral("*.rel (*.rel *.REL)");
    OpenDialog1.Title = QStringLiteral("Lê  lista de coletores");
    OpenDialog1.Filter = SaveDialog1.Filter;

    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(SpeedButton5, 0, 2);
    grid->addWidget(Shape2, 0, 3);
    grid->addWidget(SpeedButton6, 0, 4);
    grid->addWidget(StaticText1, 1, 0, 1, 5);
    // The list spans rows 2 to 5 of the first three columns, with its three buttons stacked to the
    // right.
    grid->addWidget(Memo1, 2, 0, 4, 3);
    grid->addWidget(SpeedButton8, 2, 3, 1, 2);
    grid->addWidget(SpeedButton9, 3, 3, 1, 2);
    grid->addWidget(SpeedButton7, 4, 3, 1, 2);
    grid->addWidget(RadioGroup1, 6, 0, 1, 2);
    grid->addWidget(RadioGroup2, 6, 2, 1, 3);
    grid->addWidget(Label2, 7, 0);
    grid->addWidget(Edit2, 7, 1);
    grid->addWidget(CheckBox1, 7, 2);
    grid->addWidget(SpeedButton2, 8, 0);
    grid->addWidget(SpeedButton3, 8, 1);
    grid->addWidget(Animate1, 8, 2, 1, 3);

    connect(SpeedButton5, &QAbstractButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(SpeedButton6, &QAbstractButton::clicked, this, [this] { SpeedButton6Click(); });
    connect(SpeedButton7, &QAbstractButton::clicked, this, [this] { SpeedButton7Click(); });
    connect(SpeedButton8, &QAbstractButton::clicked, this, [this] { SpeedButton8Click(); });
    connect(SpeedButton9, &QAbstractButton::clicked, this, [this] { SpeedButton9Click(); });
    connect(SpeedButton2, &QAbstractButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QAbstractButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton1, &QAbstractButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton4, &QAbstractButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void TForm21::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TForm21::FormShow() {
    Edit1->setFocus();
}

QStringList TForm21::ListLines() const {
    // One trailing newline is dropped, so "A\nB\n" gives ["A", "B"] and an empty memo gives no
    // lines instead of one empty line; "A\n\n" still gives ["A", ""].
    QString text = Memo1->toPlainText();
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void TForm21::SpeedButton5Click() {
    const std::optional<QColor> colour = platform::Dialogs().ChooseColor(picked_);
    if (!colour)
        return;
    // Converted to RGB because QColor equality also compares the colour spec, so a colour the
    // dialog returns in another spec would not match pure red.
    picked_ = colour->toRgb();
    // Pure red is the legend's transparent colour: a registered team keeps it as 255, 2, 2.
    if (picked_ == QColor(255, 0, 0))
        picked_ = QColor(255, 2, 2);
    FillSample(Shape2, picked_);
}

void TForm21::SpeedButton6Click() {
    // The prefix box is cleared after each entry, ready for the next team.
    Memo1->appendPlainText(remote::FieldTeamLine(Edit1->text(), picked_));
    Edit1->clear();
}

void TForm21::SpeedButton7Click() {
    Memo1->clear();
}

void TForm21::SpeedButton8Click() {
    const std::optional<QString> file = platform::Dialogs().SaveFileName(
        SaveDialog1.Title, SaveDialog1.Filter, SaveDialog1.FileName);
    if (!file)
        return;
    SaveDialog1.FileName = *file;
    // The list is written as ListLines gives it, without a trailing empty line.
    platform::WriteTextLines(*file, ListLines());
}

void TForm21::SpeedButton9Click() {
    const std::optional<QString> file = platform::Dialogs().OpenFileName(
        OpenDialog1.Title, OpenDialog1.Filter, OpenDialog1.FileName);
    if (!file)
        return;
    OpenDialog1.FileName = *file;
    const QStringList lines = platform::ReadTextLines(*file);  // a read error leaves the list
    Memo1->setPlainText(lines.join(u'\n'));
    // A loaded list is checked at once, so refused prefixes are reported before any connection.
    WarnAboutRefusedPrefixes();
}

void TForm21::SpeedButton2Click() {
    // The list is checked before the first tick; the first cycle then runs only after one full
    // interval.
    WarnAboutRefusedPrefixes();
    Timer1->start();
    SetAnimation(true);
    // CollectorTimerOn is what ResumeTimer reads to decide whether ticks may restart.
    remote_.CollectorTimerOn = 1;
    remote_.CollectorTrackingOn = 1;
}

void TForm21::SpeedButton3Click() {
    Timer1->stop();
    SetAnimation(false);
    remote_.CollectorTimerOn = 0;
    // The cycle sets this box on every tick; disconnecting is what clears it.
    CheckBox1->setChecked(false);
    remote_.CollectorTrackingOn = 0;
}

void TForm21::PauseTimer() {
    Timer1->stop();
}

void TForm21::ResumeTimer() {
    // Only a connected tracker restarts, so a pause and resume around other work never starts a
    // disconnected one.
    if (remote_.CollectorTimerOn == 1)
        Timer1->start();
}

void TForm21::Timer1Timer() {
    // While a theme is read, the map drawn or a download waits, the cycle (which draws the map
    // and downloads) waits for the next tick.
    if (platform::LongWorkRunning())
        return;
    SpeedButton1Click();
}

void TForm21::SetAnimation(bool running) {
    // A busy bar runs while connected; a stopped one shows empty.
    Animate1->setRange(0, running ? 0 : 1);
    Animate1->setValue(0);
}

void TForm21::ApplyInterval() {
    // Only a positive whole number changes the interval: 0 or a typing slip would stop the
    // ticks without a word.
    bool ok = false;
    // Example: " 2000 " sets 2000 after trimming, while "abc", "0" or "-5" leave the interval
    // unchanged. This runs on each cycle, so a typed value takes hold from the next cycle.
    const int interval = Edit2->text().trimmed().toInt(&ok);
    if (ok && interval > 0)
        Timer1->setInterval(interval);
}

void TForm21::WarnAboutRefusedPrefixes() {
    const QString list = Memo1->toPlainText();
    // The whole text is compared, so the same list warns only once and any edit to it warns again.
    if (list == warnedList_)
        return;
    warnedList_ = list;
    const QStringList refused = remote::ParseFieldTeamList(ListLines()).refusedPrefixes;
    if (!refused.isEmpty()) {
        platform::Messages().ShowMessage(
            QStringLiteral("Prefixos com caracteres não permitidos (use letras, algarismos, \"_\" "
                           "e \"-\") serão ignorados: ") +
            remote::ServerTextForMessage(refused.join(QStringLiteral(", "))));
    }
}

void TForm21::SpeedButton1Click() {
    // A tick that arrives while the downloads of a cycle let events through waits for the next.
    if (cycleRunning_)
        return;
    // Done clears the flag on every way out of the cycle, whether by break, return or exception.
    cycleRunning_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{cycleRunning_};

    CheckBox1->setChecked(true);
    ApplyInterval();
    WarnAboutRefusedPrefixes();
    tools_.StartTrackingCycle();

    // The line colour restarts as red each cycle. Within a cycle, a team whose colour is not
    // applied keeps the previous team's colours.
    lineColour_ = QColor(255, 0, 0);
    const QString host = remote::MapServerHost();
    for (const remote::FieldTeam& team : remote::ParseFieldTeamList(ListLines()).teams) {
        const QString file = platform::ProgramFile(remote::PositionFileName(team.prefix));
        const QString url = remote::PositionRequest(host, team.prefix);
        // The cached copy of this address is dropped first, so the download cannot reuse an older
        // reply.
        platform::DeleteUrlCacheEntry(url);
        const platform::DownloadResult result = platform::Download(url, file);
        if (result.Cancelled())
            break;  // "Cancelar" ends the whole cycle; the next tick starts a new one
        if (!result.Ok())
            continue;  // no fresh positions: an older file is not drawn
        DrawTeam(file, team.colourText);
    }
    // One repaint after every team is drawn, rather than one per team.
    image1_.update();
}

void TForm21::DrawTeam(const QString& positionFile, const QString& colourText) {
    QStringList lines;
    try {
        lines = platform::ReadTextLines(positionFile);
    } catch (const platform::TextFileError&) {
        return;  // skipped for this cycle; the next tick tries again
    }
    QImage& canvas = image1_.Canvas();
    // When the picture box has changed size, the old drawing is copied to the top-left of a white
    // image of the new size; anything beyond a smaller size is cut.
    if (canvas.size() != image1_.size()) {
        QImage sized(image1_.size(), QImage::Format_RGB32);
        sized.fill(Qt::white);
        QPainter(&sized).drawImage(0, 0, canvas);
        canvas = sized;
    }
    const mapcontrol::Rectangle extent = map1_.Extent();
    const bool allPoints = RadioGroup2->ItemIndex() == 0;
    // Joining needs all points to be drawn: with "Ultimo ponto" no lines are drawn.
    const bool joined = RadioGroup1->ItemIndex() == 0 && allPoints;
    QPainter painter(&canvas);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const remote::TeamPosition position = remote::ParsePosition(lines[i]);
        // Each position is placed by the map's current extent and the canvas size, so drawings
        // from earlier cycles stay where the extent was then.
        const QPoint at =
            remote::PositionPixel(extent, canvas.size(), position.latitude, position.longitude);
        // Colours change only for a team with colour text and a line whose fields are all present;
        // an unreadable colour text keeps the previous colours while the circle outline still
        // turns black.
        if (!colourText.isEmpty() && position.allFields) {
            penColour_ = Qt::black;
            if (const std::optional<QColor> colour = remote::ColourOfText(colourText)) {
                lineColour_ = *colour;
                brushColour_ = *colour;
            }
        }
        // With "Ultimo ponto" only the file's last line, index size − 1, gets a circle.
        if (allPoints || i == lines.size() - 1) {
            painter.setPen(QPen(penColour_, penWidth_));
            painter.setBrush(brushColour_);
            painter.drawEllipse(
                QRect(at.x() - kCircle, at.y() - kCircle, 2 * kCircle, 2 * kCircle));
        }
        // Each team's line starts at its own first point, so it never joins the previous team's
        // last point; the first join is a zero-length line.
        if (i == 0)
            penPosition_ = at;
        if (joined) {
            penColour_ = lineColour_;
            // These stay set after the join, so the next circle is outlined in the line colour at
            // width 3, until a full line turns the colour back to black; the width stays 3.
            penWidth_ = kLineWidth;
            painter.setPen(QPen(penColour_, penWidth_));
            painter.drawLine(penPosition_, at);
            penPosition_ = at;
        }
    }
}

void TForm21::SpeedButton4Click() {
    // Each test file is written into the program folder under its name, replacing any file already
    // there.
    for (const remote::TestPositionFile& file : remote::TestPositionFiles())
        platform::WriteTextLines(platform::ProgramFile(file.name), file.lines);
}
