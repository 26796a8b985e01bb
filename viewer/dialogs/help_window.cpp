/*
 * Builds the help window: a side column with logo, filter box, keyword list and two buttons,
 * beside a HelpPageView. The whole index is loaded once into the hidden ListBox1, and each edit of
 * the filter box refills the visible ListBox2 from that hidden copy through
 * viewer::FilterHelpTopics. Clicking a keyword derives a page from the row text, remembers it in
 * HelpPageName and shows it in the pane. The web-server button opens that remembered page in the
 * external browser, and "Voltar" only hides the window.
 */
#include "viewer/dialogs/help_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/launcher.h"
#include "platform/paths.h"
#include "platform/window_position.h"
#include "viewer/dialogs/help_page_view.h"
#include "viewer/model/help_index.h"
#include "viewer/tool_icons.h"

namespace {

// Reads back the text of every row, so the hidden index list can serve as the source the filter
// runs over.
QStringList ItemTexts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        texts << list->item(i)->text();
    }
    return texts;
}

QLabel* MakerLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setBold(true);
    // Scales the inherited point size by 1.3, e.g. 9 pt becomes 11.7 pt.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

// Qt::Window makes this a top-level window even with a parent; BuildComponents must run before
// FormCreate, which fills the lists it creates.
TForm7::TForm7(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("Form7");
    platform::CentreOnFirstShow(*this, platform::ActiveWindowFrame);
    BuildComponents();
    ConnectHandlers();
    FormCreate();
}

TForm7::~TForm7() = default;

void TForm7::BuildComponents() {
    setWindowTitle(QStringLiteral("Ajuda do Programa Quintara "));
    auto* row = new QHBoxLayout(this);

    auto* side = new QVBoxLayout;
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(ToolIcon(ToolGlyph::Help).pixmap(48, 48));
    Image1->setAlignment(Qt::AlignCenter);
    side->addWidget(Image1);
    Label1 = MakerLabel("Label1", QStringLiteral("Ulvena"), this);
    Label2 = MakerLabel("Label2", QStringLiteral("Orbasca"), this);
    side->addWidget(Label1);
    side->addWidget(Label2);

    side->addWidget(new QLabel(QStringLiteral("Digite parte de uma palavra:"), this));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    side->addWidget(Edit1);

    ListBox2 = new QListWidget(this);
    ListBox2->setObjectName("ListBox2");
    // The page marker lies beyond the visible width, after the keyword's blanks.
    ListBox2->setTextElideMode(Qt::ElideNone);
    ListBox2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    side->addWidget(ListBox2, 1);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    // Kept hidden; it holds the whole index so that each filtering can start again from it.
    ListBox1->hide();

    auto* buttons = new QHBoxLayout;
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setText(QStringLiteral("Voltar"));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName("SpeedButton2");
    SpeedButton2->setIcon(ToolIcon(ToolGlyph::WebServer));
    SpeedButton2->setIconSize(QSize(24, 24));
    SpeedButton2->setToolTip(QStringLiteral("Abre a página no navegador"));
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    buttons->addStretch();
    side->addLayout(buttons);

    auto* sideWidget = new QWidget(this);
    sideWidget->setLayout(side);
    sideWidget->setFixedWidth(240);
    row->addWidget(sideWidget);

    WebBrowser1 = new HelpPageView(QStringLiteral("WebBrowser1"), this);
    row->addWidget(WebBrowser1, 1);
    resize(900, 600);
}

void TForm7::ConnectHandlers() {
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(ListBox2, &QListWidget::itemClicked, this, [this] { ListBox2Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
}

void TForm7::FormCreate() {
    const QStringList rows = viewer::HelpIndexRows();
    ListBox1->clear();
    ListBox1->addItems(rows);
    ListBox2->clear();
    // The visible list starts as the index filtered with "*", not as the raw rows.
    ListBox2->addItems(viewer::FilterHelpTopics(rows, QStringLiteral("*")));
}

void TForm7::FilterHelpTopics(const QString& text) {
    ListBox2->clear();
    // Filters the full hidden index rather than the visible list, so deleting characters widens
    // the result again.
    ListBox2->addItems(viewer::FilterHelpTopics(ItemTexts(ListBox1), text));
}

void TForm7::Edit1Change() {
    FilterHelpTopics(Edit1->text());
}

void TForm7::ListBox2Click() {
    const QListWidgetItem* item = ListBox2->currentItem();
    if (item == nullptr) {
        return;
    }
    const QString page = viewer::HelpPageOfRow(item->text());
    // The name is kept with the .HTM suffix for SpeedButton2Click, which joins it to the help
    // folder, while the pane gets its path from HelpPagePath.
    HelpPageName = page + QStringLiteral(".HTM");
    WebBrowser1->Navigate(QUrl::fromLocalFile(platform::ToNativePath(viewer::HelpPagePath(page))));
}

void TForm7::SpeedButton2Click() {
    if (HelpPageName.isEmpty()) {
        return;  // no page chosen yet
    }
    const QString path = viewer::HelpFolder() + HelpPageName;
    // A page missing on disk is ignored silently here, whereas the pane reports it.
    if (platform::FileExists(path)) {
        platform::LaunchBrowserOrSay(QUrl::fromLocalFile(platform::ToNativePath(path)).toString());
    }
}

void TForm7::SpeedButton1Click() {
    // Only hides the window, so the filter text, the list and the page shown remain when it is
    // shown again.
    hide();
}
