#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mapcontrol {

// A file opened for reading through a buffer of its own, filled by large positioned reads: a
// reader that seeks to every record and reads a few hundred bytes (shapelib does, once per shape)
// costs one system call per quarter megabyte instead of two per record. Not shared between threads.
class BufferedFile final {
  public:
    explicit BufferedFile(const char* path);
    ~BufferedFile();
    BufferedFile(const BufferedFile&) = delete;
    BufferedFile& operator=(const BufferedFile&) = delete;

    // False when the file could not be opened (or is no regular file).
    bool IsOpen() const { return fd_ >= 0; }
    std::uint64_t Size() const { return size_; }
    std::uint64_t Tell() const { return position_; }
    // Any position, as fseek allows; reading past the end then yields nothing.
    void Seek(std::uint64_t position) { position_ = position; }
    // Copies up to `bytes` from the position on and moves past them; fewer at the end of the file
    // or on a read error.
    std::size_t Read(void* to, std::size_t bytes);
    // The next `bytes` in the buffer (without copying) and moves past them; null when fewer are
    // left in the file or `bytes` exceeds the buffer.
    const char* Next(std::size_t bytes);

    // Large enough that the calls cost nothing next to the copying, and the longest .dbf record
    // (64 KiB) fits; small enough that the three files a point layer is read from at once cost
    // well under a megabyte beside its arrays.
    static constexpr std::size_t kBufferBytes = std::size_t{256} << 10;

  private:
    // Fills the buffer from the position on; false when nothing could be read.
    bool Fill();
    bool Buffered(std::uint64_t bytes) const {
        return position_ >= bufferStart_ && position_ + bytes <= bufferStart_ + bufferBytes_;
    }

    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
    std::vector<char> buffer_;
    std::uint64_t bufferStart_ = 0;  // file offset of buffer_[0]
    std::size_t bufferBytes_ = 0;    // bytes of the buffer that hold the file
};

}  // namespace mapcontrol
