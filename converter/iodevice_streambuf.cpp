/*
 * Serves reads and writes straight to the QIODevice with no buffer. The one exception is a single
 * byte, which underflow reads ahead so the stream can peek at it. Each read or write loops until
 * it is done, the input ends or the device reports an error, and an error sets failed_.
 */
#include "iodevice_streambuf.h"

namespace converter {

std::streamsize IODeviceStreamBuf::xsgetn(char* s, std::streamsize n) {
    std::streamsize done = 0;
    // A byte peeked by underflow is older than anything still on the device, so it must come
    // first.
    if (hasLookahead_ && n > 0) {
        *s++ = lookahead_;
        hasLookahead_ = false;
        ++done;
    }
    while (done < n) {
        const qint64 got = device_.read(s, n - done);
        if (got < 0) {
            failed_ = true;
            break;
        }
        // Zero bytes is the end of the input, not a failure, so failed_ stays clear.
        if (got == 0) {
            break;
        }
        s += got;
        done += got;
    }
    return done;
}

// Peeks without consuming: the byte is kept in lookahead_ until uflow or xsgetn takes it. End of
// input and errors both give eof, but only an error sets failed_.
std::streambuf::int_type IODeviceStreamBuf::underflow() {
    if (!hasLookahead_) {
        const qint64 got = device_.read(&lookahead_, 1);
        if (got < 0) {
            failed_ = true;
        }
        if (got != 1) {
            return traits_type::eof();
        }
        hasLookahead_ = true;
    }
    return traits_type::to_int_type(lookahead_);
}

std::streambuf::int_type IODeviceStreamBuf::uflow() {
    const int_type c = underflow();
    // Consumes the peeked byte; at eof there was none, and clearing the flag is harmless.
    hasLookahead_ = false;
    return c;
}

std::streamsize IODeviceStreamBuf::xsputn(const char* s, std::streamsize n) {
    std::streamsize done = 0;
    while (done < n) {
        const qint64 written = device_.write(s + done, n - done);
        // A zero-byte write counts as failure; otherwise the loop could spin forever on a device
        // that accepts nothing.
        if (written <= 0) {
            failed_ = true;
            break;
        }
        done += written;
    }
    return done;
}

std::streambuf::int_type IODeviceStreamBuf::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        // overflow(eof) is a flush request. Nothing is held here, so it reports success with a
        // non-eof value.
        return traits_type::not_eof(c);
    }
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

}  // namespace converter
