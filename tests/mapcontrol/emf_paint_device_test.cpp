// The metafile paint device: what QPainter draws arrives as EMF records that libUEMF reads back.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "mapcontrol/emf_paint_device.h"
#include "support/emf_records.h"

namespace {

TEST(EmfPaintDevice, PolygonsLinesPicturesAndTextBecomeRecords) {
    mapcontrol::EmfPaintDevice device(QSize(200, 100));
    {
        // The painter lives in its own block, so it is destroyed and painting ends before Finish
        // is called.
        QPainter painter(&device);
        painter.setBrush(QColor(0, 128, 0));
        painter.setPen(QPen(Qt::black, 2));
        painter.translate(10, 10);
        // The translation moves the triangle to 10,10..50,40, which the bounds check below
        // expects.
        painter.drawPolygon(QPolygonF({{0, 0}, {40, 0}, {40, 30}}));  // moved by the transform
        painter.resetTransform();
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(QPolygonF({{0, 90}, {190, 90}}));
        QImage picture(8, 4, QImage::Format_ARGB32);
        picture.fill(QColor(200, 0, 0, 128));
        // One picture drawn once; the records must then hold exactly one bitmap.
        painter.drawImage(QRect(100, 10, 40, 20), picture);
        painter.setPen(QColor(0, 0, 255));
        painter.drawText(QPointF(20, 70), "Quintara");
    }
    ASSERT_TRUE(device.Finish());
    const support::EmfRecords emf = support::ReadEmfBytes(device.Bytes().toByteArray());
    ASSERT_TRUE(emf.valid);
    EXPECT_EQ(emf.bounds, QRect(0, 0, 200, 100));
    ASSERT_FALSE(emf.polygons.empty());
    EXPECT_EQ(emf.polygons.front().brush, QColor(0, 128, 0));
    EXPECT_EQ(emf.polygons.front().bounds, QRect(QPoint(10, 10), QPoint(50, 40)));
    EXPECT_EQ(emf.bitmaps, 1);
    // The text arrives as its glyphs' outlines, filled with the pen's colour.
    bool text = false;
    for (const support::EmfPolygon& p : emf.polygons) {
        // Any polygon filled with the pen's blue below y = 50 counts as the text, whose baseline
        // is at y 70.
        text = text || (p.brush == QColor(0, 0, 255) && p.bounds.top() > 50);
    }
    EXPECT_TRUE(text);
}

TEST(EmfPaintDevice, FarVerticesStayOnTheirSide) {
    mapcontrol::EmfPaintDevice device(QSize(100, 100));
    {
        QPainter painter(&device);
        painter.setBrush(Qt::red);
        // Vertices at 1e13 lie far beyond 32-bit integer coordinates.
        painter.drawPolygon(QPolygonF({{10, 10}, {1e13, 10}, {1e13, 1e13}, {10, 1e13}}));
    }
    ASSERT_TRUE(device.Finish());
    const support::EmfRecords emf = support::ReadEmfBytes(device.Bytes().toByteArray());
    ASSERT_TRUE(emf.valid);
    ASSERT_EQ(emf.polygons.size(), 1u);
    EXPECT_EQ(emf.polygons.front().bounds.topLeft(), QPoint(10, 10));
    // The near corner must stay at 10,10, and the far edge must stay far to the right rather than
    // wrap around.
    EXPECT_GT(emf.polygons.front().bounds.right(), 1000000);
}

// The metafile exists only once it is whole: its header then counts every byte and record.
TEST(EmfPaintDevice, BytesOnlyOnceFinished) {
    mapcontrol::EmfPaintDevice device(QSize(10, 10));
    {
        QPainter painter(&device);
        painter.fillRect(QRect(0, 0, 5, 5), Qt::blue);
        // Ending the painting is not enough: until Finish there are no bytes at all.
        painter.end();
        EXPECT_TRUE(device.Bytes().isEmpty());
    }
    ASSERT_TRUE(device.Finish());
    EXPECT_TRUE(support::ReadEmfBytes(device.Bytes().toByteArray()).valid);
}

}  // namespace
