#pragma once
// A window's single implicit instance: the first use makes it (built, opened, shown), closing
// ends it, and the next use makes a new one. W says `closed()` when it closes and deletes
// itself afterwards; one whose opening may close it says so in `hasClosed()`, and the next use
// makes a new one.
#include <QObject>
#include <QPointer>

#include <functional>

namespace zentyr::qorvel {

template <class W>
class SingleInstance {
public:
    explicit SingleInstance(std::function<W*()> make) : m_make(std::move(make)) {}
    ~SingleInstance() { delete m_window.data(); }
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    W& get()
    {
        if (!m_window) {
            W* made = m_make();
            QObject::connect(made, &W::closed, made, [this, made] {
                if (m_window == made)
                    m_window = nullptr;
            });
            m_window = made;
            if constexpr (requires { made->hasClosed(); })
                if (made->hasClosed()) {
                    m_window = nullptr;
                    return *made;  // deleted by the event loop
                }
        }
        return *m_window;
    }
    // The open instance, none when there is none (never makes one).
    W* open() const { return m_window.data(); }
    void closeIfOpen()
    {
        if (W* window = m_window.data())
            window->close();
    }

private:
    std::function<W*()> m_make;
    QPointer<W> m_window;
};

}  // namespace zentyr::qorvel
