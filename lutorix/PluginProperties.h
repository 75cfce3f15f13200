#pragma once
// The definitions behind frame::getProperty and frame::setProperty, for the registration tables.
#include "lutorix/Gamma.h"
#include "lutorix/PluginFrame.h"

namespace zentyr::lutorix::frame {

template <int32_t GammaState::*Field>
int32_t getProperty(ZPObject* self)
{
    const Gamma* gamma = gammaOf(self);
    return gamma ? gamma->*Field : 0;
}

template <int32_t GammaState::*Field>
void setProperty(ZPObject* self, int32_t value)
{
    if (Gamma* gamma = gammaOf(self))
        gamma->*Field = value;
}

}  // namespace zentyr::lutorix::frame
