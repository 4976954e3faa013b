#include "tests/game/frontend/Menu/MenuTestScreens.h"

namespace menu_test {
// By name, so that test scenes can place them.
CARCOMBAT_COMPONENT(LatchedScreen);
CARCOMBAT_COMPONENT(UnlatchedScreen);
CARCOMBAT_COMPONENT(BrowsingFixture);
}  // namespace menu_test
