#pragma once
// SIGTERM and SIGINT end the event loop, so that the server goes and takes its socket along.
void QuitOnStopSignals();
