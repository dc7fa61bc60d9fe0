#include "presentation/ColourManager.h"

// The tint is plain data; content animations and scenes set it.
