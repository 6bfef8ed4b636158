/*
 * Starts cadsim and blocks until its first output line; any line without "ready " leaves ready_
 * false.
 */
#include "testsupport/CadsimProcess.h"

CadsimProcess::CadsimProcess(const std::vector<std::string>& arguments)
    : process_(CADSIM_PROGRAM, arguments, ChildStreams::PipedOutput()) {
    const std::string line = process_.ReadLine();
    ready_ = line.rfind("ready ", 0) == 0;
    if (ready_) window_ = std::stoll(line.substr(6));
}
