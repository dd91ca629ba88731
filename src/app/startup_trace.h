#pragma once
// A trace of the start for those who time it from outside (the benchmarks): written only when the
// environment variable KOMPILASI_TRACE_READY is set, so that an office's run prints nothing.

namespace app {

// The environment variable that asks for the trace, and the line said once the names are offered.
inline constexpr char kTraceVariable[] = "KOMPILASI_TRACE_READY";
inline constexpr char kLoginNamesOfferedTrace[] = "login names offered";

// Called once the login panel offers the names: writes the line "login names offered" to the
// standard error, flushed, when the trace is asked for.
void traceLoginNamesOffered();

}  // namespace app
