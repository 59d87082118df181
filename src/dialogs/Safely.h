#pragma once
// The error boundary of every window: an error that a handler lets out ends
// as one plain message (UnhandledErrorText), and the program goes on.
#include <exception>
#include <functional>

// Shows the one message for an error nobody handled.
void ShowUnhandledError(const std::exception& E);

// Runs handler; an error that escapes it is shown with ShowUnhandledError.
// False when that happened.
bool Safely(const std::function<void()>& handler);
