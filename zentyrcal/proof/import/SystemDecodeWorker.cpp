/*
 * Runs a system decode on a QtConcurrent pool thread and hands its result back on the thread that
 * asked. decodeWhileTurning waits for it inside a nested event loop, while NewestSystemDecode
 * returns at once and calls back from a watcher's finished signal. The latter holds one running
 * decode and at most one waiting; the worker shares nothing with the object but the atomic stop
 * flag, so the other members need no lock.
 */
#include "zentyrcal/proof/import/SystemDecodeWorker.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <utility>

namespace zentyr::proof::import {
namespace {

// A decode that fails with an exception is one that did not decode: nothing leaves the worker.
SystemDecode caught(const SystemDecodeJob& job, const DecodeStop& stop)
{
    try {
        return job(stop);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

SystemDecode decodeWhileTurning(const SystemDecodeJob& job)
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return job({});
    QFutureWatcher<SystemDecode> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    const bool pointer = qobject_cast<const QGuiApplication*>(application) != nullptr;
    if (pointer)
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    watcher.setFuture(QtConcurrent::run([job] { return caught(job, {}); }));
    // A worker that finishes after this check still ends the loop: its finished signal is
    // delivered through this thread's event queue, and the connection was made before the future
    // was set.
    if (!watcher.isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (pointer)
        QGuiApplication::restoreOverrideCursor();
    return watcher.result();
}

NewestSystemDecode::~NewestSystemDecode() { stopRunning(); }

void NewestSystemDecode::start(SystemDecodeJob job, Done done)
{
    m_pending = true;
    if (m_runningStop) {
        stopRunning();
        m_next = Next{std::move(job), std::move(done)};  // one waiting before it never runs
        return;
    }
    run(std::move(job), std::move(done));
}

void NewestSystemDecode::run(SystemDecodeJob job, Done done)
{
    auto stop = std::make_shared<std::atomic<bool>>(false);
    m_runningStop = stop;
    auto* watcher = new QFutureWatcher<SystemDecode>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, stop, done = std::move(done)] {
        watcher->deleteLater();
        m_runningStop.reset();
        if (m_next) {
            Next next = std::move(*m_next);
            m_next.reset();
            run(std::move(next.job), std::move(next.done));
        }
        // The flag is read again here because a stop can come after the worker has its result but
        // before this handler runs.
        if (stop->load())
            return;  // superseded or dropped
        m_pending = false;
        done(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run([job = std::move(job), stop]() -> SystemDecode {
        const DecodeStop asked = [stop] { return stop->load(std::memory_order_relaxed); };
        if (asked())
            return stoppedDecode();  // superseded before it began
        return caught(job, asked);
    }));
}

void NewestSystemDecode::stopRunning()
{
    if (m_runningStop)
        m_runningStop->store(true);
}

void NewestSystemDecode::drop()
{
    // The running decode keeps m_runningStop set until its handler runs, so a start right after a
    // drop still waits its turn.
    stopRunning();
    m_next.reset();
    m_pending = false;
}

}  // namespace zentyr::proof::import
