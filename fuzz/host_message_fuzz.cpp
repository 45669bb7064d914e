/*
 * Defines the libFuzzer hook that passes each input to hostMessage.
 */
#include "fuzz/FuzzEntries.h"

TESS_FUZZ_TARGET(fuzz::hostMessage)
