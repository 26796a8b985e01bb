#include "support/map_generator_standin.h"

#include <QBuffer>
#include <QPainter>

namespace support {

QByteArray FixtureJpeg(QSize size, QColor colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    {
        // The painter has its own block so that it finishes with the picture before the picture is
        // encoded.
        QPainter painter(&picture);
        painter.setPen(QPen(Qt::black, 3));
        // With a 3-pixel pen, pulling the rectangle in by one pixel on the top and left and two on
        // the bottom and right keeps the whole frame inside the picture.
        painter.drawRect(picture.rect().adjusted(1, 1, -2, -2));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 95);
    return bytes;
}

QByteArray MapGeneratorMapList() {
    return "Mapa X *BRG1*,3; BR_GEO ,-2.5,-48.5,-10.25,-40.75 \r\n"
           "Outro mapa *OUT2*,6;BR_OUT,-5,-45,-15,-35\r\n";
}

void AddMapGeneratorFixtures(StandInServer& server) {
    const QString prefix = QStringLiteral("/cgi-bin/servkvd1.exe/");
    // acao2 and acao1 get the same 700 by 560 map picture; the legend is a narrower 180 by 260
    // picture in its own colour.
    server.SetReply(prefix + "acao2", FixtureJpeg({700, 560}, kMapGeneratorMapColour),
                    "image/jpeg");
    server.SetReply(prefix + "acao1", FixtureJpeg({700, 560}, kMapGeneratorMapColour),
                    "image/jpeg");
    server.SetReply(prefix + "acao4", FixtureJpeg({180, 260}, kMapGeneratorLegendColour),
                    "image/jpeg");
    server.SetReply(prefix + "acao3",
                    "<html><body><h3>Unidade</h3><p>Granito Serra Azul</p></body></html>",
                    "text/html");
    server.SetReply(prefix + "acao5", MapGeneratorMapList());
    server.SetReply(prefix + "acao6", "Geologia,http://127.0.0.1/wms?\r\n");
    server.SetReply(prefix + "acao7",
                    "id,lat,lon,nome\r\n1,-8.05,-34.9,Olinda\r\n2,-9.5,-44.0,Ponto\r\n");
}

}  // namespace support
