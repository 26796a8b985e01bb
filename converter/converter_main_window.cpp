/*
 * Builds the converter's main window and handles its three buttons. The constructor lays out
 * labels, edits and buttons in a fixed-size grid and connects each click to its handler.
 * Converting follows a fixed path: choose the point table, refuse an unmapped drive, check the
 * column count, choose the cell file, refuse an unmapped drive again, then pass native paths, the
 * count and all five edit texts to ConvertGridFiles under a busy cursor. A step that is cancelled
 * or refused returns before anything is written. closeEvent refuses every close, so
 * SpeedButton3Click ends the event loop itself.
 */
#include "converter_main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include "column_count.h"
#include "grid_conversion.h"
#include "grid_files.h"
#include "platform/cursor_guard.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/window_position.h"
#include "platform/window_title.h"
#include "usage_window.h"

// Global handle to the main window; it starts null, and nothing in this file assigns it.
TForm1* Form1 = nullptr;

namespace {

const QString kTableFilter = QStringLiteral("*.txt");

// A default QColor is invalid, so a label made without a colour keeps the palette it inherits.
QLabel* NewLabel(QWidget* parent, const char* name, const QString& caption,
                 const QColor& color = {}) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    if (color.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
    }
    return label;
}

QLineEdit* NewEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Kept off so a button does not become the default when it takes focus.
    button->setAutoDefault(false);
    return button;
}

// The dialogs answer in Windows form; the files are opened where the drive table puts them.
QString FileOnDisk(const QString& windowsPath) {
    return platform::ToNativePath(windowsPath);
}

// A path on a drive without a folder is refused with a message naming its letter, before any
// file is opened or written.
bool RefuseUnmappedDrive(const QString& windowsPath) {
    if (!platform::UnmappedDrive(windowsPath)) {
        return false;
    }
    platform::Messages().ShowMessage(platform::UnmappedDriveMessage(windowsPath));
    return true;
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Conversor -arquivo gride tif - txt para arquivo txt   * gride"));
    CreateComponents();
    // No border icons ("Sair" ends the program) and a fixed size wide enough for the caption;
    // a window manager that draws buttons anyway finds a window it cannot maximise or close.
    platform::FitWidthToTitle(*this);
    // Each dimension takes the larger of the hint and the minimum, so a minimum set just above is
    // kept: a hint of 400x300 with a minimum of 520x0 gives 520x300.
    setFixedSize(sizeHint().expandedTo(minimumSize()));
    // The program's own window opens in the middle of the screen.
    platform::CentreOnFirstShow(*this, {});
    connect(SpeedButton1, &QPushButton::clicked, this, &TForm1::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TForm1::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TForm1::SpeedButton3Click);
}

void TForm1::CreateComponents() {
    Label9 = NewLabel(this, "Label9", QStringLiteral(" Entre com as informações da  imagem TIF"));
    QFont promptFont = Label9->font();
    promptFont.setBold(true);
    Label9->setFont(promptFont);
    Label5 = NewLabel(this, "Label5",
                      QStringLiteral("Casas decimais dos valores devem ser separados por pontos"));
    Label1 = NewLabel(this, "Label1", QStringLiteral("No de Linhas"));
    Edit1 = NewEdit(this, "Edit1");
    Label2 = NewLabel(this, "Label2", QStringLiteral("No de Colunas"));
    Edit2 = NewEdit(this, "Edit2");
    Label4 = NewLabel(this, "Label4",
                      QStringLiteral("Vértice inferior esquerdo - extent - valores decimais"));
    Label6 = NewLabel(this, "Label6", QStringLiteral("Latitude"), Qt::red);
    Edit3 = NewEdit(this, "Edit3");
    Label7 = NewLabel(this, "Label7", QStringLiteral("Longitude"), Qt::red);
    Edit4 = NewEdit(this, "Edit4");
    Label8 = NewLabel(this, "Label8", QStringLiteral("Tamanho da celula - imagem"), Qt::blue);
    Edit5 = NewEdit(this, "Edit5");
    SpeedButton1 = NewButton(this, "SpeedButton1", QStringLiteral("Abre arquivo/converte"));
    SpeedButton3 = NewButton(this, "SpeedButton3", QStringLiteral("Sair"));
    SpeedButton2 = NewButton(this, "SpeedButton2", QStringLiteral("Utilização"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setVerticalSpacing(8);
    // The two captions and Label4 span both columns, each label sits left of its edit, and the
    // buttons take the last row; column 1 stretches, so only the edits widen.
    int row = 0;
    grid->addWidget(Label9, row++, 0, 1, 2);
    grid->addWidget(Label5, row++, 0, 1, 2);
    grid->addWidget(Label1, row, 0);
    grid->addWidget(Edit1, row++, 1);
    grid->addWidget(Label2, row, 0);
    grid->addWidget(Edit2, row++, 1);
    grid->addWidget(Label4, row++, 0, 1, 2);
    grid->addWidget(Label6, row, 0);
    grid->addWidget(Edit3, row++, 1);
    grid->addWidget(Label7, row, 0);
    grid->addWidget(Edit4, row++, 1);
    grid->addWidget(Label8, row, 0);
    grid->addWidget(Edit5, row++, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton3);
    buttons->addWidget(SpeedButton2);
    grid->addLayout(buttons, row, 0, 1, 2);
    grid->setColumnStretch(1, 1);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Every close request is refused, whatever its source.
    event->ignore();
}

void TForm1::SpeedButton1Click() {
    const std::optional<QString> table =
        platform::Dialogs().OpenFileName(QString(), kTableFilter, lastTablePath_);
    // A cancelled dialog gives no value, and the click ends with nothing changed.
    if (!table) {
        return;
    }
    // Stored before the drive check, so a refused path is still proposed the next time the dialog
    // opens.
    lastTablePath_ = *table;
    if (RefuseUnmappedDrive(*table)) {
        return;
    }
    // Checked after the table is chosen but before the save dialog, so a bad count never asks for
    // an output file: " 12 " gives 12, while "0" or "12.5" show the message and stop.
    const std::optional<std::int64_t> columns = converter::ParseColumnCount(Edit2->text());
    if (!columns) {
        platform::Messages().ShowMessage(
            QStringLiteral("O número de colunas deve ser um número inteiro maior que zero"));
        return;
    }
    const std::optional<QString> cells =
        platform::Dialogs().SaveFileName(QString(), kTableFilter, lastCellPath_);
    if (!cells) {
        return;
    }
    lastCellPath_ = *cells;
    if (RefuseUnmappedDrive(*cells)) {
        return;
    }
    // All five texts go as typed, Edit2 included, in the order the description file lists them.
    const QStringList description = {Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text(),
                                     Edit5->text()};
    try {
        // Scoped to the try block, so the guard ends whether the conversion returns or throws.
        const platform::CursorGuard busy;
        // The Windows-form paths become disk paths only here; the remembered paths stay in dialog
        // form.
        converter::ConvertGridFiles(FileOnDisk(*table), FileOnDisk(*cells), *columns, description);
    } catch (const converter::GridConversionError& error) {
        platform::Messages().ShowMessage(QString::fromStdString(error.what()));
    }
}

void TForm1::SpeedButton2Click() {
    // Without that window, the button does nothing.
    if (Form2 == nullptr) {
        return;
    }
    // Raising and activating as well brings a window that is already open to the front.
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
}

void TForm1::SpeedButton3Click() {
    // exit, not quit: quit first asks the windows to close, which this one refuses.
    QCoreApplication::exit(0);
}
