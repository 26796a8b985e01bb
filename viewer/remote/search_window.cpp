#include "viewer/remote/search_window.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "mapcontrol/map.h"
#include "platform/dialogs.h"
#include "platform/download.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "viewer/picture_box.h"
#include "viewer/remote/remote_hosts.h"
#include "viewer/remote/remote_reply.h"
#include "viewer/remote/remote_sources.h"
#include "viewer/remote/research_points.h"
#include "viewer/speed_button.h"
#include "viewer/state/navigation.h"
#include "viewer/state/remote_source.h"
#include "viewer/window_controls.h"

namespace {

const QString kResultDownloadFailed = QStringLiteral("Problemas com a conexão - verifique!");

// A message for a failed download: `message`, then the host and why; none after "Cancelar".
void ReportFailure(const platform::DownloadResult& result, const QString& message,
                   const QString& title = {}) {
    if (result.Cancelled()) {
        return;
    }
    const QString text = message + u'\n' + platform::FailureLine(result);
    if (title.isEmpty()) {
        platform::Messages().ShowMessage(text);
    } else {
        platform::Messages().MessageBox(text, title, platform::mb::Ok);
    }
}

}  // namespace

bool SavePageSource(WebBrowser& browser, const QString& windowsPath) {
    const QUrl url = browser.CurrentUrl();
    const QString failed = QStringLiteral("Fail to save HTML source");
    if (url.isEmpty()) {
        platform::Messages().MessageBox(failed, QStringLiteral("Error"), platform::mb::Ok);
        return false;
    }
    const platform::DownloadResult result =
        platform::Download(url.toString(QUrl::FullyEncoded), windowsPath);
    if (!result.Ok()) {
        ReportFailure(result, failed, QStringLiteral("Error"));
    }
    return result.Ok();
}

TForm20::TForm20(NavigationState& navigation, RemoteSourceState& remote, mapcontrol::Map& map1,
                 PictureBox& image1, remote::RemoteSources& sources, QWidget* parent)
    : BrowserWindow(QStringLiteral("Form20"), QStringLiteral("Quintara - conexão  VARENTA"),
                    parent),
      navigation_(navigation),
      remote_(remote),
      map1_(map1),
      image1_(image1),
      sources_(sources) {
    SpeedButton1 = viewer::CaptionButton("SpeedButton1", "Plota pesquisa - Quintara", this);
    SpeedButton2 = viewer::CaptionButton("SpeedButton2", "Plota e grava arq. texto", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    buttons->addStretch(1);
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
    SaveDialog1.FileName = QStringLiteral("*.txt");
    SaveDialog1.Filter = QStringLiteral("*.txt (*.txt)");
    connect(SpeedButton1, &QAbstractButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QAbstractButton::clicked, this, [this] { SpeedButton2Click(); });
}

TForm20::~TForm20() = default;

void TForm20::OpenSearchPage(const QString& address) {
    WebBrowser1->Navigate(address);
    if (!WebBrowser1->EngineMissing()) {  // else the user was told why there is no page
        show();
    }
}

void TForm20::SpeedButton1Click() {
    PlotSearchResult(std::nullopt);
}

void TForm20::SpeedButton2Click() {
    const std::optional<QString> textFile = platform::Dialogs().SaveFileName(
        SaveDialog1.Title, SaveDialog1.Filter, SaveDialog1.FileName, QStringLiteral("txt"));
    if (!textFile) {
        return;
    }
    SaveDialog1.FileName = *textFile;
    PlotSearchResult(textFile);
}

bool TForm20::DownloadResult(const QString& fileName) {
    const QString target = platform::ProgramFile(fileName);
    const platform::DownloadResult result = platform::Download(
        remote::ResearchResultRequest(remote::MapServerHost(), fileName), target);
    if (result.Ok()) {
        return true;
    }
    // A result of the same name from an earlier search is not this search's: it must not be
    // drawn again by a later refresh either.
    platform::DeleteFileIfExists(target);
    ReportFailure(result, kResultDownloadFailed);
    return false;
}

void TForm20::PlotSearchResult(const std::optional<QString>& textFile) {
    navigation_.CurrentExtent = map1_.Extent();
    const QString page = platform::ProgramFile(kSearchPageFile);
    SavePageSource(*WebBrowser1, page);
    const QString fileName = remote::ResearchFileNameFromPage(platform::ReadTextLines(page));
    remote_.ResearchFileName = fileName;
    // The name comes from the server's page and is used as a file of the program's folder.
    if (!remote::IsBareFileName(fileName)) {
        platform::Messages().ShowMessage(
            QStringLiteral("A página da pesquisa não indica um arquivo de resultado válido: \"") +
            remote::ServerTextForMessage(fileName) + u'"');
        close();
        return;
    }
    remote_.ResearchActive = 1;

    const bool wmsPicture = remote_.ResearchPointsMode == 1;
    if (!wmsPicture) {
        // The map generator draws the points into the picture it is asked for now.
        sources_.FetchBuiltInSourcePicture();
    }
    if (wmsPicture || textFile) {
        QStringList resultLines;
        if (DownloadResult(fileName)) {
            resultLines = platform::ReadTextLines(platform::ProgramFile(fileName));
        }
        if (textFile) {
            platform::WriteTextLines(*textFile, remote::ResearchTextLines(resultLines));
        }
        if (wmsPicture && !resultLines.isEmpty()) {
            navigation_.CurrentExtent = map1_.Extent();
            remote::DrawResearchPoints(image1_.Canvas(), navigation_.CurrentExtent, resultLines);
            image1_.update();
        }
    }
    close();
    // Over a WMS picture the checked layers are shown anew, as their own button does, and the
    // points are drawn again over the new picture. Over a map group's picture the server has
    // already drawn them; showing the WMS layers there would replace that picture.
    if (wmsPicture) {
        sources_.ShowCheckedWmsLayers();
    }
}
