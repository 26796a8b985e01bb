/*
 * Implements the read-only file behind one buffer. The constructor keeps only regular files and
 * reads their size once. Next and Read serve bytes from the buffer, and whenever the bytes wanted
 * are not all in it they call Fill, which reloads the buffer from the current position with pread.
 * Seek only moves the position, so seeking inside the buffered range costs no system call.
 */
#include "mapcontrol/buffered_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace mapcontrol {

BufferedFile::BufferedFile(const char* path) : fd_(::open(path, O_RDONLY | O_CLOEXEC)) {
    struct stat info {};
    // A failed fstat or a file that is not regular is closed, leaving IsOpen false and the size
    // zero.
    if (fd_ >= 0 && (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd_);
        fd_ = -1;
    }
    if (fd_ < 0)
        return;
    size_ = static_cast<std::uint64_t>(info.st_size);
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

BufferedFile::~BufferedFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool BufferedFile::Fill() {
    // The buffer always restarts at the current position, so whatever it held before is dropped
    // even when part of it was still ahead.
    bufferStart_ = position_;
    bufferBytes_ = 0;
    if (fd_ < 0 || position_ >= size_)
        return false;
    if (buffer_.empty())
        buffer_.resize(kBufferBytes);
    // Never past the end of the file: with 300 KiB in the file and the position at 200 KiB, 100
    // KiB is wanted.
    const auto wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(kBufferBytes, size_ - position_));
    while (bufferBytes_ < wanted) {
        const ssize_t got = ::pread(fd_, buffer_.data() + bufferBytes_, wanted - bufferBytes_,
                                    static_cast<off_t>(bufferStart_ + bufferBytes_));
        // An interrupted call is retried; end of file or an error keeps whatever was read so far.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        bufferBytes_ += static_cast<std::size_t>(got);
    }
    return bufferBytes_ > 0;
}

const char* BufferedFile::Next(std::size_t bytes) {
    if (bytes > kBufferBytes)
        return nullptr;
    // A request that runs past the buffer's end refills from the position, so the bytes come back
    // contiguous. The second check fails when the file ends first, and then the position does not
    // move.
    if (!Buffered(bytes) && (!Fill() || !Buffered(bytes)))
        return nullptr;
    const char* at = buffer_.data() + (position_ - bufferStart_);
    position_ += bytes;
    return at;
}

std::size_t BufferedFile::Read(void* to, std::size_t bytes) {
    auto* out = static_cast<char*>(to);
    std::size_t done = 0;
    while (done < bytes) {
        if (!Buffered(1) && !Fill())
            break;
        const auto at = static_cast<std::size_t>(position_ - bufferStart_);
        // Copies up to the end of the buffered bytes, and the loop refills for the rest.
        const std::size_t n = std::min(bytes - done, bufferBytes_ - at);
        std::memcpy(out + done, buffer_.data() + at, n);
        done += n;
        position_ += n;
    }
    return done;
}

}  // namespace mapcontrol
