#pragma once
// The bytes a decoder reads: a regular file opened without blocking (a pipe or device under
// the name is refused at once), or a copy of bytes in memory (fuzz drivers, tests). Both give
// the decoders one stdio stream.
#include "common/base/Result.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <memory>

namespace zentyr::proof::import {

class ImageSource {
public:
    ImageSource() = default;
    // The file at `path`; NotFound when nothing or no regular file is there.
    static base::Result<ImageSource> openFile(const QString& path);
    static base::Result<ImageSource> fromBytes(QByteArray bytes);

    std::FILE* stream() const { return m_stream.get(); }
    explicit operator bool() const { return static_cast<bool>(m_stream); }

private:
    struct Closer {
        void operator()(std::FILE* stream) const { std::fclose(stream); }
    };
    std::shared_ptr<QByteArray> m_bytes;  // what a memory stream reads; lives as long as it
    std::unique_ptr<std::FILE, Closer> m_stream;
};

// True when `path` names an existing file (the loaders' first test).
bool fileExists(const QString& path);

}  // namespace zentyr::proof::import
