#pragma once
// The system decoders' work (SystemImageImport) on a worker thread, its result handed back on
// the thread that asked: a decode can take long (a large camera RAW, a HEIC of many tiles), and
// the window waiting for it keeps painting and answering meanwhile.
#include "zentyrcal/proof/import/SystemImageImport.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace zentyr::proof::import {

// A decode that touches nothing of the program: the file and the limits taken when it was made.
// It asks `stop` between its steps and along its rows.
using SystemDecodeJob = std::function<SystemDecode(const DecodeStop& stop)>;

// The job on a worker while this thread's event loop turns: paints and timers go on, and the
// user's input waits until the result is in, so that nothing acts on what the caller is in the
// middle of; the pointer shows the wait. In line off the application's own thread.
SystemDecode decodeWhileTurning(const SystemDecodeJob& job);

// The newest of one window's decodes: each start supersedes the one before it, whose result
// nobody will show. One decode runs at a time, so that the memory of a decode stays one image's:
// a superseded decode is told to stop and ends at its next check, one never begun never runs,
// and the newest begins once the one before it has ended. The newest's result reaches `done` on
// this object's thread, unless it is dropped or this object is gone.
class NewestSystemDecode : public QObject {
public:
    using Done = std::function<void(const SystemDecode&)>;
    using QObject::QObject;
    ~NewestSystemDecode() override;

    void start(SystemDecodeJob job, Done done);
    // The result still to come is dropped, and its decode told to stop.
    void drop();
    // A result is still to come.
    bool pending() const { return m_pending; }

private:
    struct Next {
        SystemDecodeJob job;
        Done done;
    };
    void run(SystemDecodeJob job, Done done);
    void stopRunning();

    std::shared_ptr<std::atomic<bool>> m_runningStop;  // none while no decode runs
    std::optional<Next> m_next;                        // the newest, waiting for the running one to end
    bool m_pending = false;
};

}  // namespace zentyr::proof::import
