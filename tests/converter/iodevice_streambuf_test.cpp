/*
 * IODeviceStreamBuf lets std::istream and std::ostream read and write a QIODevice. Here it is
 * tested over a QBuffer wrapping a QByteArray. The tests check that character reads and block
 * reads share one position, that formatted and raw writes land in the byte array, and that a
 * device refusing writes fails the stream and sets Failed().
 */
#include "iodevice_streambuf.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <istream>
#include <ostream>
#include <string>

namespace {

using converter::IODeviceStreamBuf;

// getline and peek go through the buffer a character at a time. The block read that follows must
// continue at 'c', with no byte lost or repeated between the two kinds of read.
TEST(IODeviceStreamBuf, CharacterAndBlockReadsSeeTheSameBytes) {
    QByteArray bytes("ab\ncd\nrest of the device");
    QBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    IODeviceStreamBuf buffer(device);
    std::istream in(&buffer);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "ab");
    EXPECT_EQ(in.peek(), 'c');
    char block[64] = {};
    in.read(block, sizeof block);
    EXPECT_EQ(std::string(block, static_cast<std::size_t>(in.gcount())), "cd\nrest of the device");
    EXPECT_FALSE(buffer.Failed());
}

// The bytes are checked right after the writes, with no explicit flush. So by then every write,
// including the formatted 42, has reached the device.
TEST(IODeviceStreamBuf, WritesReachTheDevice) {
    QByteArray bytes;
    QBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    IODeviceStreamBuf buffer(device);
    std::ostream out(&buffer);
    out << 'x' << "yz" << 42;
    out.write("\r\n", 2);
    EXPECT_TRUE(out.good());
    EXPECT_EQ(bytes, QByteArray("xyz42\r\n"));
}

// The device is open only for reading. The write must set the stream's error state, and Failed()
// must report it too.
TEST(IODeviceStreamBuf, WritingToADeviceThatRefusesFailsTheStream) {
    QByteArray bytes;
    QBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));  // not open for writing
    IODeviceStreamBuf buffer(device);
    std::ostream out(&buffer);
    out.write("abc", 3);
    EXPECT_FALSE(out.good());
    EXPECT_TRUE(buffer.Failed());
}

}  // namespace
