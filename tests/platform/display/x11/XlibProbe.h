#pragma once
// Direct Xlib calls for the tests, independent of the backend under test: what only a driver
// or another client would do (give an output an EDID) and an independent read of a ramp.
#include <QByteArray>
#include <QString>
#include <QVector>

#include <cstdint>

namespace zentyr::test {

bool setOutputEdid(const QString& display, const QString& outputName, const QByteArray& edid);
/// The red, green and blue entries of the output's CRTC ramp, one after the other.
QVector<uint16_t> outputRamp(const QString& display, const QString& outputName);
/// The root window's 8-bit property whole, read in pieces as a client reads a large one; empty
/// when there is none.
QByteArray rootProperty(const QString& display, const QString& name);

}  // namespace zentyr::test
