#pragma once
// The registered members of each plug-in class and the two groups of global methods, each a
// table of rows (wrapper function, declaration text) in registration order. The wrappers follow
// the frame's conventions: take the native object from the class's slot, convert, call,
// convert back. An object without a native object (a Lutorix made directly) answers zeros.
#include "platform/plugin/PluginAbi.h"

#include <cstdint>

namespace zentyr::lutorix::frame {

struct MethodTable {
    const ZPMethodDefinition* rows;
    uint32_t count;
};

MethodTable lutorixMethods();
MethodTable trackerMethods();
MethodTable calGMethods();
MethodTable calGBMethods();
MethodTable calRGBMethods();
MethodTable targetMethods();
MethodTable utilityMethods();
MethodTable cmsSupportMethods();

template <typename Fn>
void* fn(Fn function)
{
    return reinterpret_cast<void*>(function);
}

}  // namespace zentyr::lutorix::frame
