// The screen states have their own code to come; the walk calls leaving
// the home page where it must, and until then it changes nothing.
#include "projection/screen2.h"

void Screen2::ClearAtHome() {}
