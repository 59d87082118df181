#pragma once
// A build or another job beside the bench takes the machine's spare time,
// not the measured time: the bench asks for a higher CPU priority and the
// disk's real-time class before it starts any thread (threads inherit both),
// so floor and work both run as on a quiet machine. Only root may raise
// them; otherwise the figures are taken at the usual priority.
#include <string>

// Returns what was set, or why nothing was ("unchanged (…)").
std::string RaisePriority();
