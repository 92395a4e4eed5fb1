/*
 * Gives each failing input result a printable error name for messages.
 */
#include "platform/InputPort.h"

namespace platform {

// The text returned is a string literal, so it stays valid for the whole program and must not be
// freed.
const char* InputResultName(InputResult result) {
    switch (result) {
        case InputResult::InputLost: return "DIERR_INPUTLOST";
        case InputResult::NotAcquired: return "DIERR_NOTACQUIRED";
        case InputResult::NotInitialized: return "DIERR_NOTINITIALIZED";
        case InputResult::OtherAppHasPriority: return "DIERR_OTHERAPPHASPRIO";
        case InputResult::Failed: return "DDERR_GENERIC";
        // Ok, AlreadyAcquired and Unplugged have no error name; like any value outside the
        // enumeration, they answer "Unknown Error".
        case InputResult::Ok:
        case InputResult::AlreadyAcquired:
        case InputResult::Unplugged:
            break;
    }
    return "Unknown Error";
}

}  // namespace platform
