#pragma once
// A trace of the start for those who time it from outside (the benchmarks): written only when the
// environment variable KOMPILASI_TRACE_READY is set, so that an office's run prints nothing.

namespace app {

// Writes the line "login names offered" to the standard error, flushed, when the login panel
// offers the names.
void traceLoginNamesOffered();

}  // namespace app
