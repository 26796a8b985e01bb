/*
 * Adds to the shared browser window a small text box and a button that saves the shown page's
 * source to a file the user picks.
 */
#include "viewer/remote/geosciml_window.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "viewer/remote/search_window.h"
#include "viewer/speed_button.h"

TForm22::TForm22(QWidget* parent)
    : BrowserWindow(QStringLiteral("Form22"), QStringLiteral("Quintara"), parent) {
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setPlainText(QString());
    Memo1->setMaximumHeight(60);
    SpeedButton1 = new SpeedButton("SpeedButton1", this);
    SpeedButton1->setText("Gravar arquivo GeoSciML");
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The cast takes the base window's layout to be a vertical column; the box and the button are
    // added after whatever it already holds.
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->addWidget(Memo1);
    column->addWidget(SpeedButton1);
    connect(SpeedButton1, &QAbstractButton::clicked, this, [this] { SpeedButton1Click(); });
}

TForm22::~TForm22() = default;

void TForm22::SpeedButton1Click() {
    // No filter, folder or title is passed; a cancelled dialog gives no name, and then nothing is
    // written.
    const std::optional<QString> file = platform::Dialogs().SaveFileName({}, {}, {});
    if (file) {
        SavePageSource(*WebBrowser1, *file);
    }
}
