#pragma once
// The one place where a driver gets its USB transport. By default the libusb backend; a
// program or test may install another for the whole process, and the simulation registers a
// provider: while one is registered, the process's bus is the simulated one.
#include "platform/usb/Transport.h"

#include <functional>
#include <memory>

namespace zentyr::usb {

/// The transport drivers use now: the installed one, else (a provider registered) the
/// simulated one, else libusb. Made on first use and kept.
std::shared_ptr<Transport> currentTransport();

/// Installs a transport for every later currentTransport(); nullptr goes back to the default.
void installTransport(std::shared_ptr<Transport> transport);

/// What the simulation registers: makes the simulated transport on first need.
using TransportProvider = std::function<std::shared_ptr<Transport>()>;
/// An empty provider goes back to libusb.
void setSimulatedTransportProvider(TransportProvider provider);

/// RAII for tests: installs a transport and restores the previous state when it goes.
class ScopedTransport {
public:
    explicit ScopedTransport(std::shared_ptr<Transport> transport);
    ~ScopedTransport();
    ScopedTransport(const ScopedTransport&) = delete;
    ScopedTransport& operator=(const ScopedTransport&) = delete;

private:
    std::shared_ptr<Transport> m_previous;
};

}  // namespace zentyr::usb
