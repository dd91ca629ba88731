/*
 * Emits the startup trace line, but only when it is asked for.
 */
#include "app/startup_trace.h"

#include <QtGlobal>
#include <cstdio>

namespace app {

void traceLoginNamesOffered() {
  if (!qEnvironmentVariableIsSet(kTraceVariable)) return;
  std::fprintf(stderr, "%s\n", kLoginNamesOfferedTrace);
  // Flushed so that an outside timer sees the line at once.
  std::fflush(stderr);
}

}  // namespace app
