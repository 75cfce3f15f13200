#pragma once
// An alert a paint has to raise. A modal alert inside a paint event runs an event loop there,
// and every repaint would raise it again; so it is posted to run after the paint has returned,
// and once only until a paint succeeds again.
#include <QObject>
#include <QString>

#include <functional>

namespace zentyr::proof {

class PaintAlert {
public:
    using Show = std::function<void(const QString& message)>;

    // Shows the message through `show` once the event loop is back, unless it was posted already
    // since the last good paint; nothing once `context` is gone.
    void post(QObject* context, const QString& message, Show show);
    void paintSucceeded() { m_posted = false; }
    bool posted() const { return m_posted; }

private:
    bool m_posted = false;
};

}  // namespace zentyr::proof
