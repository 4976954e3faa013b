#include "accounts/DisplayHighScoreManager.h"

CARCOMBAT_COMPONENT(DisplayHighScoreManager);
