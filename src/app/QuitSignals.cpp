/*
 * The handler keeps just the latest signal's number, for the game to poll.
 */
#include "app/QuitSignals.h"

#include <csignal>

namespace QuitSignals {

namespace {

// A type that a handler may write while normal code reads it.
volatile std::sig_atomic_t received = 0;

void Note(int signal) {
    received = signal;
}

}  // namespace

void Watch() {
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int Received() {
    return received;
}

}  // namespace QuitSignals
