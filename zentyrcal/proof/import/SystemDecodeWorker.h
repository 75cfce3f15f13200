#pragma once
// The system decoders' work (SystemImageImport) on a worker thread, its result handed back on
// the thread that asked: a decode can take long (a large camera RAW, a HEIC of many tiles), and
// the window waiting for it keeps painting and answering meanwhile.
#include "zentyrcal/proof/import/SystemImageImport.h"

#include <QObject>

#include <cstdint>
#include <functional>

namespace zentyr::proof::import {

// A decode that touches nothing of the program: the file and the limits taken when it was made.
using SystemDecodeJob = std::function<SystemDecode()>;

// The job on a worker while this thread's event loop turns: paints and timers go on, and the
// user's input waits until the result is in, so that nothing acts on what the caller is in the
// middle of; the pointer shows the wait. In line off the application's own thread.
SystemDecode decodeWhileTurning(const SystemDecodeJob& job);

// The newest of one window's decodes: each start supersedes the one before it, whose result is
// dropped; the newest's reaches `done` on this object's thread, unless it is dropped or gone.
class NewestSystemDecode : public QObject {
public:
    using Done = std::function<void(const SystemDecode&)>;
    using QObject::QObject;

    void start(SystemDecodeJob job, Done done);
    // The result still to come is dropped.
    void drop();
    // A result is still to come.
    bool pending() const { return m_pending; }

private:
    uint64_t m_newest = 0;
    bool m_pending = false;
};

}  // namespace zentyr::proof::import
