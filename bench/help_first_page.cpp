// The help window's first page: from the click on a keyword to the page painted on the window's
// pane, in a fresh process (the first click, printed as help_first_page_ms) and then for clicks
// on other keywords. The pages are the repository's own, installed in a scratch home.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <cstdio>

#include "viewer/dialogs/help_page_view.h"
#include "viewer/dialogs/help_window.h"

namespace {

void InstallPages(const QString& home) {
    const QDir pages(QStringLiteral(QUINTARA_SOURCE_DIR "/help"));
    const QString folder = home + "/drive_c/ruzerorav";
    QDir().mkpath(folder);
    for (const QString& name : pages.entryList({"*.htm"})) {
        QFile::copy(pages.filePath(name), folder + "/" + name);
    }
}

// Clicks the keyword's row and paints the pane as the screen would show it.
void ShowPage(TForm7& form, const QString& keyword) {
    form.Edit1->setText(keyword);
    form.ListBox2->setCurrentRow(0);
    form.ListBox2Click();
    benchmark::DoNotOptimize(form.WebBrowser1->viewport()->grab());
}

void OtherPages(benchmark::State& state, TForm7* form) {
    const QStringList keywords = {"zoom", "query", "legenda", "distância", "imprimir"};
    int i = 0;
    for (auto _ : state) {
        ShowPage(*form, keywords[i++ % keywords.size()]);
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("QUINTARA_HOME", home.path().toUtf8());
    InstallPages(home.path());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    TForm7 form;  // made at start-up, as the program makes it
    form.resize(900, 600);
    form.show();
    QApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    ShowPage(form, "que contém");
    std::printf("help_first_page_ms %.1f\n", clock.nsecsElapsed() / 1e6);

    benchmark::RegisterBenchmark("HelpPageAfterClick", OtherPages, &form)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
