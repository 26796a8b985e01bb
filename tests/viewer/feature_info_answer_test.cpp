// What a WMS service's feature-information answer holds: features, nothing, or a refusal. The
// answers of the table are MapServer's own (fixtures/feature_info, from the test support's map
// file: the countries layer with its HTML templates, asked over Brazil and over the ocean); the
// judgement reads each in one pass, and gives the verdicts the earlier regular expressions gave,
// which stay here as the reference.

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <iostream>

#include "platform/download.h"
#include "support/mapserver_wms.h"
#include "support/test_data.h"
#include "viewer/remote/feature_info_answer.h"

namespace {

using Kind = remote::FeatureInfoAnswer::Kind;

// The judgement as the regular expressions made it, whose time grows with the square of the
// answer: the reference for small answers only.
bool ReferenceHoldsNothing(const QByteArray& answer) {
    static const QRegularExpression comments(QStringLiteral("<!--.*?-->"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression heads(
        QStringLiteral("<(head|style|script)\\b.*?</\\1>"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    static const QRegularExpression spaces(QStringLiteral("(&nbsp;|\\s)+"));
    QString text = QString::fromUtf8(answer);
    text.remove(comments).remove(heads).remove(tags).remove(spaces);
    return text.isEmpty();
}

QByteArray Fixture(const char* name) {
    QFile file(support::FixturesFolder() + "/feature_info/" + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

struct RealAnswer {
    const char* file;
    const char* infoFormat;
    int x;  // the press in a picture of 500 x 700 pixels of -80,-60,-30,10
    int y;
    Kind kind;
};

const RealAnswer kRealAnswers[] = {
    {"html_brazil.html", "text/html", 300, 200, Kind::Features},
    {"html_ocean.html", "text/html", 450, 600, Kind::Nothing},
    {"plain_brazil.txt", "text/plain", 300, 200, Kind::Features},
    // MapServer's words for an empty result are text: shown as they are.
    {"plain_ocean.txt", "text/plain", 450, 600, Kind::Features},
    {"gml_brazil.xml", "application/vnd.ogc.gml", 300, 200, Kind::Features},
    {"gml_ocean.xml", "application/vnd.ogc.gml", 450, 600, Kind::Nothing},
};

TEST(FeatureInfoAnswer, MapServersAnswersKeepTheirVerdicts) {
    for (const RealAnswer& a : kRealAnswers) {
        SCOPED_TRACE(a.file);
        const QByteArray answer = Fixture(a.file);
        EXPECT_EQ(remote::JudgeFeatureInfoAnswer(answer).kind, a.kind);
        EXPECT_EQ(remote::FeatureInfoHoldsNothing(answer), ReferenceHoldsNothing(answer));
    }
    const remote::FeatureInfoAnswer refused =
        remote::JudgeFeatureInfoAnswer(Fixture("exception_layer.xml"));
    EXPECT_EQ(refused.kind, Kind::Refused);
    EXPECT_EQ(refused.refusal,
              "msWMSFeatureInfo(): WMS server error. Layer(s) specified in QUERY_LAYERS "
              "parameter is not offered by the service instance.");
}

// The same requests to MapServer now: its answers are still judged as the table says.
TEST(FeatureInfoAnswer, MapServerAnswersTodayAsInTheTable) {
    if (!support::MapServerWms::Available()) {
        GTEST_SKIP() << "MapServer or sample data missing";
    }
    support::MapServerWms wms;
    QStringList requests;
    for (const RealAnswer& a : kRealAnswers) {
        requests << wms.WmsUrl() + QStringLiteral(
                                       "REQUEST=GetFeatureInfo&LAYERS=paises&QUERY_LAYERS=paises&"
                                       "SRS=EPSG:4326&BBOX=-80,-60,-30,10&WIDTH=500&HEIGHT=700&"
                                       "X=%1&Y=%2&INFO_FORMAT=%3&FEATURE_COUNT=100&"
                                       "FORMAT=image/png&STYLES=")
                                       .arg(a.x)
                                       .arg(a.y)
                                       .arg(QString::fromLatin1(a.infoFormat));
    }
    const std::vector<platform::DownloadReply> replies =
        platform::DownloadAll(requests, platform::ReplyKind::Text);
    ASSERT_EQ(replies.size(), std::size(kRealAnswers));
    for (size_t i = 0; i < replies.size(); ++i) {
        SCOPED_TRACE(kRealAnswers[i].file);
        ASSERT_TRUE(replies[i].Ok()) << replies[i].reason.toStdString();
        EXPECT_EQ(remote::JudgeFeatureInfoAnswer(replies[i].body).kind, kRealAnswers[i].kind)
            << replies[i].body.toStdString();
    }
}

// Markup that other servers send, and markup that is never closed: the same verdicts as the
// regular expressions gave.
TEST(FeatureInfoAnswer, UnusualMarkupGetsTheVerdictsOfTheRegularExpressions) {
    const char* answers[] = {
        "",
        "   \r\n\t ",
        "&nbsp;&nbsp;\n",
        "&NBSP;",
        "&nb<b>sp;",
        "<html><head><title>GetFeatureInfo output</title></head><style type=\"text/css\">"
        "table.featureInfo { border: 1px }</style><body>\n</body></html>",
        "<html><head><title>GetFeatureInfo output</title></head><body><table class=\"featureInfo\">"
        "<tr><th>nome</th></tr><tr><td>Serra Azul</td></tr></table></body></html>",
        "<HEAD>x</head>",
        "<head>x</HEAD>y",
        "<header>texto</header>",
        "<head",
        "<head <head <head ",
        "<head>sem fim",
        "<script>alert(1)</script>",
        "<scripts>a</scripts>",
        "<script>x</style>",
        "<style>a</style><style>b",
        "<!-- comentário -->",
        "<!-- sem fim",
        "<!-->texto-->",
        "<!-- <head> -->texto</head>",
        "<head><!-- </head> -->x</head>",
        "a<b",
        "<<>>",
        "<b>>",
        "texto",
        "<p>\xc2\xa0</p>",
        "<head_x>y</head_x>",
        "<head1>y</head1>",
        "<head-x>y</head>",
        "\xEF\xBB\xBF<html><body></body></html>",
        "<p>\xff\xfe</p>",
        "<HeAd>x</hEaD>",
    };
    for (const char* answer : answers) {
        EXPECT_EQ(remote::FeatureInfoHoldsNothing(answer), ReferenceHoldsNothing(answer)) << answer;
    }
}

// 16 MiB, the most a text download holds, of an element that is never closed: the case the
// regular expressions took hours on.
TEST(FeatureInfoAnswer, SixteenMebibytesOfUnclosedHeadsAreDecidedWithinASecond) {
    const qsizetype size = 16 * 1024 * 1024;
    QByteArray answer;
    answer.reserve(size);
    while (answer.size() < size) {
        answer += "<head ";
    }
    answer.truncate(size);
    QElapsedTimer clock;
    clock.start();
    const remote::FeatureInfoAnswer judged = remote::JudgeFeatureInfoAnswer(answer);
    const qint64 elapsed = clock.elapsed();
    std::cout << "[ measure  ] 16 MiB of \"<head \" judged in " << elapsed << " ms\n";
    EXPECT_EQ(judged.kind, Kind::Features);
    EXPECT_LT(elapsed, 1000);
}

}  // namespace
