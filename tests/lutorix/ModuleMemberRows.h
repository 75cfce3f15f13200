#pragma once
// The table of every registered member of the built module: its class, declaration, and one call
// on the simulated display that checks what reached the native operation.
#include "lutorix/LutorixTypes.h"
#include "platform/display/DisplayServices.h"
#include "platform/plugin/PluginHost.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zentyr::lutorix::moduletest {

using S = ZPString*;
using O = ZPObject*;
using X = xyzColor;

struct Context {
    plugin::PluginHost& host;
    ZPObject* tracker;
    ZPObject* gamma;  // the tracker's first entry, a CCalGB
    ZPObject* calG;
    ZPObject* calRGB;
    ZPObject* target;
    QString folder;  // where the file rows write their files
    xyzColor ramps[4][16];
};

using Call = std::function<void(void*, Context&)>;

// Rows run in phase order (setters before the getters that check them), then table order.
struct Row {
    const char* className;  // "" for a global method
    std::string declaration;
    int phase;
    Call call;
};

// Every row, each class's in its registration order.
std::vector<Row> allRows();

template <typename Sig>
Sig* as(void* f)
{
    return reinterpret_cast<Sig*>(f);
}

template <typename Sig>
Sig* member(Context& c, const char* cls, const std::string& decl)
{
    void* f = *cls ? c.host.findMethod(cls, decl) : c.host.findGlobalMethod(decl);
    EXPECT_NE(f, nullptr) << decl;
    return reinterpret_cast<Sig*>(f);
}

inline constexpr X kBlack{0.3, 0.3, 0.35}, kWhite{95.0, 100.0, 108.9}, kRed{41.2, 21.3, 1.9}, kGreen{35.8, 71.5, 11.9},
    kBlue{18.0, 7.2, 95.0};

display::DisplayId firstDisplay();
display::TransferTables firstLut();
QString assignedProfile();

}  // namespace zentyr::lutorix::moduletest
