#include "app/startup_trace.h"

#include <QtGlobal>
#include <cstdio>

namespace app {

void traceLoginNamesOffered() {
  if (!qEnvironmentVariableIsSet("KOMPILASI_TRACE_READY")) return;
  std::fputs("login names offered\n", stderr);
  std::fflush(stderr);
}

}  // namespace app
