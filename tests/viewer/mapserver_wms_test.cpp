// The loopback WMS that the remote-source tests talk to answers as a WMS does, to the addresses
// the viewer builds.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "platform/download.h"
#include "support/mapserver_wms.h"
#include "support/test_home.h"
#include "viewer/remote/source_requests.h"

namespace {

class MapServerWmsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skips when the WMS cannot run here; wms_ is made only once it can.
        if (!support::MapServerWms::Available())
            GTEST_SKIP() << "MapServer or the sample data is not installed";
        wms_ = std::make_unique<support::MapServerWms>();
    }

    QByteArray Fetch(const QString& url) {
        // DownloadToFile is given the path C:\reply, which the test home keeps in this file.
        const QString path = home_.DriveC() + "/reply";
        // Removed first, so a failed download cannot return the bytes of an earlier one.
        QFile::remove(path);
        EXPECT_EQ(platform::DownloadToFile(url, "C:\\reply"), 0) << url.toStdString();
        QFile file(path);
        // Empty when no file was written.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    support::TestHome home_;
    std::unique_ptr<support::MapServerWms> wms_;
};

TEST_F(MapServerWmsTest, CapabilitiesListTheSampleLayers) {
    const QByteArray caps = Fetch(wms_->WmsUrl() + "SERVICE=WMS&REQUEST=GetCapabilities&VERSION=1.1.1");
    EXPECT_TRUE(caps.contains("<Name>paises</Name>")) << caps.left(500).toStdString();
    EXPECT_TRUE(caps.contains("Cidades, capitais"));
    EXPECT_TRUE(caps.contains("<Name>daily_planet</Name>"));
}

TEST_F(MapServerWmsTest, BuiltInAddressesGetJpegPictures) {
    mapcontrol::Rectangle brazil;
    brazil.left = -48.5;
    brazil.bottom = -16.25;
    brazil.right = -39.75;
    brazil.top = 2.5;
    const QString host = wms_->BaseUrl();
    // Each address builder must produce a request that the WMS answers with a JPEG of the 614 ×
    // 529 size asked; a reply that is not a JPEG decodes to a null image, whose size fails the
    // check.
    for (const QString& url :
         {remote::GeologyRequest(host, brazil, QSize(614, 529)),
          remote::ReliefRequest(host, 90, brazil, QSize(614, 529), remote::Ampersands::Doubled),
          remote::VeskRequest(host, remote::VeskLayer(2), brazil, QSize(614, 529)),
          remote::ImageryRequest(host, 0, brazil, QSize(614, 529)),
          remote::ImageryRequest(host, 2, brazil, QSize(614, 529))}) {
        const QImage picture = QImage::fromData(Fetch(url), "JPEG");
        EXPECT_EQ(picture.size(), QSize(614, 529)) << url.toStdString();
    }
}

TEST_F(MapServerWmsTest, UnknownLayerIsAnExceptionWithStatus200) {
    // Fetch expects DownloadToFile to succeed, so the unknown layer still comes back with status
    // 200, and the error is only in the body.
    const QByteArray reply = Fetch(wms_->WmsUrl() +
                                   "SERVICE=WMS&VERSION=1.1.1&REQUEST=GetMap&LAYERS=nada"
                                   "&STYLES=&SRS=EPSG:4326&BBOX=-50,-20,-40,0&WIDTH=10&HEIGHT=10"
                                   "&FORMAT=image/jpeg");
    EXPECT_TRUE(reply.contains("ServiceException")) << reply.left(300).toStdString();
}

TEST_F(MapServerWmsTest, FeatureInfoNamesTheCountryInHtml) {
    // Pixel (100,100) of a 200 × 200 picture over longitudes -60 to -40 and latitudes -20 to 0 is
    // the point (-50,-10), which lies inside Brazil.
    const QByteArray reply = Fetch(
        wms_->WmsUrl() +
        "SERVICE=WMS&VERSION=1.1.1&REQUEST=GetFeatureInfo&LAYERS=paises&QUERY_LAYERS=paises"
        "&STYLES=&SRS=EPSG:4326&BBOX=-60,-20,-40,0&WIDTH=200&HEIGHT=200&X=100&Y=100"
        "&INFO_FORMAT=text/html");
    EXPECT_TRUE(reply.contains("Brazil")) << reply.left(500).toStdString();
}

}  // namespace
