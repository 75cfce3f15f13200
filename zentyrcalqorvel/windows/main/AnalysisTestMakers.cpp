#include "zentyrcalqorvel/windows/main/AnalysisTestMakers.h"

#include "zentyrcalqorvel/engine/tests/GammutThread.h"
#include "zentyrcalqorvel/engine/tests/OSDThread.h"

namespace zentyr::qorvel {
namespace {

template <class T, class Made = Task>
std::function<std::shared_ptr<Made>()> maker(const std::function<TestServices()>& services)
{
    return [services] { return std::make_shared<T>(services()); };
}

}  // namespace

AnalysisTestMakers analysisTestMakers(std::function<TestServices()> services)
{
    AnalysisTestMakers made;
    made.gamut = maker<GammutThread>(services);
    made.tone = maker<LuminanceThread, LuminanceThread>(services);
    made.osd = maker<OSDThread>(services);
    return made;
}

}  // namespace zentyr::qorvel
