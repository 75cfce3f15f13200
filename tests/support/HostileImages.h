#pragma once
// The named hostile image files: written from the fixtures and then broken on purpose, for the
// import's regression tests and as the image fuzzers' seeds.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zentyr::test::images {

QStringList hostileJpegNames();  ///< "truncated-after-sof.jpg", ...
QStringList hostilePngNames();   ///< "idat-cut-short.png", ...
// The bytes of one named input; empty for an unknown name.
QByteArray hostileImage(const QString& name);

// The JPEG with its frame header (baseline or progressive) claiming width x height; the scans
// stay as they were. Empty when the file has no such frame.
QByteArray withFrameSize(QByteArray jpeg, int width, int height);

// The PNG chunk `type` with `data` and its CRC, as a file holds it.
QByteArray pngChunk(const char* type, const QByteArray& data);

}  // namespace zentyr::test::images
