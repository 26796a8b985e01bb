/*
 * Tests platform::DecodeJpeg, DecodeJpegFile and JpegPixelSize on pictures that libjpeg encodes in
 * memory, some of them cut, damaged or given a false header. A good picture must decode to the
 * header's size with the expected colors on each half. A bad one must give a number, the message
 * "JPEG error #n" and a null image, and must never crash. The last tests use the 157-byte picture
 * from StandInServer that decodes to 8208 x 4096, and the progress window's Cancelar.
 */
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include <jpeglib.h>

#include "platform/jpeg.h"
#include "support/progress_window.h"
#include "support/qt_printers.h"
#include "support/standin_server.h"
#include "support/test_home.h"

namespace {

using platform::DecodeJpeg;

enum class Kind { Rgb, Gray, Progressive, AdobeCmyk };

// A libjpeg compressor writing into memory; the compressor and its buffer go with it.
class MemoryJpeg {
  public:
    // The error manager is set before jpeg_create_compress. jpeg_mem_dest fills buffer_ and size_
    // by allocating with malloc, so the destructor frees the buffer after destroying the
    // compressor.
    MemoryJpeg() {
        cinfo.err = jpeg_std_error(&errors_);
        jpeg_create_compress(&cinfo);
        jpeg_mem_dest(&cinfo, &buffer_, &size_);
    }
    ~MemoryJpeg() {
        jpeg_destroy_compress(&cinfo);
        free(buffer_);
    }
    MemoryJpeg(const MemoryJpeg&) = delete;
    MemoryJpeg& operator=(const MemoryJpeg&) = delete;

    // Writes `row` on every line of the started picture and returns the file's bytes.
    QByteArray Finish(std::vector<unsigned char>& row) {
        while (cinfo.next_scanline < cinfo.image_height) {
            JSAMPROW pointer = row.data();
            jpeg_write_scanlines(&cinfo, &pointer, 1);
        }
        jpeg_finish_compress(&cinfo);
        return QByteArray(reinterpret_cast<const char*>(buffer_), static_cast<qsizetype>(size_));
    }

    // Public so that callers can set the picture's fields before starting compression.
    jpeg_compress_struct cinfo{};

  private:
    jpeg_error_mgr errors_{};
    unsigned char* buffer_ = nullptr;
    unsigned long size_ = 0;
};

// A small picture written by libjpeg itself: left half red, right half blue (gray: dark, light).
QByteArray EncodeJpeg(int width, int height, Kind kind) {
    MemoryJpeg jpeg;
    jpeg_compress_struct& cinfo = jpeg.cinfo;
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = kind == Kind::Gray ? 1 : (kind == Kind::AdobeCmyk ? 4 : 3);
    // The color space is set before jpeg_set_defaults because the defaults depend on it.
    cinfo.in_color_space =
        kind == Kind::Gray ? JCS_GRAYSCALE : (kind == Kind::AdobeCmyk ? JCS_CMYK : JCS_RGB);
    jpeg_set_defaults(&cinfo);
    // Quality 95 keeps the decoded colors within Near's tolerance.
    jpeg_set_quality(&cinfo, 95, TRUE);
    if (kind == Kind::Progressive) {
        jpeg_simple_progression(&cinfo);
    }
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(width * cinfo.input_components));
    for (int x = 0; x < width; ++x) {
        // For a width of 64, columns 0 to 31 take the left color.
        const bool left = x < width / 2;
        unsigned char* p = row.data() + x * cinfo.input_components;
        switch (kind) {
            case Kind::Gray:
                p[0] = left ? 40 : 220;
                break;
            case Kind::AdobeCmyk:  // inks stored inverted, as Adobe programs write them
                // Inverted, 255 means no ink. The left half has no cyan and full magenta and
                // yellow, which gives red. The right half has full cyan and magenta and no yellow,
                // which gives blue. Black (p[3] = 255) is left out on both halves.
                p[0] = left ? 255 : 0;
                p[1] = left ? 0 : 0;
                p[2] = left ? 0 : 255;
                p[3] = 255;
                break;
            default:
                p[0] = left ? 255 : 0;
                p[1] = 0;
                p[2] = left ? 0 : 255;
                break;
        }
    }
    return jpeg.Finish(row);
}

bool Near(QRgb actual, QColor expected) {
    // Each channel must be within 11 of the expected value, and alpha is not compared.
    return std::abs(qRed(actual) - expected.red()) < 12 &&
           std::abs(qGreen(actual) - expected.green()) < 12 &&
           std::abs(qBlue(actual) - expected.blue()) < 12;
}

// Where the frame header's height and width sit (after FFC0/FFC2, length and precision).
qsizetype FrameSizeOffset(const QByteArray& jpeg) {
    for (qsizetype i = 0; i + 1 < jpeg.size(); ++i) {
        const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            // The 5 skips 0xFF, the marker byte, the two length bytes and the precision byte.
            // Height then follows in two big-endian bytes, and width in the next two. -1 means no
            // frame header was found.
            return i + 5;
        }
    }
    return -1;
}

TEST(Jpeg, ValidPicturesDecode) {
    struct Case {
        const char* name;
        Kind kind;
        QColor left, right;
    } cases[] = {
        {"baseline RGB", Kind::Rgb, Qt::red, Qt::blue},
        {"progressive", Kind::Progressive, Qt::red, Qt::blue},
        {"grayscale", Kind::Gray, QColor(40, 40, 40), QColor(220, 220, 220)},
        {"Adobe CMYK", Kind::AdobeCmyk, Qt::red, Qt::blue},
    };
    for (const Case& c : cases) {
        // Pixels at x = 4 and x = 60 lie well inside each half, away from the blur at the
        // boundary.
        const platform::JpegResult result = DecodeJpeg(EncodeJpeg(64, 32, c.kind));
        ASSERT_TRUE(result.Ok()) << c.name << ": " << result.message.toStdString();
        EXPECT_EQ(result.error, 0) << c.name;
        EXPECT_EQ(result.image.size(), QSize(64, 32)) << c.name;
        EXPECT_TRUE(Near(result.image.pixel(4, 16), c.left))
            << c.name << std::hex << " " << result.image.pixel(4, 16);
        EXPECT_TRUE(Near(result.image.pixel(60, 16), c.right))
            << c.name << std::hex << " " << result.image.pixel(60, 16);
        // The decoded picture must be fully opaque.
        EXPECT_EQ(qAlpha(result.image.pixel(60, 16)), 255) << c.name;
    }
}

TEST(Jpeg, ErrorsCarryTheSystemsNumbers) {
    const QByteArray valid = EncodeJpeg(16, 16, Kind::Rgb);
    struct Case {
        const char* name;
        QByteArray data;
        int error;
    } cases[] = {
        {"empty file", QByteArray(), 52},
        {"XML error page",
         "<?xml version=\"1.0\"?><ServiceExceptionReport><ServiceException>LayerNotDefined"
         "</ServiceException></ServiceExceptionReport>",
         52},
        {"HTML page", "<html><body>Not Found</body></html>", 52},
        {"second start-of-image", QByteArray("\xFF\xD8\xFF\xD8", 4) + valid.mid(2), 60},
        {"unsupported marker", QByteArray("\xFF\xD8\xFF\x02\x00\x04\x00\x00", 8) + valid.mid(2),
         67},
        {"image too big", QByteArray(), 40},
    };
    // A header claiming 30000 x 30000 pixels, with the data of a 16 x 16 picture.
    QByteArray huge = valid;
    const qsizetype at = FrameSizeOffset(huge);
    ASSERT_GT(at, 0);
    // 30000 is 0x7530: 0x75 goes into the first byte and 0x30 into the second, for both height
    // (at, at + 1) and width (at + 2, at + 3).
    huge[at] = huge[at + 2] = static_cast<char>(30000 >> 8);
    huge[at + 1] = huge[at + 3] = static_cast<char>(30000 & 0xFF);
    cases[5].data = huge;

    for (const auto& c : cases) {
        const platform::JpegResult result = DecodeJpeg(c.data);
        EXPECT_EQ(result.error, c.error) << c.name;
        EXPECT_EQ(result.message, QStringLiteral("JPEG error #%1").arg(c.error)) << c.name;
        EXPECT_TRUE(result.image.isNull()) << c.name;
        EXPECT_FALSE(result.Ok()) << c.name;
    }
}

// Every cut of a picture either fails with a number or gives a picture of the header's size.
TEST(Jpeg, TruncatedFilesNeverCrash) {
    for (Kind kind : {Kind::Rgb, Kind::Progressive}) {
        const QByteArray valid = EncodeJpeg(48, 40, kind);
        // Every length from 0 up to one byte short of the whole file is tried.
        for (qsizetype cut = 0; cut < valid.size(); ++cut) {
            const platform::JpegResult result = DecodeJpeg(valid.left(cut));
            // A decode that succeeds on a cut file must still give the header's size.
            if (result.error == 0) {
                EXPECT_EQ(result.image.size(), QSize(48, 40)) << cut;
            } else {
                EXPECT_TRUE(result.image.isNull()) << cut;
                EXPECT_TRUE(result.message.startsWith("JPEG error #")) << cut;
            }
        }
    }
}

TEST(Jpeg, DamagedBytesNeverCrash) {
    // A fixed seed gives the same damaged bytes on every run.
    std::mt19937 random(20261214);
    for (Kind kind : {Kind::Rgb, Kind::Progressive, Kind::Gray}) {
        const QByteArray valid = EncodeJpeg(40, 24, kind);
        for (int round = 0; round < 400; ++round) {
            QByteArray damaged = valid;
            // From one to eight random bytes are overwritten in each round.
            const int flips = 1 + static_cast<int>(random() % 8);
            for (int i = 0; i < flips; ++i) {
                damaged[static_cast<qsizetype>(random() % damaged.size())] =
                    static_cast<char>(random() & 0xFF);
            }
            const platform::JpegResult result = DecodeJpeg(damaged);
            if (result.error == 0) {
                // Whatever the header says, within the decoder's limit.
                EXPECT_LE(static_cast<quint64>(result.image.width()) * result.image.height(),
                          64ull * 1024 * 1024);
            }
        }
    }
}

// A progressive file whose every coefficient of every component is sent bit by bit: over two
// thousand scans, where real files have about ten.
QByteArray EncodeWithThousandsOfScans() {
    MemoryJpeg jpeg;
    jpeg_compress_struct& cinfo = jpeg.cinfo;
    cinfo.image_width = 16;
    cinfo.image_height = 16;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    std::vector<jpeg_scan_info> scans;
    // Coefficients are sent starting at bit 10 and refined down to bit 0.
    constexpr int kBits = 10;
    const auto add = [&](int component, int ss, int se, int ah, int al) {
        jpeg_scan_info scan{};
        // component < 0 means one scan holding all three components, used for the DC scans. AC
        // scans in a progressive file hold a single component.
        scan.comps_in_scan = component < 0 ? 3 : 1;
        for (int c = 0; c < scan.comps_in_scan; ++c) {
            scan.component_index[c] = component < 0 ? c : component;
        }
        scan.Ss = ss;
        scan.Se = se;
        scan.Ah = ah;
        scan.Al = al;
        scans.push_back(scan);
    };
    // 1 DC first scan plus 10 refinements, then 11 scans for each of 63 coefficients in 3
    // components: 11 + 2079 = 2090 scans.
    add(-1, 0, 0, 0, kBits);
    for (int bit = kBits; bit > 0; --bit) {
        add(-1, 0, 0, bit, bit - 1);
    }
    for (int component = 0; component < 3; ++component) {
        for (int k = 1; k < 64; ++k) {
            add(component, k, k, 0, kBits);
            for (int bit = kBits; bit > 0; --bit) {
                add(component, k, k, bit, bit - 1);
            }
        }
    }
    // scans must outlive compression. It does, since Finish runs in this same scope.
    cinfo.scan_info = scans.data();
    cinfo.num_scans = static_cast<int>(scans.size());
    jpeg_start_compress(&cinfo, TRUE);
    // Every pixel is mid-gray (128 in each channel). Only the scan count matters here.
    std::vector<unsigned char> row(16 * 3, 128);
    return jpeg.Finish(row);
}

TEST(Jpeg, FileOfThousandsOfScansIsRefused) {
    const platform::JpegResult result = DecodeJpeg(EncodeWithThousandsOfScans());
    EXPECT_EQ(result.error, 15);  // "invalid progressive parameters"
    EXPECT_TRUE(result.image.isNull());
}

TEST(Jpeg, FilesAreFoundByWindowsPath) {
    support::TestHome home;
    home.CreateFile("Quintara/temp.jpg", EncodeJpeg(8, 8, Kind::Rgb));
    // The path in capitals finds the file stored in lower case.
    EXPECT_TRUE(platform::DecodeJpegFile("C:\\QUINTARA\\TEMP.JPG").Ok());
    const platform::JpegResult missing = platform::DecodeJpegFile("C:\\Quintara\\nada.jpg");
    EXPECT_NE(missing.error, 0);
    // The message for a missing file names the path exactly as given.
    EXPECT_TRUE(missing.message.contains("C:\\Quintara\\nada.jpg"));
}

}  // namespace

namespace {

TEST(Jpeg, TheHeaderGivesThePixelSizeWithoutDecoding) {
    const QByteArray giant = support::StandInServer::GiantJpegBytes();
    EXPECT_EQ(giant.size(), 157);
    // The size comes from the header alone, without decoding. Non-JPEG bytes and an empty array
    // both give nullopt.
    EXPECT_EQ(platform::JpegPixelSize(giant), QSize(8208, 4096));
    EXPECT_EQ(platform::JpegPixelSize(QByteArray("<html>not a picture</html>")), std::nullopt);
    EXPECT_EQ(platform::JpegPixelSize(QByteArray()), std::nullopt);
}

// The 157-byte picture decodes to 8208 x 4096 pixels: long work, which "Cancelar" stops.
TEST(Jpeg, DecodingOnTheWindowThreadRunsAsLongWorkThatCancelarStops) {
    int ticks = 0;
    QTimer ticker;
    // ticker counts timer events while DecodeJpeg runs, which shows the window thread's events are
    // still handled.
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(20);
    QTimer press;
    // Every 20 ms, press tries Cancelar and stops itself once a press succeeds. An inactive timer
    // therefore means the decode was cancelled.
    QObject::connect(&press, &QTimer::timeout, [&] {
        if (support::PressCancelar()) {
            press.stop();
        }
    });
    press.start(20);
    const platform::JpegResult result = DecodeJpeg(support::StandInServer::GiantJpegBytes());
    // On a fast machine the decoding may end before the window shows: then it simply succeeded.
    if (!press.isActive()) {
        // A cancelled decode reports cancelled with a null image and no message.
        EXPECT_TRUE(result.cancelled);
        EXPECT_TRUE(result.image.isNull());
        EXPECT_TRUE(result.message.isEmpty()) << "a cancelled decoding says nothing";
        EXPECT_GT(ticks, 0) << "the window thread kept handling its timers";
    } else {
        EXPECT_TRUE(result.Ok());
    }
}

}  // namespace
