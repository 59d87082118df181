#include "ProgramVersion.h"

// QUINDLE_VERSION comes from the build (this file alone is compiled with it,
// so a new version rebuilds one file).
const char* ProgramVersion() { return QUINDLE_VERSION; }
