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
SystemDecodeJob caught(SystemDecodeJob job)
{
    return [job = std::move(job)]() -> SystemDecode {
        try {
            return job();
        } catch (const std::exception&) {
            return {};
        }
    };
}

}  // namespace

SystemDecode decodeWhileTurning(const SystemDecodeJob& job)
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return job();
    QFutureWatcher<SystemDecode> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    const bool pointer = qobject_cast<const QGuiApplication*>(application) != nullptr;
    if (pointer)
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    watcher.setFuture(QtConcurrent::run(caught(job)));
    if (!watcher.isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (pointer)
        QGuiApplication::restoreOverrideCursor();
    return watcher.result();
}

void NewestSystemDecode::start(SystemDecodeJob job, Done done)
{
    const uint64_t request = ++m_newest;
    m_pending = true;
    auto* watcher = new QFutureWatcher<SystemDecode>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, request, done = std::move(done)] {
        watcher->deleteLater();
        if (request != m_newest)
            return;  // superseded or dropped
        m_pending = false;
        done(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(caught(std::move(job))));
}

void NewestSystemDecode::drop()
{
    ++m_newest;
    m_pending = false;
}

}  // namespace zentyr::proof::import
