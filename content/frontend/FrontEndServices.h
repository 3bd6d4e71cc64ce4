#pragma once
// The front end's persistence services: the network clock and the
// first-launch check as start-up steps, and the session tracker.

namespace content {

// Time server root the network clock asks for its "date" header; the
// environment variable KELVO_TIME_SERVER overrides it (tests and e2e runs
// point it at a local server).
inline constexpr const char* kTimeServerAddress = "https://www.debian.org/";
// Real seconds the start-up waits for the first clock sync before going on without it.
inline constexpr float kTimeInitWaitTimeoutSecs = 5.0f;

void BuildFrontEndServices();

}  // namespace content
