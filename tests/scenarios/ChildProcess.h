#pragma once

namespace vantix::test {

// Whether this process was started to run one test.
bool isChildProcess();

// Runs the current test again in a child process, and fails it here unless it passes there. The
// DLL never unloads and keeps some state for the life of the process, so no two tests can share
// one.
void runCurrentTestInChild();

}  // namespace vantix::test
