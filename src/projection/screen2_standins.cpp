// The sequence letters and the home page have their own code to come; the
// walk calls them where it must, and until then they change nothing.
#include "projection/screen2.h"

void Screen2::LabelSeqVisible() {}

void Screen2::LabelSeqNotVisible() {}

void Screen2::UpdateLabelSeq() {}

void Screen2::ClearAtHome() {}
