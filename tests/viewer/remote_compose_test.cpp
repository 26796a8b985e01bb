// The composition of a remote picture with the map picture, and how a reply is read, on real
// files in a temporary program folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "remote_pictures.h"
#include "support/test_home.h"
#include "viewer/remote/compose_picture.h"
#include "viewer/remote/remote_reply.h"

namespace viewer_tests {
namespace {

using remote::ComposeInputs;
using remote::ComposeOutcome;
using remote::ComposeWorkingPictures;

// The 80 x 60 box that every run composes into. The 40 x 30 reply covers its top-left quarter, so
// pixel (10, 10) lies under the reply and pixel (70, 50) lies in the white margin.
const QSize kBox(80, 60);
// The map export is one solid colour, so each expected map pixel is this colour and each expected
// picture pixel is a single BlendedPixel of it.
const QColor kMapColour(20, 100, 200);
// Only the red channel is checked, and only to within 4, because the reply goes through lossy JPEG
// before it is composed.
const QColor kReplyColour(200, 40, 40);

// A server's exception document, as MapServer sends it with status 200.
const QByteArray kExceptionReply =
    "<?xml version='1.0' encoding=\"UTF-8\" standalone=\"no\" ?>\n"
    "<!DOCTYPE ServiceExceptionReport SYSTEM "
    "\"http://schemas.opengis.net/wms/1.1.1/exception_1_1_1.dtd\">\n"
    "<ServiceExceptionReport version=\"1.1.1\">\n"
    "<ServiceException code=\"LayerNotDefined\">\n"
    "msWMSLoadGetMapParams(): WMS server error. Invalid layer(s) given in the LAYERS parameter.\n"
    "</ServiceException>\n"
    "</ServiceExceptionReport>\n";
// The ServiceException body without its surrounding line breaks. A refusal quotes it in
// parentheses after kNotAPicture.
const QString kExceptionText =
    "msWMSLoadGetMapParams(): WMS server error. Invalid layer(s) given in the LAYERS parameter.";
const QString kNotAPicture = "a resposta não é uma figura";

// Every test writes real working files under ProgramFolderPath: the reply temp.jpg, the remote
// half temp.bmp and the map half temp1.bmp. home_ lives for the whole test, so those paths stay
// valid while the test runs.
class Compose : public ::testing::Test {
  protected:
    // The reply is written under the name ComposeWorkingPictures reads. The QFile closes when the
    // helper returns, so the bytes are on disk before the composition runs.
    void WriteReply(const QByteArray& bytes) {
        QFile file(ProgramFolderPath("temp.jpg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The map export already fills the box, so any stretching leaves it unchanged. composedRemote
    // is left unset, so the reply file is read. decodeCheck is off unless a test asks for it.
    ComposeOutcome Run(int themeCount, bool decodeCheck = false) {
        ComposeInputs inputs;
        inputs.size = kBox;
        inputs.mapExport = SolidPicture(kBox, kMapColour);
        inputs.themeCount = themeCount;
        inputs.decodeCheck = decodeCheck;
        return ComposeWorkingPictures(inputs);
    }

    support::TestHome home_;
};

// The reply covers the top-left 40 x 30 pixels; the rest of the remote half is white.
TEST_F(Compose, BlendsHalfWithThemesAndWholeWithout) {
    // themes is the theme count and factor is the BlendedPixel weight expected for the remote
    // half: 128 (half) for one or more themes, 255 (whole) for none.
    struct Case {
        int themes;
        int factor;
    } cases[] = {{1, 128}, {3, 128}, {0, 255}};
    for (const Case& c : cases) {
        // Removing temp.bmp keeps one case's remote half from becoming the next case's previous
        // picture. The zero-theme case would read that picture as its map half (see
        // WithoutThemesThePreviousRemotePictureIsTheMapHalf).
        QFile::remove(ProgramFolderPath("temp.bmp"));
        WriteReply(JpegBytes(SolidPicture({40, 30}, kReplyColour)));
        const ComposeOutcome outcome = Run(c.themes);
        ASSERT_FALSE(outcome.refused) << c.themes;
        EXPECT_TRUE(outcome.messages.isEmpty()) << c.themes;
        ASSERT_EQ(outcome.picture.size(), kBox);
        // The expected blend is built from the decoded reply pixel, not kReplyColour, because JPEG
        // shifts the colour slightly.
        const QRgb reply = Colour(outcome.remote, 10, 10);
        EXPECT_LT(std::abs(qRed(reply) - kReplyColour.red()), 4) << "the reply, decoded";
        EXPECT_EQ(Colour(outcome.picture, 10, 10), BlendedPixel(reply, kMapColour.rgb(), c.factor))
            << c.themes << " themes, under the reply";
        // The remote half is box-sized. Where the 40 x 30 reply does not reach, it is pure white,
        // which is why the margin blend uses 255, 255, 255.
        EXPECT_EQ(Colour(outcome.remote, 70, 50), qRgb(255, 255, 255)) << "white margin";
        EXPECT_EQ(Colour(outcome.picture, 70, 50),
                  BlendedPixel(qRgb(255, 255, 255), kMapColour.rgb(), c.factor))
            << c.themes << " themes, in the margin";
    }
}

// temp.bmp must match the unblended remote half and temp1.bmp the map export. outcome.remote is
// converted to Format_RGB32 so that both sides are compared in one format.
TEST_F(Compose, WorkingFilesHoldTheUnblendedHalves) {
    WriteReply(JpegBytes(SolidPicture({40, 30}, kReplyColour)));
    const ComposeOutcome outcome = Run(2);
    const QImage remoteHalf = ReadPicture("temp.bmp");
    const QImage mapHalf = ReadPicture("temp1.bmp");
    EXPECT_EQ(remoteHalf, outcome.remote.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(mapHalf, SolidPicture(kBox, kMapColour));
    EXPECT_EQ(remoteHalf.size(), kBox);
    // No temporary file is left beside them.
    EXPECT_EQ(QDir(QFileInfo(ProgramFolderPath("temp.bmp")).absolutePath())
                  .entryList(QDir::Files, QDir::Name),
              QStringList({"temp.bmp", "temp.jpg", "temp1.bmp"}));
}

// With no themes, temp1.bmp becomes a copy of whatever temp.bmp held before the run, and the
// margin blends white over that green. The second run, with one theme, rewrites temp1.bmp from the
// map export.
TEST_F(Compose, WithoutThemesThePreviousRemotePictureIsTheMapHalf) {
    const QImage previous = SolidPicture(kBox, QColor(10, 160, 10));
    ASSERT_TRUE(previous.save(ProgramFolderPath("temp.bmp"), "BMP"));
    WriteReply(JpegBytes(SolidPicture({40, 30}, kReplyColour)));
    const ComposeOutcome outcome = Run(0);
    EXPECT_EQ(ReadPicture("temp1.bmp"), previous) << "temp1.bmp holds the previous remote picture";
    EXPECT_EQ(Colour(outcome.picture, 70, 50),
              BlendedPixel(qRgb(255, 255, 255), previous.pixel(0, 0), 255));
    // With themes the previous picture plays no part.
    WriteReply(JpegBytes(SolidPicture({40, 30}, kReplyColour)));
    Run(1);
    EXPECT_EQ(ReadPicture("temp1.bmp"), SolidPicture(kBox, kMapColour));
}

// A 40 x 30 export, black in columns 0 to 19 and blue in 20 to 39. Stretched to 80 x 60, column 30
// maps back to 15 (black) and column 75 maps to 37 (blue).
TEST_F(Compose, MapExportIsStretchedToThePictureBox) {
    QImage halves(40, 30, QImage::Format_RGB32);
    halves.fill(Qt::black);
    for (int y = 0; y < 30; ++y) {
        for (int x = 20; x < 40; ++x) {
            halves.setPixel(x, y, qRgb(0, 0, 255));
        }
    }
    WriteReply(JpegBytes(SolidPicture({40, 30}, kReplyColour)));
    ComposeInputs inputs;
    inputs.size = kBox;
    inputs.mapExport = halves;
    inputs.themeCount = 1;
    const ComposeOutcome outcome = ComposeWorkingPictures(inputs);
    EXPECT_EQ(outcome.map.size(), kBox);
    EXPECT_EQ(Colour(outcome.map, 30, 50), qRgb(0, 0, 0));
    EXPECT_EQ(Colour(outcome.map, 75, 50), qRgb(0, 0, 255));
}

// A 100 x 20 picture in an 80 x 60 box: columns 80 to 99 are cut, and rows 20 to 59 stay white.
// The unreadable reply file causes no refusal because it is never read.
TEST_F(Compose, CallersOwnPictureIsDrawnUnscaledAndTheReplyFileIgnored) {
    WriteReply("not a picture");
    ComposeInputs inputs;
    inputs.size = kBox;
    inputs.mapExport = SolidPicture(kBox, kMapColour);
    inputs.themeCount = 1;
    inputs.composedRemote = SolidPicture({100, 20}, QColor(0, 0, 0));
    const ComposeOutcome outcome = ComposeWorkingPictures(inputs);
    ASSERT_FALSE(outcome.refused);
    EXPECT_EQ(Colour(outcome.remote, 79, 19), qRgb(0, 0, 0)) << "cut at the right edge";
    EXPECT_EQ(Colour(outcome.remote, 79, 20), qRgb(255, 255, 255)) << "white below";
}

// A refusal leaves the disk untouched: temp.bmp keeps the (1, 2, 3) picture saved before the run,
// and temp1.bmp is never created.
TEST_F(Compose, ExceptionDocumentIsRefusedWithItsTextAndWritesNothing) {
    const QImage previous = SolidPicture(kBox, QColor(1, 2, 3));
    ASSERT_TRUE(previous.save(ProgramFolderPath("temp.bmp"), "BMP"));
    WriteReply(kExceptionReply);
    const ComposeOutcome outcome = Run(1);
    EXPECT_TRUE(outcome.refused);
    EXPECT_EQ(outcome.messages, QStringList{kNotAPicture + " (" + kExceptionText + ")"});
    EXPECT_TRUE(outcome.picture.isNull());
    EXPECT_EQ(ReadPicture("temp.bmp"), previous);
    EXPECT_FALSE(QFile::exists(ProgramFolderPath("temp1.bmp")));
}

// A folder at temp1.bmp's path makes saving that file fail. The failure is only reported, and the
// composed picture still comes back box-sized.
TEST_F(Compose, WorkingFileThatCannotBeWrittenIsReportedAndThePictureStillShown) {
    ASSERT_TRUE(QDir().mkpath(ProgramFolderPath("temp1.bmp")));  // a folder in its place
    WriteReply(JpegBytes(SolidPicture({40, 30}, kReplyColour)));
    const ComposeOutcome outcome = Run(1);
    EXPECT_EQ(outcome.messages,
              QStringList{"Não foi possível gravar o arquivo C:\\Quintara\\temp1.bmp (o nome é de uma "
                          "pasta)"});
    EXPECT_EQ(outcome.picture.size(), kBox);
}

// Under the decode check, an empty reply is asked for again, not refused. With no reply pixels the
// remote half is all white, so pixel (10, 10) is white blended half over the map.
TEST_F(Compose, EmptyReplyUnderTheDecodeCheckAsksToTryAgainAndShowsTheMap) {
    WriteReply(QByteArray());
    const ComposeOutcome outcome = Run(1, true);
    EXPECT_FALSE(outcome.refused);
    EXPECT_EQ(outcome.messages, QStringList{"Tente novamente..."});
    EXPECT_EQ(Colour(outcome.picture, 10, 10),
              BlendedPixel(qRgb(255, 255, 255), kMapColour.rgb(), 128));
}

// Where the frame header's height and width sit (after FFC0, length and precision).
qsizetype FrameSizeOffset(const QByteArray& jpeg) {
    // The loop stops one byte short of the end so that jpeg[i + 1] stays in range. It finds only
    // the first FF C0 pair.
    for (qsizetype i = 0; i + 1 < jpeg.size(); ++i) {
        if (static_cast<uchar>(jpeg[i]) == 0xFF && static_cast<uchar>(jpeg[i + 1]) == 0xC0) {
            // Skipping the 2 marker bytes, the 2 length bytes and the 1 precision byte lands on
            // the height's high byte. Height and width then follow, two bytes each, high byte
            // first.
            return i + 5;
        }
    }
    // -1 when there is no FF C0 frame header. The test asserts a positive offset before patching.
    return -1;
}

// Under the check flag, damaged JPEGs yield no picture and no refusal; only the too-big one adds a
// message. Without the check, the same bytes are refused with "a figura recebida está danificada"
// and the decoder's error number. Exception and HTML documents are refused either way, quoting
// their text.
TEST(RemoteReply, WhatEachReplyGives) {
    const QByteArray valid = JpegBytes(SolidPicture({16, 8}, Qt::blue));
    QByteArray huge = valid;  // a header claiming 30000 x 30000 pixels
    const qsizetype at = FrameSizeOffset(huge);
    ASSERT_GT(at, 0);
    // 30000 is 0x7530, so 0x75 goes into the high bytes at at and at + 2, and 0x30 into the low
    // bytes at at + 1 and at + 3, for both height and width.
    huge[at] = huge[at + 2] = static_cast<char>(30000 >> 8);
    huge[at + 1] = huge[at + 3] = static_cast<char>(30000 & 0xFF);
    // A second FF D8 start marker placed before the rest of the valid stream, which begins after
    // its own two start bytes.
    const QByteArray secondStart = QByteArray("\xFF\xD8\xFF\xD8", 4) + valid.mid(2);
    // After the start marker comes an FF 02 marker with a 4-byte length segment, followed by the
    // valid stream from its third byte on.
    const QByteArray badMarker = QByteArray("\xFF\xD8\xFF\x02\x00\x04\x00\x00", 8) + valid.mid(2);

    struct Case {
        const char* name;
        QByteArray bytes;
        bool exists;
        bool check;
        bool picture;
        QStringList messages;
        bool refused;
        QString refusal;
    } cases[] = {
        {"missing file", {}, false, true, false, {}, false, {}},
        {"empty, no check", {}, true, false, false, {}, false, {}},
        {"empty, check", {}, true, true, false, {"Tente novamente..."}, false, {}},
        {"JPEG", valid, true, false, true, {}, false, {}},
        {"JPEG, check", valid, true, true, true, {}, false, {}},
        {"exception", kExceptionReply, true, false, false, {}, true,
         kNotAPicture + " (" + kExceptionText + ")"},
        {"exception, check", kExceptionReply, true, true, false, {}, true,
         kNotAPicture + " (" + kExceptionText + ")"},
        {"OWS exception",
         "<ows:ExceptionReport xmlns:ows=\"http://www.opengis.net/ows/1.1\"><ows:Exception>"
         "<ows:ExceptionText>Missing BBOX</ows:ExceptionText></ows:Exception>"
         "</ows:ExceptionReport>",
         true,
         false,
         false,
         {},
         true,
         kNotAPicture + " (Missing BBOX)"},
        {"HTML page",
         "<html><body>Not Found</body></html>",
         true,
         true,
         false,
         {},
         true,
         kNotAPicture + " (Not Found)"},
        {"second start, check", secondStart, true, true, false, {}, false, {}},
        {"second start", secondStart, true, false, false, {}, true,
         "a figura recebida está danificada (JPEG error #60)"},
        {"bad marker, check", badMarker, true, true, false, {}, false, {}},
        {"bad marker", badMarker, true, false, false, {}, true,
         "a figura recebida está danificada (JPEG error #67)"},
        {"too big, check", huge, true, true, false, {"Error loading JPEG file"}, false, {}},
        {"too big", huge, true, false, false, {}, true,
         "a figura recebida está danificada (JPEG error #40)"},
    };
    for (const Case& c : cases) {
        // exists false covers a reply file that was never written. In that case nothing is
        // reported, even under the check.
        const remote::RemoteReply reply = remote::ReadRemoteReply(c.bytes, c.exists, c.check);
        EXPECT_EQ(!reply.picture.isNull(), c.picture) << c.name;
        EXPECT_EQ(reply.messages, c.messages) << c.name;
        EXPECT_EQ(reply.refused, c.refused) << c.name;
        EXPECT_EQ(reply.refusal, c.refusal) << c.name;
    }
}

}  // namespace
}  // namespace viewer_tests
