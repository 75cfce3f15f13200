#pragma once
// The X server's bells, as a listener of its own counts them: the program's beeps reach the
// server as core bells, which XKB reports to every client that asks.
#include <memory>

namespace zentyr::e2e {

class BellCounter {
public:
    /// Listens on the display the run's DISPLAY names; counts nothing without XKB there.
    BellCounter();
    ~BellCounter();
    BellCounter(const BellCounter&) = delete;
    BellCounter& operator=(const BellCounter&) = delete;

    bool listening() const;
    /// The bells rung since the listener started, once the server has sent all it holds.
    int rings();

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
    int m_rings = 0;
};

}  // namespace zentyr::e2e
