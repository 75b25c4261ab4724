// SPDX-License-Identifier: GPL-3.0-or-later
// A lower layer reaching up in every way a directive can be written; each line is one fault.
#include "high/High.h"
#include <high/High.h>
  #include "high/High.h"
#  include <high/High.h>
// #include "high/High.h" is a comment, not an include.
#include <vector>
