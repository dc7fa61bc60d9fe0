#pragma once

// The gripping enemies' templates are declared with the rest of the roster.
#include "content/enemies/EnemyTemplates.h"
