#include "game/screens/OfflineEarningPanel.h"
