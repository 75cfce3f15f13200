#pragma once
// Faults a simulated device can be told to show, from tests or from ZENTYR_SIM_FAULTS.
//
// Text form, faults separated by ';':  [Model:]kind[@code][/pipe][+skip][*count]
//   kind   timeout       nothing arrives; the transfer waits out its time-out (an answer due
//                        on bulk IN is lost)
//          bad-checksum  ZentyrC: the EEPROM's CRC word reads back wrong; ZentyrD/F: the
//                        checksum byte of a stored record is off by one
//          short         the packet lacks its last byte (an OUT transfer is taken only in part)
//          zero-length   a zero-length packet comes before the answer
//          stall         the endpoint halts until the host clears it (a control request is
//                        refused once)
//          unplug        the device goes away: this and every later transfer fail
//          busy          opening finds the device held by another client
//          access        opening is refused: this user may not open the device (no udev rule)
//   code   the vendor request or command it concerns (hex 0xC1 or decimal); for packets on the
//          bulk IN pipe the request or command that produced them
//   pipe   control | bulk-out | bulk-in (default: bulk-in; unplug and bad-checksum: any;
//          busy and access concern opening)
//   skip   matching transfers to let pass first (unplug@0xC1+3: three packets, then gone)
//   count  how often it happens (default 1; "always" for every time)
//   Model  ZentyrC, ZentyrD or ZentyrF; without it the fault goes to every simulated device
// Transfers are shaped as usb::applyFault shapes them, so scripted and simulated devices agree.
#include "common/base/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace zentyr::sim::colorimeter {

enum class FaultKind { Timeout, BadChecksum, ShortPacket, ZeroLengthPacket, Stall, Unplug, Busy, Access };
enum class Pipe { Default, Control, BulkOut, BulkIn };

const char* faultKindName(FaultKind kind);

struct Fault {
    static constexpr int kAnyCode = -1;
    static constexpr int kAlways = -1;
    FaultKind kind = FaultKind::Timeout;
    int code = kAnyCode;
    Pipe pipe = Pipe::Default;
    int skip = 0;
    int count = 1;
    std::string model;  ///< empty: any model

    static Fault of(FaultKind kind, int code = kAnyCode, Pipe pipe = Pipe::Default, int skip = 0, int count = 1)
    {
        return Fault{kind, code, pipe, skip, count, {}};
    }
};

/// The faults armed on one device; each matching transfer consumes one occurrence.
class FaultPlan {
public:
    void add(Fault fault);
    void clear() { m_faults.clear(); }
    bool empty() const { return m_faults.empty(); }
    /// True when a fault of `kind` applies to this transfer (and counts it as used).
    bool fire(FaultKind kind, Pipe pipe, int code);

private:
    std::vector<Fault> m_faults;
};

base::Result<std::vector<Fault>> parseFaults(std::string_view text);

}  // namespace zentyr::sim::colorimeter
