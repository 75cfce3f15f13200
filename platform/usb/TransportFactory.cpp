/*
 * Keeps the process-wide choice of USB transport in one state object, guarded by its mutex.
 * ScopedTransport swaps only the installed slot, so a simulated or libusb transport already made
 * outlives the scope.
 */
#include "platform/usb/TransportFactory.h"

#include "platform/usb/LibusbTransport.h"

#include <mutex>

namespace zentyr::usb {
namespace {

struct FactoryState {
    std::mutex mutex;
    std::shared_ptr<Transport> installed;
    std::shared_ptr<Transport> simulated;
    std::shared_ptr<Transport> libusb;
    TransportProvider provider;
};

FactoryState& state()
{
    static FactoryState s;
    return s;
}

}  // namespace

std::shared_ptr<Transport> currentTransport()
{
    FactoryState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.installed)
        return s.installed;
    if (s.provider) {
        // The provider runs with the mutex held, so it must not call back into this factory. If it
        // gives nullptr, libusb is used and the next call asks the provider again.
        if (!s.simulated)
            s.simulated = s.provider();
        if (s.simulated)
            return s.simulated;
    }
    if (!s.libusb)
        s.libusb = std::make_shared<LibusbTransport>();
    return s.libusb;
}

void installTransport(std::shared_ptr<Transport> transport)
{
    FactoryState& s = state();
    std::lock_guard lock(s.mutex);
    s.installed = std::move(transport);
}

void setSimulatedTransportProvider(TransportProvider provider)
{
    FactoryState& s = state();
    std::lock_guard lock(s.mutex);
    s.provider = std::move(provider);
    // Otherwise the previous provider's transport would still be handed out.
    s.simulated.reset();
}

ScopedTransport::ScopedTransport(std::shared_ptr<Transport> transport)
{
    FactoryState& s = state();
    std::lock_guard lock(s.mutex);
    m_previous = std::exchange(s.installed, std::move(transport));
}

// Nested scopes must end in reverse order, since each puts back what it found.
ScopedTransport::~ScopedTransport() { installTransport(std::move(m_previous)); }

}  // namespace zentyr::usb
