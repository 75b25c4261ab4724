// SPDX-License-Identifier: GPL-3.0-or-later
// The upper layer may include the lower one, however the directive is written.
#include "low/Low.h"
#include <low/Low.h>
