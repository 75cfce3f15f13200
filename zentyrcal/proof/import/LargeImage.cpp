/*
 * Holds an RGB picture of three bytes a pixel, rows packed without padding, either in one memory
 * block or in a file mapped block by block. The factories check the size and set up the storage;
 * row reads and writes then go through forEachStretch, which hides where the bytes lie. For a
 * file, blockAt maps blocks on demand and gives up the least recently used one when its window is
 * full. Close releases the storage and can be repeated, while removing the file is a separate step
 * that first checks the name still leads to the same file.
 */
#include "zentyrcal/proof/import/LargeImage.h"

#include <QFile>
#include <QImage>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zentyr::proof::import {
namespace {

base::Error pictureError(PictureError code, std::string message)
{
    return base::Error{static_cast<int>(code), std::move(message)};
}

// Reads errno, so it has to be called before anything else can change it.
std::string systemText(const char* what, const QString& path)
{
    return std::string(what) + " " + path.toStdString() + ": " + std::strerror(errno);
}

}  // namespace

// Gives the picture's size in bytes, or nothing for a side of zero or less, too many pixels or an
// overflow. 1000 x 500 gives 1,500,000. Later offset arithmetic relies on this check, since no row
// offset inside the picture can exceed a total that fits.
std::optional<int64_t> pictureBytes(int64_t width, int64_t height, const ImportLimits& limits)
{
    if (width <= 0 || height <= 0)
        return std::nullopt;
    int64_t pixels = 0, bytes = 0;
    if (__builtin_mul_overflow(width, height, &pixels) || pixels > limits.maxPixels)
        return std::nullopt;
    if (__builtin_mul_overflow(pixels, int64_t{3}, &bytes))
        return std::nullopt;
    return bytes;
}

LargeImage::~LargeImage() { Close(); }

bool LargeImage::CanAllocateImage(int64_t width, int64_t height, int64_t, const ImportLimits& limits)
{
    const std::optional<int64_t> bytes = pictureBytes(width, height, limits);
    return bytes && *bytes <= limits.memoryBudget;
}

// Checks the size limits but not the memory budget; that is CanAllocateImage's part, which callers
// ask first. An allocation error passes through unchanged, because allocatePicture looks at its
// code to decide on the backing file.
base::Result<std::unique_ptr<LargeImage>> LargeImage::inMemory(int64_t width, int64_t height,
                                                               const ImportLimits& limits)
{
    const std::optional<int64_t> bytes = pictureBytes(width, height, limits);
    if (!bytes)
        return pictureError(PictureError::OverLimit, "picture size over the limits");
    ImageMemory& memory = limits.memoryOrHeap();
    base::Result<uint8_t*> block = memory.allocate(static_cast<size_t>(*bytes));
    if (!block)
        return block.error();
    std::unique_ptr<LargeImage> picture(new LargeImage(width, height));
    picture->m_bytes = *bytes;
    // Close hands the block back to this allocator, so it must outlive the picture.
    picture->m_memory = &memory;
    picture->m_pixels = block.value();
    return picture;
}

base::Result<std::unique_ptr<LargeImage>> LargeImage::fileBacked(int64_t width, int64_t height, int64_t blockSize,
                                                                 const QString& path, const ImportLimits& limits)
{
    const std::optional<int64_t> bytes = pictureBytes(width, height, limits);
    if (!bytes)
        return pictureError(PictureError::OverLimit, "picture size over the limits");
    // Blocks are mapped at their offsets, so they are whole pages.
    if (blockSize <= 0 || blockSize % ::sysconf(_SC_PAGESIZE) != 0 || path.isEmpty())
        return pictureError(PictureError::BackingFile, "no backing file or a block size that is no whole page");
    const QByteArray native = QFile::encodeName(path);
    // Never through a link: the name is ours, a link under it is not.
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return pictureError(PictureError::BackingFile, systemText("cannot open", path));
    // The object takes over the descriptor at once, so each early return below closes it through
    // the destructor.
    std::unique_ptr<LargeImage> picture(new LargeImage(width, height));
    picture->m_fd = fd;
    picture->m_path = native;
    picture->m_fileBacked = true;
    picture->m_bytes = *bytes;
    picture->m_blockSize = blockSize;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return pictureError(PictureError::BackingFile, systemText("not a usable file:", path));
    // Device and inode identify the file itself, so that CloseAndRemoveBackingFile can later tell
    // whether the name still leads to it.
    picture->m_device = static_cast<uint64_t>(info.st_dev);
    picture->m_inode = static_cast<uint64_t>(info.st_ino);
    // From here the regular file under our name is ours: a failure removes it at once, so that
    // a picture that could not be had leaves nothing on disk.
    const auto removed = [&](base::Error error) {
        // The error text was built before this runs, so the calls here cannot disturb the errno it
        // reports.
        struct stat named {};
        if (::lstat(native.constData(), &named) == 0 && named.st_dev == info.st_dev && named.st_ino == info.st_ino)
            ::unlink(native.constData());
        return error;
    };
    if (::fchmod(fd, 0600) != 0)
        return removed(pictureError(PictureError::BackingFile, systemText("not a usable file:", path)));
    // Room for what the file must still grow by, so that writing a row cannot hit a full disk.
    struct statvfs disk {};
    // Bytes an existing file already holds count as available: with 10 MB there and 36 MB needed,
    // 26 MB must be free. The product below is taken in 128 bits so that a huge disk cannot
    // overflow it.
    const int64_t growth = std::max<int64_t>(0, *bytes - static_cast<int64_t>(info.st_size));
    if (::fstatvfs(fd, &disk) == 0 &&
        static_cast<unsigned __int128>(disk.f_bavail) * disk.f_frsize < static_cast<unsigned __int128>(growth))
        return removed(pictureError(PictureError::NoDiskSpace, "no room on disk for " + path.toStdString()));
    // Cutting to zero first drops old contents, so the regrown file reads as zeros instead of
    // showing rows of an earlier picture.
    if (::ftruncate(fd, 0) != 0 || ::ftruncate(fd, *bytes) != 0)
        return removed(pictureError(PictureError::BackingFile, systemText("cannot grow", path)));
    // posix_fallocate returns its error instead of setting errno. Only a full disk ends the
    // attempt here; other results are let through.
    if (::posix_fallocate(fd, 0, *bytes) == ENOSPC)
        return removed(pictureError(PictureError::NoDiskSpace, "no room on disk for " + path.toStdString()));
    // Rounded up, so the last block may be short: 10,000 bytes in blocks of 4096 make 3 blocks,
    // the last holding 1808 bytes. A budget of 10,000 would then allow a window of 2 blocks, and a
    // budget below one block still allows one.
    const int64_t blocks = (*bytes + blockSize - 1) / blockSize;
    picture->m_blocks.assign(static_cast<size_t>(blocks), nullptr);
    picture->m_windowBlocks = std::clamp<int64_t>(limits.memoryBudget / blockSize, 1, blocks);
    return picture;
}

// Returns the mapped address of a block, or null when it cannot be mapped. m_mapped lists mapped
// blocks from least to most recently used, and m_blocks holds their addresses. A later call may
// unmap the block, so the pointer must not be kept across calls.
uint8_t* LargeImage::blockAt(int64_t index) const
{
    uint8_t*& block = m_blocks[static_cast<size_t>(index)];
    if (block) {
        // Consecutive rows mostly hit the same block, which is then already last and needs no
        // search.
        if (m_mapped.back() != index) {
            m_mapped.erase(std::find(m_mapped.begin(), m_mapped.end(), index));
            m_mapped.push_back(index);
        }
        return block;
    }
    // Room first: the pages of an unmapped block stay in the file (and the page cache).
    if (static_cast<int64_t>(m_mapped.size()) >= m_windowBlocks) {
        unmapBlock(m_mapped.front());
        m_mapped.erase(m_mapped.begin());
    }
    const int64_t offset = index * m_blockSize;
    // The last block stops at the end of the picture; unmapBlock works out the same length again.
    const auto length = static_cast<size_t>(std::min(m_blockSize, m_bytes - offset));
    void* mapped = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, offset);
    // No address space for one more block (a picture paged because memory ran out, under a
    // limit on the address space): give up mapped blocks, oldest first, and keep the window at
    // what fits, down to this one block.
    while (mapped == MAP_FAILED && errno == ENOMEM && !m_mapped.empty()) {
        unmapBlock(m_mapped.front());
        m_mapped.erase(m_mapped.begin());
        // Counts the blocks left plus the one about to be mapped: with 5 mapped and one given up,
        // the window becomes 5, even if it was 8 before.
        m_windowBlocks = std::max<int64_t>(1, static_cast<int64_t>(m_mapped.size()) + 1);
        mapped = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, offset);
    }
    if (mapped == MAP_FAILED)
        return nullptr;
    block = static_cast<uint8_t*>(mapped);
    m_mapped.push_back(index);
    return block;
}

// Leaves m_mapped alone: blockAt erases the entry itself, and Close calls this while walking that
// list.
void LargeImage::unmapBlock(int64_t index) const
{
    uint8_t*& block = m_blocks[static_cast<size_t>(index)];
    if (!block)
        return;
    const int64_t offset = index * m_blockSize;
    ::munmap(block, static_cast<size_t>(std::min(m_blockSize, m_bytes - offset)));
    block = nullptr;
}

// Calls part for each contiguous piece of a byte range, with its address, its length and the bytes
// already done. With blocks of 4096 and rows of 3000 bytes, row 1 comes as 1096 bytes from block 0
// and 1904 from block 1. The address holds only during the call. False can come after some pieces
// were handled, so a failed write may leave part of a row changed.
template <typename Part>
bool LargeImage::forEachStretch(int64_t offset, int64_t length, Part&& part) const
{
    if (m_closed)
        return false;
    if (!isFileBacked()) {
        part(m_pixels + offset, length, 0);
        return true;
    }
    int64_t done = 0;
    while (done < length) {
        const int64_t at = offset + done;
        const int64_t index = at / m_blockSize;
        const int64_t within = at % m_blockSize;
        const int64_t stretch = std::min(length - done, m_blockSize - within);
        uint8_t* block = blockAt(index);
        if (!block)
            return false;
        part(block + within, stretch, done);
        done += stretch;
    }
    return true;
}

base::Status LargeImage::setRowInFormat(int64_t row, int64_t format, std::span<const uint8_t> data)
{
    if (row < 0 || row >= m_height)
        return base::Status::failure(1, "row outside the picture");
    const int64_t sourceBytes = format == kImageFormatRGB ? 3 : format == kImageFormatRGBA ? 4 : 0;
    if (sourceBytes == 0)
        return base::Status::failure(2, "unknown image format code");
    // Dividing the size avoids a product that could overflow; data beyond the picture's width is
    // ignored.
    if (static_cast<int64_t>(data.size()) / sourceBytes < m_width)
        return base::Status::failure(3, "row data shorter than the picture's width");
    const int64_t rowBytes = m_width * 3;
    const bool written = forEachStretch(row * rowBytes, rowBytes, [&](uint8_t* target, int64_t length, int64_t done) {
        if (sourceBytes == 3) {
            std::memcpy(target, data.data() + done, static_cast<size_t>(length));
            return;
        }
        // done and length count destination bytes; a pixel may straddle two blocks, so the
        // bytes before the first whole pixel and after the last go one by one.
        const auto byteOf = [&](int64_t byte) { return data[static_cast<size_t>(byte / 3 * 4 + byte % 3)]; };
        int64_t k = 0;
        // A piece starting at byte 1096 is one byte into a pixel, so two bytes go singly before
        // whole pixels begin at 1098.
        for (; k < length && (done + k) % 3 != 0; ++k)
            target[k] = byteOf(done + k);
        const uint8_t* from = data.data() + (done + k) / 3 * 4;
        for (; k + 3 <= length; k += 3, from += 4) {
            target[k] = from[0];
            target[k + 1] = from[1];
            target[k + 2] = from[2];
        }
        for (; k < length; ++k)
            target[k] = byteOf(done + k);
    });
    return written ? base::Status() : base::Status::failure(4, "picture closed or its backing file unmapped");
}

// Returns a copy of the row; an empty vector means a row outside the picture, a closed picture or
// a block that could not be mapped.
std::vector<uint8_t> LargeImage::rowRGB(int64_t row) const
{
    if (row < 0 || row >= m_height || m_closed)
        return {};
    const int64_t rowBytes = m_width * 3;
    std::vector<uint8_t> out(static_cast<size_t>(rowBytes));
    if (!forEachStretch(row * rowBytes, rowBytes, [&](uint8_t* source, int64_t length, int64_t done) {
            std::memcpy(out.data() + done, source, static_cast<size_t>(length));
        }))
        return {};
    return out;
}

// Null for a file-backed picture, whose row may be split between two blocks; the JPEG loader then
// goes through setRowInFormat. The pointer lasts until Close.
uint8_t* LargeImage::rowInMemory(int64_t row)
{
    if (row < 0 || row >= m_height || m_closed || m_fileBacked || !m_pixels)
        return nullptr;
    return m_pixels + row * m_width * 3;
}

// Copies the overlap from the top left corner: a 600 x 400 image on a 1000 x 300 picture fills 600
// columns of 300 rows. Each row is read first so that the pixels to the right are kept. A row that
// cannot be read or written ends the drawing without a report.
void LargeImage::DrawPictureRGB(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const int64_t columns = std::min<int64_t>(rgb.width(), m_width);
    const int64_t rows = std::min<int64_t>(rgb.height(), m_height);
    for (int64_t y = 0; y < rows; ++y) {
        std::vector<uint8_t> line = rowRGB(y);
        if (line.empty())
            return;
        std::memcpy(line.data(), rgb.constScanLine(static_cast<int>(y)), static_cast<size_t>(columns * 3));
        if (!setRowInFormat(y, kImageFormatRGB, line))
            return;
    }
}

void LargeImage::Close()
{
    if (m_closed)
        return;
    m_closed = true;
    if (m_pixels) {
        m_memory->release(m_pixels);
        m_pixels = nullptr;
    }
    // unmapBlock needs both the index list and the block addresses, so they are cleared only
    // afterwards.
    for (const int64_t index : m_mapped)
        unmapBlock(index);
    m_mapped.clear();
    m_blocks.clear();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

void LargeImage::CloseAndRemoveBackingFile()
{
    // Close keeps m_path and m_fileBacked, so this also works on a picture already closed.
    Close();
    if (!m_fileBacked || m_path.isEmpty())
        return;
    struct stat named {};
    if (::lstat(m_path.constData(), &named) == 0 && static_cast<uint64_t>(named.st_dev) == m_device &&
        static_cast<uint64_t>(named.st_ino) == m_inode)
        ::unlink(m_path.constData());
    // With the name gone, a second call does nothing, even if another file has since taken that
    // name.
    m_path.clear();
}

}  // namespace zentyr::proof::import
