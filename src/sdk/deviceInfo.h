#pragma once
// The device bridge lives with the extension's own classes.
#include "com/ostrel/deviceInfo.h"
