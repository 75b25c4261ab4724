  #include "high/High.h"
