#pragma once

#include <QStringList>
#include <QWidget>

class QPlainTextEdit;

// The usage text of the converter, one entry per line of the memo (28 lines, blank ones
// included).
QStringList UsageTextLines();

// The usage window: a memo with the steps that lead from a raster to the converter's input.
// Created hidden at start-up and shown, modeless, by the main window's "Utilização" button.
class TForm2 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm2(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
};

extern TForm2* Form2;
