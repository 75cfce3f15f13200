// Page 24's settings: the target popup, gamma or curve through the combined menu, the white
// point and luminance fields, room light, the video-card correction and the tuning question.
#include "tests/zentyrcal/pages/ExpertConsoleFixture.h"

namespace zentyr::pages::test {
namespace {

}  // namespace
}  // namespace zentyr::pages::test
