#pragma once

#include <QIODevice>
#include <streambuf>

namespace converter {

// Lets the stream-based conversion read from and write to Qt files (QFile, QSaveFile). It keeps
// no buffer of its own: the conversion already moves large blocks, which go straight to the
// device. A failed device read or write is remembered so the caller can tell it from the end of
// the input.
class IODeviceStreamBuf final : public std::streambuf {
  public:
    explicit IODeviceStreamBuf(QIODevice& device) : device_(device) {}
    IODeviceStreamBuf(const IODeviceStreamBuf&) = delete;
    IODeviceStreamBuf& operator=(const IODeviceStreamBuf&) = delete;

    bool Failed() const { return failed_; }

  protected:
    std::streamsize xsgetn(char* s, std::streamsize n) override;
    int_type underflow() override;
    int_type uflow() override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int_type overflow(int_type c) override;

  private:
    QIODevice& device_;
    char lookahead_ = 0;
    bool hasLookahead_ = false;
    bool failed_ = false;
};

}  // namespace converter
